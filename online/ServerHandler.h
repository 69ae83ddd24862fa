#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "core/BuddyDetail.h"
#include "online/ChatMessage.h"
#include "online/Notification.h"
#include "online/OnlineLinks.h"
#include "online/OnlineTypes.h"
#include "online/PendingCallbacks.h"
#include "online/SavedRoom.h"
#include "platform/engine/Ref.h"

namespace engine::network {
struct HttpResponse;
}

// The client of the game server's request interface: one GET per request
// on "/V3/PHP/rest.php", one reply handler per method. Every callback is
// kept with its own request (see PendingCallbacks); emptying a kind's
// callbacks drops the deliveries still due to it. Main thread only.
//
// The server's host, port and application key are settings (kHostKey,
// kPortKey, kApplicationKeyKey in the settings store, or configure()); with
// no host set every request is refused like one the gate refuses.
class ServerHandler : public engine::Ref {
public:
    using BuddyPtr = std::shared_ptr<BuddyDetail>;
    using BuddyList = std::vector<BuddyPtr>;
    using Ticket = std::uint64_t;

    static constexpr const char* kHostKey = "GameServerHost";
    static constexpr const char* kPortKey = "GameServerPort";  // 0 = the scheme's
    static constexpr const char* kApplicationKeyKey = "GameServerApplicationKey";
    static constexpr const char* kPath = "/V3/PHP/rest.php";
    static constexpr const char* kAuthTokenInvalid = "The auth token in invalid";
    static constexpr const char* kOnlineStatusEvent = "EVENT_ONLINE_STATUS_UPDATED";
    static constexpr const char* kPollKey = "autoRequestForNotifications";
    static constexpr float kPollInterval = 4.0f;
    static constexpr int kNotificationLimit = 10;
    // Replies of code 333 tell a user.update caller that the reply was bad.
    static constexpr int kUpdateFailed = 333;
    static constexpr const char* kDefaultBuildVersion = "00.03.85";

    static ServerHandler* getInstance();
    // Tells the app core and the screens how to reach this client (done on
    // creation; again after those singletons were made anew).
    void registerServices();

    // --- settings ---
    // Writes the three settings and uses them from the next request on.
    void configure(const std::string& host, int port, const std::string& applicationKey);
    // Re-reads them from the settings store.
    void reloadSettings();
    const std::string& getHost() const { return host_; }
    int getPort() const { return port_; }

    // --- the frame ---
    // "https://" host[:port] "/V3/PHP/rest.php?"
    std::string getBaseUrl() const;
    // The base + applicationKey, user_id and access_token (encoded).
    std::string getBasicUrl() const;
    bool isValidResponse(const engine::network::HttpResponse* response);
    bool getIsPlayerLoggedIn() const { return userId != 0 || !accessToken.empty(); }
    void setRequestStatus(ServerRequestType type, ServerRequestStatus status);
    static std::string urlencode(const std::string& text);

    // --- the network-changed gate ---
    bool isNetworkChanged(bool unused = false);
    void onNetworkChanged();
    void showNetworkChangedPopup();
    int getRemainDurationForNetworkChanged();
    void setCurrentNetworkStatus(NetworkCurrentStatus status) { networkStatus = status; }
    NetworkCurrentStatus getCurrentNetworkStatus() const { return networkStatus; }

    // --- notification polling ---
    void startListeningForNotification();
    void stopListeningForNotification();
    void autoRequestForNotifications(float dt);
    void getNotifications(int lastId);

    // --- sign-in and account ---
    void loginToServer(const std::string& googleId, std::function<void(bool)> callback,
                       const std::string& name);
    void linkFacebookId(const std::string& accountId, int forceLink, std::function<void()> first,
                        std::function<void()> second);
    void updatePlayerDetail(std::function<void(int)> callback, const std::string& name,
                            int profileCategory, int onlinePreference, int gender, int coin,
                            int lastNotificationId, bool switchAccount);
    void getPlayerDetails(std::uint64_t otherUserId, std::function<void(BuddyPtr)> callback);
    void setUserIdAndOnlineStatusForFacebookFriend(const std::string& friendIds,
                                                   std::function<void()> callback);

