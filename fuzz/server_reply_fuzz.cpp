// libFuzzer target: any reply body, handed to every reply handler of the
// server client, must never crash, whatever its JSON shape or types.
//
// Every input starts from the same state and leaves nothing behind: the
// settings store lives in memory and is made anew, the engine's timers and
// the app core's singletons are dropped, and every callback an input armed
// is gone before the next one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "online/ServerHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/network/HttpResponse.h"
#include "ui/ScreenServices.h"

namespace {

using Handler = void (ServerHandler::*)(ServerHandler::Ticket, const engine::network::HttpResponse*);

// Friend records the social-network manager would hold, so the lookups
// find something for small ids.
std::shared_ptr<BuddyDetail> friendFor(std::uint64_t id) {
    if (id == 0 || id > 64) return nullptr;
    auto record = std::make_shared<BuddyDetail>();
    record->userId = id;
    record->facebookId = id;
    record->isDetailsFetched = true;
    return record;
}

// Every kind of callback the server client keeps.
template <typename Each>
void forEachKind(ServerHandler* s, Each each) {
    each(s->loginCallback);
    each(s->linkFirstCallback);
    each(s->linkSecondCallback);
    each(s->playerUpdateCallback);
    each(s->playerDetailsCallback);
    each(s->friendListCallback);
    each(s->roomJoinCallback);
    each(s->roomPlayerCountCallback);
    each(s->roomStatusCallback);
    each(s->roomRemainingTimeCallback);
    each(s->roomPlayerCallback);
    each(s->roomStartCallback);
    each(s->requestAnswerFirstCallback);
    each(s->requestAnswerSecondCallback);
    each(s->requestAnswerThirdCallback);
    each(s->savedRoomSaveCallback);
    each(s->savedRoomDeleteCallback);
    each(s->savedRoomListCallback);
    each(s->leaderboardCallback);
    each(s->debugDataCallback);
    each(s->serverVersionCallback);
    each(s->blockCallback);
    each(s->blockedListCallback);
}

// The state every input starts from.
void freshState(ServerHandler* s) {
    engine::Director::getInstance()->reset();
    UserDefaultManager::destroyInstance();
    VNDataManager::destroyInstance();
    ScreenServices::getInstance()->reset();
    engine::UserDefault::destroyInstance();  // in memory: the next use starts empty
    s->registerServices();
    forEachKind(s, [](auto& kind) { kind.clear(); });
    s->userId = 7;
    s->accessToken = "token";
    s->roomId = 0;
    s->roomUserId = 0;
    s->totalPlayers = 0;
    s->lastNotificationId = 0;
    s->forceLink = 0;
    s->notifications.clear();
    s->friendIdList.clear();
    s->requestStatus[ServerRequestTypeSignIn] = ServerRequestStatusRunning;
    s->requestStatus[ServerRequestTypeNotification] = ServerRequestStatusRunning;
    s->networkStatus = NetworkCurrentStatusNormal;
    s->networkChangedAt = 0.0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogFile("/dev/null");
    // Nothing on the disk: the store the handlers read and write is in memory.
    engine::UserDefault::setDatabasePath(":memory:");
    ServerHandler* s = ServerHandler::getInstance();
    // No host: whatever a handler would send on is refused, never sent.
    s->configure("", 0, "");
    s->links.friendByUserId = friendFor;
    s->links.friendByFacebookId = friendFor;
    s->links.addFetchedFriend = [](const ServerHandler::BuddyPtr&) {};
    s->links.addNewMessageForUser = [](const ChatMessagePtr&) {};
    s->links.reconnectChat = [](std::function<void()> done) { done(); };
    s->gameRequestListener = [](ChatMessagePtr) {};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Handler handlers[] = {
        &ServerHandler::onLoginResponse,        &ServerHandler::onLinkResponse,
        &ServerHandler::onUpdateResponse,       &ServerHandler::onPlayerDetailResponse,
        &ServerHandler::onFriendListResponse,   &ServerHandler::onJoinRoomResponse,
        &ServerHandler::onRoomStatusResponse,   &ServerHandler::onBuddyRoomStartResponse,
        &ServerHandler::onGameRequestResponse,  &ServerHandler::onSaveRoomResponse,
        &ServerHandler::onDeleteRoomResponse,   &ServerHandler::onSavedRoomListResponse,
        &ServerHandler::onLeaderboardResponse,  &ServerHandler::onDebugDataResponse,
        &ServerHandler::onServerVersionResponse, &ServerHandler::onBlockResponse,
        &ServerHandler::onBlockedListResponse,
    };
    engine::network::HttpResponse response;
    response.status = 200;
    response.succeeded = true;
    response.body.assign(reinterpret_cast<const char*>(data), size);

    ServerHandler* s = ServerHandler::getInstance();
    freshState(s);
    ServerHandler::Ticket ticket = 1;
    for (const Handler handler : handlers) {
        ++ticket;
        forEachKind(s, [ticket](auto& kind) { kind.add(ticket, [](auto&&...) {}); });
        s->requestStatus[ServerRequestTypeSignIn] = ServerRequestStatusRunning;
        s->forceLink = static_cast<int>(ticket & 1);
        (s->*handler)(ticket, &response);
    }
    s->lastNotificationId = 0;
    s->onGetNotificationsResponse(&response);
    s->onReportUserMessageResponse(&response);
    s->onIsOnlineResponse(&response);
    // Nothing an input armed stays for the next.
    freshState(s);
    return 0;
}
