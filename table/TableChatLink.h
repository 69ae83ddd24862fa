#pragma once

class GroupChatNode;
class SocketServerHandler;
class VNGameManager;

// Ties an online table's chat panel to its game controller and the room's
// channel: the lines the channel reports go to the controller, which shows
// the abuse notice or hands the line to the panel; what the player types
// goes out on the channel; the controller tells the panel which lines are
// the local player's own. The table screen connects them once the
// controller exists (again after a rejoin) and disconnects before it goes.
namespace TableChatLink {

void connect(GroupChatNode& chat, VNGameManager& manager, SocketServerHandler& channel);
// Any of the three may be gone already.
void disconnect(GroupChatNode* chat, VNGameManager* manager, SocketServerHandler* channel);

}  // namespace TableChatLink
