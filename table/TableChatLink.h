#pragma once

class GroupChatNode;
class VNGameManager;

// Ties an online table's chat panel to its game controller: the lines the
// controller takes from the channel (it shows the abuse notice itself) go
// to the panel, what the player types goes out on the controller's
// channel, and the controller tells the panel which lines are the local
// player's own. When the controller lets go of the channel for good
// (deleteCallBacks), the panel's send goes too. The table screen connects
// them once the controller exists and disconnects them before it goes.
namespace TableChatLink {

void connect(GroupChatNode& chat, VNGameManager& manager);
// Either may be gone already.
void disconnect(GroupChatNode* chat, VNGameManager* manager);

}  // namespace TableChatLink
