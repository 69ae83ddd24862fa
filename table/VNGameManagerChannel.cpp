// The game controller's hold on the game-room channel: which of its
// operations the channel's deliveries reach, and letting go of them.
#include "online/SocketServerHandler.h"
#include "platform/engine/Log.h"
#include "table/VNGameManager.h"

void VNGameManager::setGamePlayCallbacks() {
    if (!socket) {
        engine::log("VNGameManager: no channel to take the game's callbacks");
        return;
    }
    socket->cardPlayedListener = [this](std::shared_ptr<card_played_response> record) {
        serverGamePlayResponse(std::move(record));
    };
    socket->cardRequestListener = [this](int requester, int lender) { cardBorrowServer(requester, lender); };
    socket->playerDisconnectListener = [this](int roomId) { playerDisconnected(roomId); };
    socket->groupMessageListener = [this](const std::string& name, const std::string& text,
                                          const std::string& messageId, int value) {
        onNewGroupMessage(name, text, messageId, value);
    };
    SocketServerHandler::TableLink link;
    link.seatOfRoomPlayer = [this](int roomId) { return getPositionIdBasedOnRoomId(roomId); };
    link.deleteCallBacks = [this] { deleteCallBacks(); };
    socket->setTableLink(std::move(link));
}

void VNGameManager::deleteGamePlayCallbacks() {
    if (socket) socket->deleteGamePlayCallbacks();
}

void VNGameManager::deleteCallBacks() {
    if (!isOnlineMode(gameMode)) return;
    deleteGamePlayCallbacks();
    if (emptyChatSendCallback) emptyChatSendCallback();
}

void VNGameManager::releaseSocket() {
    if (!isOnlineMode(gameMode)) return;
    deleteCallBacks();
    if (socket) socket->releaseSocket();
}

void VNGameManager::closeChannel() {
    if (!isOnlineMode(gameMode)) return;
    deleteCallBacks();
    if (socket) socket->disconnectSocket();
}
