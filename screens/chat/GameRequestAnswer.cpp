/*
 * Carries an answer to a room request through a chain of server callbacks. An acceptance starts a
 * timed wait and sends the response; its success asks for the room's status, and the player count
 * that follows opens the waiting room. Refusals, a closed or failed status and the timer all end
 * in finish(), which clears the waiting flag that playerCountSetCallback() checks. A rejection is
 * sent without callbacks and starts no wait.
 */
#include "screens/chat/GameRequestAnswer.h"

#include <memory>

#include "core/VNDataManager.h"
#include "online/ChatHistroyHandler.h"
#include "online/ServerHandler.h"
#include "platform/engine/Node.h"
#include "platform/engine/Log.h"
#include "screens/chat/ChatPopups.h"
#include "ui/LoadingIndicatorLayer.h"

namespace {
constexpr const char* kSad = "Sad :(";
constexpr const char* kAlreadyStarted = "This room is already started";
constexpr const char* kExpired = "This request has been expired";
constexpr const char* kClosed = "This room is closed now";
constexpr const char* kSorry = "Sorry";
constexpr const char* kNoAnswer = "The game room did not answer.\nPlease try again.";
constexpr int kAccept = 1;
constexpr int kReject = 2;
}  // namespace

void GameRequestAnswer::answer(const Notification& request, bool accepted, std::uint64_t partner) {
    ServerHandler* server = ServerHandler::getInstance();
    // A room user id of 0 leaves nothing to accept, so the player is told at once and no wait
    // starts. A rejection with id 0 sends nothing either, but both answers are still stored below.
    if (accepted && request.roomUserId == 0) {
        hideIndicators();
        chatpopup::tell(screen_.popup, kSad, kAlreadyStarted);
    } else if (accepted) {
        if (screen_.indicator != nullptr) screen_.indicator->show("");
        startWait();
        server->sendGameRequestResponse(
            request.roomUserId, kAccept, lifeline_.guard([this] { roomIdSetCallback(); }),
            lifeline_.guard([this] { finish(kSad, kAlreadyStarted); }),
            lifeline_.guard([this] { finish(kSad, kExpired); }));
    } else if (request.roomUserId != 0) {
        server->sendGameRequestResponse(request.roomUserId, kReject, nullptr, nullptr, nullptr);
    }

    // The card shows the answer from now on, also when read back later.
    auto stored = std::make_shared<ChatMessage>();
    stored->senderId = partner;
    stored->isGameRequest = true;
    stored->request = request;
    ChatHistroyHandler::getInstance()->updateMessage(stored);
}

void GameRequestAnswer::roomIdSetCallback() {
    ServerHandler::getInstance()->getRoomStatus(
        lifeline_.guard([this](int players) { playerCountSetCallback(players); }),
        lifeline_.guard([this](WaitingRoomStatus status) { onRoomStatus(status); }), nullptr, nullptr);
}

// Other status values change nothing: the wait goes on until the player count or the timer ends
// it.
void GameRequestAnswer::onRoomStatus(WaitingRoomStatus status) {
    if (status == WaitingRoomStatusClosed) {
        finish(kSad, kClosed);
        // No waiting room for a closed room.
        ServerHandler::getInstance()->roomPlayerCountCallback.clear();
    } else if (status == WaitingRoomStatusFailed) {
        finish(kSorry, kNoAnswer);
    }
}

void GameRequestAnswer::playerCountSetCallback(int playerCount) {
    // A room that closed, or a wait that ran out, opens nothing.
    if (!waiting_) return;
    // Null texts end the wait without a message. This also clears the waiting flag, so a second
    // count cannot open a second waiting room.
    finish(nullptr, nullptr);
    if (screen_.leaving) screen_.leaving();
    VNDataManager* data = VNDataManager::getInstance();
    data->setPreviousSceneType(screen_.previousSceneType);
    RouteArgs room;
    room.title = kWaitingRoomName;
    room.seats = playerCount;
    data->openRoute(SceneRoute::WaitingRoom, room);
}

void GameRequestAnswer::startWait() {
    waiting_ = true;
    // Without an owner there is no timer, and only a server callback can end the wait.
    if (screen_.owner == nullptr) return;
    // One key is used for the timer, so a repeated acceptance drops the earlier one and gets the
    // full 30 seconds.
    screen_.owner->unschedule(kWaitKey);
    screen_.owner->scheduleOnce(lifeline_.guard([this](float) {
                                    engine::log("chat: no outcome for an accepted game request");
                                    finish(kSorry, kNoAnswer);
                                }),
                                kAnswerWait, kWaitKey);
}

void GameRequestAnswer::finish(const char* title, const char* text) {
    waiting_ = false;
    if (screen_.owner != nullptr) screen_.owner->unschedule(kWaitKey);
    hideIndicators();
    if (text != nullptr) chatpopup::tell(screen_.popup, title, text);
}

void GameRequestAnswer::hideIndicators() {
    if (screen_.indicator != nullptr) screen_.indicator->hide();
    if (screen_.relayHide) VNDataManager::getInstance()->hideIndicator();
}
