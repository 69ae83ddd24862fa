#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/UserDefaultManager.h"
#include "core/card_played_response.h"
#include "platform/network/HttpResponse.h"
#include "platform/network/SocketIOClient.h"

namespace engine::network {
class Downloader;
struct HttpRequest;
}  // namespace engine::network

class CardProperties;

// The client side of one game room on the server's socket.io room service:
// joins the room, sends the local player's moves, card requests, leave
// notice and table messages, and hands the server's game states, card
// requests, disconnections and table messages to the table.
//
// Shared between the waiting room and the table (both hold it by shared
// pointer). Every connect replaces the previous client, which is detached
// and closed first, so at most one connection per channel is ever live; a
// released or destroyed channel delivers nothing more. Main thread only.
class SocketServerHandler : public engine::network::SocketIOClient::Delegate,
                            public std::enable_shared_from_this<SocketServerHandler> {
public:
    using CardPlayedCallback = std::function<void(std::shared_ptr<card_played_response>)>;

    // What the table lends the channel while it shows the game: the seat
    // index of a room player id (0 for the local player or an unseated one),
    // dropping the table's callbacks when the player leaves, and telling the
    // player that a voice clip did not go out. The table
    // clears it when it goes, so the channel never calls a table that is gone.
    struct TableLink {
        std::function<int(int roomPlayerId)> seatOfRoomPlayer;
        std::function<void()> deleteCallBacks;
        std::function<void()> voiceClipNotSent;
    };

    static constexpr const char* kSocketFailedEvent = "EVENT_SOCKET_FAILED";
    // The voice upload's "Postman-Token" header: a setting, this by default.
    static constexpr const char* kPostmanTokenKey = "AudioUploadPostmanToken";
    static constexpr const char* kDefaultPostmanToken = "3e1b5a2d-7f40-4c9e-a6d1-0b8f27c4e955";
    static constexpr long long kMaxClipBytes = 4 * 1024 * 1024;

    // Copies the identity from the server client, reads the chat setting and
    // starts connecting.
    static std::shared_ptr<SocketServerHandler> create(std::function<void()> connectCallback);
    ~SocketServerHandler() override;
    SocketServerHandler(const SocketServerHandler&) = delete;
    SocketServerHandler& operator=(const SocketServerHandler&) = delete;

    void connectSocket(std::function<void()> connectCallback);
    void sendJoinRoomRequest(CardPlayedCallback callback);
    // Makes `callback` the one-shot join callback without sending anything:
    // the next game state goes to it. An empty one clears it.
    void setJoinReplyCallback(CardPlayedCallback callback) { joinReplyCallback_ = std::move(callback); }
    bool hasJoinReplyCallback() const { return static_cast<bool>(joinReplyCallback_); }
    void sendCardPropertieToSocket(const CardProperties* card);
    void sendRequestCards(int requestedRoomPlayerId);
    void sendLeaveRoomRequest();
    void disconnectSocket();
    void releaseSocket();

    // Table chat and voice clips.
    void sendGroupChatMessage(const std::string& text);
    void setFriendsRoomIds(std::vector<int> ids) { friendsRoomIds = std::move(ids); }
    bool validateSenderIdAsPerChatPrivacy(int senderRoomPlayerId, int senderPreference) const;
    // Uploads the clip the host just recorded; the work starts on the main
    // thread whichever thread asks.
    void sendAudioRecording();
    // The request that upload sends (the file's bytes given), for inspection.
    engine::network::HttpRequest buildAudioUploadRequest(const std::string& fileBytes) const;
    static bool isValidResponse(const engine::network::HttpResponse* response);
    void downloadAudioFromUrlPath(const std::string& url, int senderRoomPlayerId);
    static std::string getBasicAudioPath();
    // True for a clip address the channel will fetch: https on the game server's host.
    bool isAcceptableClipUrl(const std::string& url) const;

    void setTableLink(TableLink link) { tableLink_ = std::move(link); }
    void clearTableLink() { tableLink_ = TableLink(); }
    // Empties the four listeners and the table link (the table leaving).
    void deleteGamePlayCallbacks();

    // The listeners the table's game controller assigns and empties.
    CardPlayedCallback cardPlayedListener;
    std::function<void(int requester, int requested)> cardRequestListener;
    std::function<void(int roomPlayerId)> playerDisconnectListener;
    std::function<void(const std::string& senderName, const std::string& text, const std::string& messageId,
                       int senderRoomPlayerId)>
        groupMessageListener;

    // Read and written directly by the waiting room and the table.
    int roomId = 0;
    std::uint64_t userId = 0;
    int roomPlayerId = 0;
    int expectedResponseId = 0;
    std::vector<int> friendsRoomIds;
    int chatPreference = ChatPrefrencesAll;
    bool socketConnected = false;
    int socketState = 0;
    // The last game state the channel handed on.
    std::shared_ptr<card_played_response> roomState;

    // The incoming events (the client's handlers call these; tests too).
    void onConnected(const std::string& data);
    void onCardPlayedReceived(const std::string& data);
    void onPlayerRequestCardsReceived(const std::string& data);
    void onPlayerDisconnectReceived(const std::string& data);
    void onNewMessageReceived(const std::string& data);
    void onAbuseWordReceived(const std::string& data);

    // Delegate.
    void onClose(engine::network::SocketIOClient* client) override;
    void onError(engine::network::SocketIOClient* client, const std::string& error) override;

    engine::network::SocketIOClient* getClient() const { return client_.get(); }
    bool hasPendingConnectCallback() const { return static_cast<bool>(connectCallback_); }

private:
    SocketServerHandler();
    void init(std::function<void()> connectCallback);

    // Ties the client's handlers to this channel without owning it: cut when
    // the channel goes, and each handler checks that its client is still
    // the current one.
    struct Link {
        SocketServerHandler* owner = nullptr;
    };
    using Handler = void (SocketServerHandler::*)(const std::string&);
    void listen(const std::string& event, Handler handler);
    // Detaches the current client; closes it (with the handshake when
    // `graceful`) and frees it on a later frame, never inside its own call.
    void dropClient(bool graceful);
    bool emit(const std::string& event, const std::string& text);
    void onAudioDownloaded(const std::string& storagePath, int seat);
    void finishDownload(std::uint64_t taskId);
    void uploadRecording(const std::string& path);
    // Logs why and lets the table tell the player.
    void voiceClipNotSent(const char* why);

    std::unique_ptr<engine::network::SocketIOClient> client_;
    std::shared_ptr<Link> link_;
    std::string accessToken_;
    CardPlayedCallback joinReplyCallback_;
    std::function<void()> connectCallback_;
    TableLink tableLink_;
    std::map<std::uint64_t, std::unique_ptr<engine::network::Downloader>> downloads_;
    std::uint64_t nextDownload_ = 1;
};
