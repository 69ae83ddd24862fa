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
    link.voiceClipNotSent = [this] { onVoiceClipNotSent(); };
    socket->setTableLink(std::move(link));
}

void VNGameManager::syncAfterRejoin(std::shared_ptr<card_played_response> state) {
    if (!state) {
        engine::log("VNGameManager: a rejoin without a room state");
        return;
    }
    if (latestResponse && !latestResponse->resync && latestResponse->response_id == state->response_id) {
        // The server did not move on; the table may have (a card that left
        // the hand but was never sent). Compare before taking it as it is.
        state->mismatchFound = false;
        latestResponse = state;
        compareServerResponseCards();
        if (!state->resync) return;
    }
    syncGamePlay(std::move(state));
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
