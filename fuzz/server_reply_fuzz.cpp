// libFuzzer target: any reply body, handed to every reply handler of the
// server client, must never crash, whatever its JSON shape or types.
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string>

#include "online/ServerHandler.h"
#include "platform/engine/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/network/HttpResponse.h"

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

void arm(ServerHandler* s, ServerHandler::Ticket t) {
    s->loginCallback.add(t, [](bool) {});
    s->linkFirstCallback.add(t, [] {});
    s->linkSecondCallback.add(t, [] {});
    s->playerUpdateCallback.add(t, [](int) {});
    s->playerDetailsCallback.add(t, [](ServerHandler::BuddyPtr) {});
    s->friendListCallback.add(t, [] {});
    s->roomJoinCallback.add(t, [](bool) {});
    s->roomPlayerCountCallback.add(t, [](int) {});
    s->roomStatusCallback.add(t, [](WaitingRoomStatus) {});
    s->roomRemainingTimeCallback.add(t, [](int) {});
    s->roomPlayerCallback.add(t, [](ServerHandler::BuddyPtr) {});
    s->roomStartCallback.add(t, [] {});
    s->requestAnswerFirstCallback.add(t, [] {});
    s->requestAnswerSecondCallback.add(t, [] {});
    s->requestAnswerThirdCallback.add(t, [] {});
    s->savedRoomSaveCallback.add(t, [](int, bool) {});
    s->savedRoomDeleteCallback.add(t, [] {});
    s->savedRoomListCallback.add(t, [](std::vector<SavedRoomPtr>) {});
    s->leaderboardCallback.add(t, [](ServerHandler::BuddyList) {});
    s->debugDataCallback.add(t, [](int) {});
    s->serverVersionCallback.add(t, [](bool) {});
    s->blockCallback.add(t, [](bool) {});
    s->blockedListCallback.add(t, [](ServerHandler::BuddyList) {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogFile("/dev/null");
    // The settings store the handlers read lives in a folder of its own.
    char folder[] = "/tmp/server_reply_fuzz.XXXXXX";
    if (mkdtemp(folder) == nullptr) std::abort();
    engine::UserDefault::setDatabasePath(std::string(folder) + "/settings.sqlite");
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
    s->userId = 7;
    s->accessToken = "token";
    static ServerHandler::Ticket ticket = 1000000;
    for (const Handler handler : handlers) {
        ++ticket;
        arm(s, ticket);
        s->requestStatus[ServerRequestTypeSignIn] = ServerRequestStatusRunning;
        s->forceLink = static_cast<int>(ticket & 1);
        (s->*handler)(ticket, &response);
    }
    s->requestStatus[ServerRequestTypeNotification] = ServerRequestStatusRunning;
    s->lastNotificationId = 0;
    s->onGetNotificationsResponse(&response);
    s->onReportUserMessageResponse(&response);
    s->onIsOnlineResponse(&response);
    // Nothing may stay behind from one input to the next.
    s->notifications.clear();
    return 0;
}