    // --- rooms ---
    void joinRoom(int roomSize, std::function<void(bool)> callback);
    // The player callback receives a record of its own for every entry.
    void getRoomStatus(std::function<void(int)> playerCount, std::function<void(WaitingRoomStatus)> status,
                       std::function<void(int)> remainingTime, std::function<void(BuddyPtr)> player);
    void deleteAllWaitingRoomCallbacks();
    // A refused or failed start calls nothing back.
    void buddyRoomStart(StartBuddyRoomType type, const std::string& userIdList, int buddyRoomId,
                        std::function<void()> callback);
    // Only an accept (type 1) keeps callbacks and hears its reply.
    void sendGameRequestResponse(int roomUserId, int type, std::function<void()> first,
                                 std::function<void()> second, std::function<void()> third);

    // --- saved rooms ---
    // The callback gets the room id, and true when the server refused the
    // name (code 237; the id is then 0).
    void buddyRoomSave(const SavedRoom& room, std::function<void(int roomId, bool nameRefused)> callback);
    void buddyRoomDelete(int roomId, std::function<void()> callback);
    void getSavedBuddyRoomList(std::function<void(std::vector<SavedRoomPtr>)> callback);

    // --- leaderboards, reports, version, blocking ---
    void getLeaderboardData(LeaderboardType type, std::function<void(BuddyList)> callback, int limit);
    void sendDebugData(const std::string& data, std::function<void(int)> callback);
    void getServerVersion(std::function<void(bool)> callback);
    void blockUser(std::uint64_t otherUserId, std::function<void(bool)> callback, int type);
    void reportUserMessage(std::uint64_t reportedUserId, const std::string& messageId,
                           const std::string& message, int chatType);
    void getBlockedUserData(std::function<void(BuddyList)> callback);

    // --- the online check (nothing calls it) ---
    void getIsOnline(float dt);
    void onOnlineEventStatusUpdated() {}

    // --- reply handlers (public for the fuzz target and tests) ---
    // Each judges the reply first; none of them trusts the body.
    void onLoginResponse(Ticket ticket, const engine::network::HttpResponse* response);
    void onLinkResponse(Ticket ticket, const engine::network::HttpResponse* response);
    void onUpdateResponse(Ticket ticket, const engine::network::HttpResponse* response);
    void onPlayerDetailResponse(Ticket ticket, const engine::network::HttpResponse* response);
    void onFriendListResponse(Ticket ticket, const engine::network::HttpResponse* response);
    void onJoinRoomResponse(Ticket ticket, const engine::network::HttpResponse* response);
    void onRoomStatusResponse(Ticket ticket, const engine::network::HttpResponse* response);
    void onBuddyRoomStartResponse(Ticket ticket, const engine::network::HttpResponse* response);
    void onGameRequestResponse(Ticket ticket, const engine::network::HttpResponse* response);
    void onSaveRoomResponse(Ticket ticket, const engine::network::HttpResponse* response);
    void onDeleteRoomResponse(Ticket ticket, const engine::network::HttpResponse* response);
    void onSavedRoomListResponse(Ticket ticket, const engine::network::HttpResponse* response);
    void onGetNotificationsResponse(const engine::network::HttpResponse* response);
    void onLeaderboardResponse(Ticket ticket, const engine::network::HttpResponse* response);
    void onDebugDataResponse(Ticket ticket, const engine::network::HttpResponse* response);
    void onServerVersionResponse(Ticket ticket, const engine::network::HttpResponse* response);
    void onBlockResponse(Ticket ticket, const engine::network::HttpResponse* response);
    void onReportUserMessageResponse(const engine::network::HttpResponse* response);
    void onBlockedListResponse(Ticket ticket, const engine::network::HttpResponse* response);
    void onIsOnlineResponse(const engine::network::HttpResponse* response);
    void onUnheardResponse(const engine::network::HttpResponse* response);

