#include "table/TableChatLink.h"

#include <memory>
#include <string>

#include "online/SocketServerHandler.h"
#include "table/GroupChatNode.h"
#include "table/VNGameManager.h"

namespace TableChatLink {

void connect(GroupChatNode& chat, VNGameManager& manager) {
    VNGameManager* game = &manager;
    GroupChatNode* panel = &chat;
    manager.addChatLine = [panel](const std::string& name, const std::string& text, const std::string& messageId,
                                  int value) { panel->addNewMessage(name, text, messageId, value); };
    manager.emptyChatSendCallback = [panel] { panel->sendCallback = nullptr; };
    // The channel is shared with the waiting room: a line typed after it
    // went is dropped.
    std::weak_ptr<SocketServerHandler> channel = manager.socket;
    chat.sendCallback = [channel](const std::string& text) {
        if (auto live = channel.lock()) live->sendGroupChatMessage(text);
    };
    // An unknown sender has no seat: the pointers are compared, never read.
    chat.isLocalSender = [game](int senderRoomId) {
        return game->getPlayerByPlayerRoomId(senderRoomId) == game->getMainPlayer();
    };
}

void disconnect(GroupChatNode* chat, VNGameManager* manager) {
    if (manager) {
        manager->addChatLine = nullptr;
        manager->emptyChatSendCallback = nullptr;
    }
    if (chat) {
        chat->sendCallback = nullptr;
        chat->isLocalSender = nullptr;
    }
}

}  // namespace TableChatLink
