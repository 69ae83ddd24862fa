#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "online/ChatMessage.h"
#include "platform/network/SocketIOClient.h"

// The client of the server's one-to-one chat (socket.io namespace "/chat"):
// joins the chat under the signed-in player's id, sends messages, and turns
// incoming messages, confirmations of sent ones and abuse notices into
// ChatMessage records, stored in the chat history (not the abuse notices)
// and handed to the screen that holds the listener slot.
//
// Records are shared: the history, the sent callback and the listener may
// all keep the same one. At most one connection is ever live: a reconnect,
// a new identity or a disconnect detaches and closes the previous client.
// Main thread only.
class ChatSocketServerHandler : public engine::network::SocketIOClient::Delegate {
public:

    static ChatSocketServerHandler* getInstance();
    // Drops the singleton and its connection (tests).
    static void destroyInstance();
    ~ChatSocketServerHandler() override;
    ChatSocketServerHandler(const ChatSocketServerHandler&) = delete;
    ChatSocketServerHandler& operator=(const ChatSocketServerHandler&) = delete;

    // Acts only in state 0 or 2; otherwise the call and its callback are dropped.
    void reconnectChat(std::function<void(bool)> callback);
    // Sends while connected (dropped otherwise). A non-empty `sent` replaces
    // the sent callback; an empty one keeps the previous.
    void sendMessage(const ChatMessagePtr& message, std::function<void(const ChatMessagePtr&)> sent);
    // Takes the server client's id and token again. A changed identity on a
    // live connection rejoins the chat under the new id at once.
    void updateUserIdAndAccessToken();
    void disconnectSocket();

    // The listener slot the screen in front assigns and empties.
    std::function<void(const ChatMessagePtr&)> messageListener;
    // Receives confirmations and abuse notices; set by sendMessage, emptied
    // by the screen that set it when it goes.
    std::function<void(const ChatMessagePtr&)> sentCallback;
    // 0 not connected, 1 connecting, 2 closed, failed or disconnected, 3 connected.
    int socketState = 0;
    bool socketConnected = false;

    std::uint64_t getUserId() const { return userId_; }
    std::uint64_t getLastReceiverId() const { return lastReceiverId_; }
    engine::network::SocketIOClient* getClient() const { return client_.get(); }

    // The incoming events (the client's handlers call these; tests too).
    void onConnected(const std::string& data);
    void onChatMessageReceived(const std::string& data);
    void onMessageSent(const std::string& data);
    void onAbusiveMessage(const std::string& data);

    // Delegate. onConnect does nothing: the "connect" event that follows it
    // does the work, and doing it twice would join the chat twice.
    void onClose(engine::network::SocketIOClient* client) override;
    void onError(engine::network::SocketIOClient* client, const std::string& error) override;

private:
    ChatSocketServerHandler();
    struct Link {
        ChatSocketServerHandler* owner = nullptr;
    };
    using Handler = void (ChatSocketServerHandler::*)(const std::string&);
    void listen(const std::string& event, Handler handler);
    void dropClient();
    void failConnection();
    // The receiver a confirmation belongs to: the server's own "receiver_id"
    // when it sends one, else the oldest message still waiting for one.
    std::uint64_t confirmedReceiver(std::uint64_t echoed);

    std::function<void(bool)> connectCallback_;
    std::unique_ptr<engine::network::SocketIOClient> client_;
    std::shared_ptr<Link> link_;
    std::uint64_t userId_ = 0;
    std::uint64_t lastReceiverId_ = 0;
    std::deque<std::uint64_t> pendingReceivers_;
    std::string accessToken_;
};