    // The next ticket (what the next request will carry).
    Ticket nextTicket() const { return nextTicket_; }

    // --- state (public, as other parts of the game read and write it) ---
    std::uint64_t userId = 0;
    std::string accessToken;
    int roomId = 0;
    int roomUserId = 0;
    int totalPlayers = 0;
    int lastNotificationId = -1;
    int forceLink = 0;
    int networkChangeWindow = 45;
    std::vector<Notification> notifications;
    std::string friendIdList;

    PendingCallbacks<void(BuddyList)> leaderboardCallback;
    PendingCallbacks<void(BuddyList)> blockedListCallback;
    PendingCallbacks<void()> savedRoomDeleteCallback;
    PendingCallbacks<void(std::vector<SavedRoomPtr>)> savedRoomListCallback;
    PendingCallbacks<void(int, bool)> savedRoomSaveCallback;
    PendingCallbacks<void()> requestAnswerSecondCallback;
    PendingCallbacks<void()> requestAnswerThirdCallback;
    PendingCallbacks<void()> roomStartCallback;
    PendingCallbacks<void()> requestAnswerFirstCallback;
    PendingCallbacks<void(int)> roomPlayerCountCallback;
    PendingCallbacks<void(bool)> loginCallback;
    PendingCallbacks<void(bool)> serverVersionCallback;
    PendingCallbacks<void()> linkFirstCallback;
    PendingCallbacks<void()> linkSecondCallback;
    PendingCallbacks<void(bool)> roomJoinCallback;
    PendingCallbacks<void()> friendListCallback;
    PendingCallbacks<void(int)> debugDataCallback;
    PendingCallbacks<void(int)> playerUpdateCallback;
    PendingCallbacks<void(bool)> blockCallback;
    PendingCallbacks<void(WaitingRoomStatus)> roomStatusCallback;
    PendingCallbacks<void(int)> roomRemainingTimeCallback;
    float socketWaitTime = 0.0f;
    float socketRoundOverWaitTime = 0.0f;
    PendingCallbacks<void(BuddyPtr)> roomPlayerCallback;
    PendingCallbacks<void(BuddyPtr)> playerDetailsCallback;
    ServerRequestStatus requestStatus[2] = {ServerRequestStatusIdle, ServerRequestStatusIdle};
    std::function<void(ChatMessagePtr)> gameRequestListener;
    int onlineCheckState = 0;
    double networkChangedAt = 0.0;  // wall-clock seconds
    NetworkCurrentStatus networkStatus = NetworkCurrentStatusNormal;

    // The installed build ("00.03.85"), which the server's version is
    // compared with.
    std::string installedBuildVersion = kDefaultBuildVersion;
    // The services around this client (chat, history, social network).
    OnlineLinks links;

    ServerHandler(const ServerHandler&) = delete;
    ServerHandler& operator=(const ServerHandler&) = delete;

private:
    ServerHandler();
    ~ServerHandler() override = default;

    using Handler = void (ServerHandler::*)(Ticket, const engine::network::HttpResponse*);

    // Every request passes here: the gate and the settings. False: refused.
    bool mayRequest(const char* method);
    // Sends one GET whose reply goes to the
    // handler with the ticket.
    void send(const std::string& url, const char* method, Ticket ticket, Handler handler);
    void sendUnticketed(const std::string& url, const char* method,
                        void (ServerHandler::*handler)(const engine::network::HttpResponse*));
    Ticket newTicket() { return nextTicket_++; }
    // Judges the reply and leaves its parsed body in `document`.
    bool judge(const engine::network::HttpResponse* response, rapidjson::Document& document);
    void onServerAlert(int code);
    void expireNetworkChange();
    static double wallClock();
    static BuddyPtr newRecord();

    // What each friend-list request asked about, and each link request's
    // force flag, by ticket.
    std::map<Ticket, std::string> askedFriendIds_;
    std::map<Ticket, int> linkForce_;
    std::string host_;
    int port_ = 0;
    std::string applicationKey_;
    Ticket nextTicket_ = 1;
};
