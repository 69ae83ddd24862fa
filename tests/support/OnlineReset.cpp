/*
 * Keeps both singletons alive and sets their fields back one by one, so a field added to either
 * needs its own line here to be reset between tests.
 */
#include "tests/support/OnlineReset.h"

#include "online/PeekNotificationHandler.h"
#include "online/ServerHandler.h"

namespace testsupport {

void resetOnlineServices() {
    ServerHandler* s = ServerHandler::getInstance();
    s->userId = 0;
    s->accessToken.clear();
    s->roomId = s->roomUserId = s->totalPlayers = 0;
    s->socketWaitTime = s->socketRoundOverWaitTime = 0.0f;
    s->lastNotificationId = -1;
    s->requestStatus[0] = s->requestStatus[1] = ServerRequestStatusIdle;
    s->networkStatus = NetworkCurrentStatusNormal;
    s->links = OnlineLinks();
    // Cleared so that a listener from the last test is not called in the next one.
    s->gameRequestListener = nullptr;
    s->notifications.clear();
    s->friendIdList.clear();
    PeekNotificationHandler* peek = PeekNotificationHandler::getInstance();
    peek->noticeQueue.clear();
    peek->noticeListener = nullptr;
    peek->onlineFriendCount = 0;
    peek->inRoomFriendCount = 0;
}

}  // namespace testsupport
