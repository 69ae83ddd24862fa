/*
 * Keeps one socket connection to the chat server and translates between its JSON events and
 * ChatMessage records. reconnectChat opens the client and registers the events; the "connect"
 * event then joins the chat, and from there sendMessage can emit. Incoming messages and
 * confirmations go to the chat history first and to the callbacks after, while abuse notices go to
 * the callbacks alone. socketState decides whether a reconnect is allowed, and pendingReceivers_
 * pairs confirmations with the messages they answer.
 */
#include "online/ChatSocketServerHandler.h"

#include <memory>

#include "online/ChannelJson.h"
#include "online/ChannelServices.h"
#include "online/ChatHistroyHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/NoDestructor.h"
#include "platform/engine/Scheduler.h"
#include "ui/ScreenLogLayer.h"

using engine::network::SocketIOClient;

namespace {

constexpr int kLogInfo = 8;
// Receivers waiting for a confirmation; a server that never confirms must
// not make the queue grow without end.
constexpr std::size_t kMaxPending = 64;

std::unique_ptr<ChatSocketServerHandler>& instanceSlot() {
    static engine::NoDestructor<std::unique_ptr<ChatSocketServerHandler>> instance;
    return *instance;
}

}  // namespace

ChatSocketServerHandler* ChatSocketServerHandler::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new ChatSocketServerHandler());
    return slot.get();
}

void ChatSocketServerHandler::destroyInstance() { instanceSlot().reset(); }

ChatSocketServerHandler::ChatSocketServerHandler() : link_(std::make_shared<Link>()) {
    // Event handlers hold this link weakly instead of a bare pointer to the singleton, so an event
    // that arrives after destruction finds no owner and does nothing.
    link_->owner = this;
    ChannelServices::installServerLinks();
    const ChannelServices::Identity id = ChannelServices::getInstance()->currentIdentity();
    userId_ = id.userId;
    accessToken_ = id.accessToken;
}

ChatSocketServerHandler::~ChatSocketServerHandler() {
    // Only ever destroyed from outside the client's calls (tests, process
    // end, where the director may already be gone): free it here.
    link_->owner = nullptr;
    if (client_) client_->setDelegate(nullptr);
    client_.reset();
}

// Needs client_ to be set already. The registered function runs the handler only while the
// singleton lives and the calling client is still the current one, so late events from a replaced
// connection are ignored.
void ChatSocketServerHandler::listen(const std::string& event, Handler handler) {
    std::weak_ptr<Link> weak = link_;
    client_->on(event, [weak, handler](SocketIOClient* client, const std::string& data) {
        auto link = weak.lock();
        if (!link || !link->owner || link->owner->client_.get() != client) return;
        (link->owner->*handler)(data);
    });
}

void ChatSocketServerHandler::dropClient() {
    if (!client_) return;
    // Detached before closing: a close reported back to onClose while client_ is still set would
    // count as a failed connection and run failConnection.
    client_->setDelegate(nullptr);
    if (client_->isConnected()) client_->disconnect();
    else client_->release();
    // Freed on a later frame: we may be inside one of its own calls.
    std::shared_ptr<SocketIOClient> retired(std::move(client_));
    // The function has no work to do; its captured pointer keeps the client alive until the
    // scheduler lets the function go.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([retired]() {});
}

void ChatSocketServerHandler::reconnectChat(std::function<void(bool)> callback) {
    // States 1 and 3 return here, so a connection that is being made or is open is left alone.
    if (socketState != 0 && socketState != 2) return;
    // Callers force a reconnect by writing state 0; the old connection must
    // not stay live beside the new one.
    dropClient();
    socketConnected = false;
    // Confirmations still owed by the old connection will not be heard, so their receivers must
    // not be paired with messages sent on the new one.
    pendingReceivers_.clear();
    socketState = 1;
    connectCallback_ = std::move(callback);
    client_ = SocketIOClient::connect(ChannelServices::getInstance()->socketUrl("/chat"), this,
                                      ChannelServices::getInstance()->caFile);
    listen("connect", &ChatSocketServerHandler::onConnected);
    // The event name contains the id, for example "chatUser_42" for player 42. It is fixed at
    // registration, which is why a changed id needs a new connection.
    listen("chatUser_" + std::to_string(userId_), &ChatSocketServerHandler::onChatMessageReceived);
    listen("abusive_message", &ChatSocketServerHandler::onAbusiveMessage);
    listen("message_sent", &ChatSocketServerHandler::onMessageSent);
}

void ChatSocketServerHandler::onConnected(const std::string&) {
    socketState = 3;
    socketConnected = true;
    if (client_) {
        client_->emit("join_chat",
                      JsonObjectText().addWholeNumber("user_id", userId_).add("access_token", accessToken_).str());
    }
    if (connectCallback_) {
        // The slot is emptied before the call, so the callback runs once and may itself start
        // another connect with a new callback. State and join are already done, so it may also
        // send.
        auto callback = std::move(connectCallback_);
        connectCallback_ = nullptr;
        callback(true);
    }
}

void ChatSocketServerHandler::sendMessage(const ChatMessagePtr& message,
                                          std::function<void(const ChatMessagePtr&)> sent) {
    if (!message) {
        ScreenLogLayer::log(kLogInfo, "%s", "chat: no message to send");
        return;
    }
    // Written into the caller's own shared record, whatever sender it held before.
    message->senderId = userId_;
    lastReceiverId_ = message->receiverId;
    // Stored ahead of the connection check, so the new callback stays in place even when this
    // message is dropped.
    if (sent) sentCallback = std::move(sent);
    if (!socketConnected || !client_) return;
    const bool went = client_->emit("message", JsonObjectText()
                                                   .addWholeNumber("sender_id", userId_)
                                                   .add("access_token", accessToken_)
                                                   .addWholeNumber("receiver_id", message->receiverId)
                                                   .add("message", message->text)
                                                   .str());
    // Only messages the client accepted wait for a confirmation. With 64 waiting, the next one
    // pushes out the oldest.
    if (went) {
        if (pendingReceivers_.size() >= kMaxPending) pendingReceivers_.pop_front();
        pendingReceivers_.push_back(message->receiverId);
    }
}

std::uint64_t ChatSocketServerHandler::confirmedReceiver(std::uint64_t echoed) {
    std::uint64_t receiver = lastReceiverId_;
    // Example: messages go to 7 and then 9. A first confirmation without a receiver id yields 7
    // and leaves 9 waiting. The front is removed even when the server names the receiver, since
    // each answer uses up one waiting message. With nothing waiting, the last receiver is used.
    if (!pendingReceivers_.empty()) {
        receiver = pendingReceivers_.front();
        pendingReceivers_.pop_front();
    }
    return echoed != 0 ? echoed : receiver;
}

namespace {

// One chat event's record, or null (logged) when the text is no JSON object.
ChatMessagePtr readChatEvent(const std::string& data, const char* what) {
    rapidjson::Document doc;
    std::string error;
    if (!channeljson::parseObject(data, doc, error)) {
        ScreenLogLayer::log(kLogInfo, "chat %s refused: %s", what, error.c_str());
        return nullptr;
    }
    auto message = std::make_shared<ChatMessage>();
    message->senderId = channeljson::readUserId(doc, "user_id");
    message->receiverId = channeljson::readUserId(doc, "receiver_id");
    message->text = channeljson::readString(doc, "message");
    message->messageId = channeljson::readString(doc, "message_id");
    return message;
}

// Copies first: a callback may replace itself while it runs.
void deliver(const std::function<void(const ChatMessagePtr&)>& callback, const ChatMessagePtr& message) {
    if (callback) {
        auto copy = callback;
        copy(message);
    }
}

}  // namespace

void ChatSocketServerHandler::onChatMessageReceived(const std::string& data) {
    ChatMessagePtr message = readChatEvent(data, "message");
    if (!message) return;
    // The event arrived on this player's own channel, so the receiver is known whatever the data
    // says.
    message->receiverId = userId_;
    // Stored before the listener runs, so a screen that rereads the history on this call finds the
    // message there.
    ChatHistroyHandler::getInstance()->addNewMessageForUser(message);
    deliver(messageListener, message);
}

void ChatSocketServerHandler::onMessageSent(const std::string& data) {
    ChatMessagePtr message = readChatEvent(data, "confirmation");
    if (!message) return;
    // Must be settled before storing, because the history files a sent message under its receiver.
    message->receiverId = confirmedReceiver(message->receiverId);
    ChatHistroyHandler::getInstance()->addNewMessageForUser(message);
    deliver(sentCallback, message);
    deliver(messageListener, message);
}

void ChatSocketServerHandler::onAbusiveMessage(const std::string& data) {
    ChatMessagePtr message = readChatEvent(data, "abuse notice");
    if (!message) return;
    // A refused message gets this notice as its answer, so it also takes its place off the waiting
    // queue; otherwise later confirmations would be paired with the wrong receiver.
    message->receiverId = confirmedReceiver(message->receiverId);
    message->messageId.clear();
    message->isAbusive = true;
    deliver(sentCallback, message);
    deliver(messageListener, message);
}

void ChatSocketServerHandler::updateUserIdAndAccessToken() {
    const ChannelServices::Identity id = ChannelServices::getInstance()->currentIdentity();
    const bool changed = id.userId != userId_ || id.accessToken != accessToken_;
    userId_ = id.userId;
    accessToken_ = id.accessToken;
    // Without a client the new values are just kept, and the next reconnectChat uses them.
    if (!changed || !client_) return;
    // The open connection joined (and listens) under the old id: join again.
    auto callback = std::move(connectCallback_);
    connectCallback_ = nullptr;
    dropClient();
    socketConnected = false;
    // reconnectChat would return at once in state 1 or 3.
    socketState = 0;
    reconnectChat(std::move(callback));
}

void ChatSocketServerHandler::disconnectSocket() {
    socketState = 2;
    // A caller still waiting for its connect hears false. After a successful connect the slot is
    // already empty, so nobody is called twice.
    if (connectCallback_) {
        auto callback = std::move(connectCallback_);
        connectCallback_ = nullptr;
        callback(false);
    }
    // Also while still connecting: a late "connect" must not join the chat again.
    dropClient();
    socketConnected = false;
    pendingReceivers_.clear();
}

void ChatSocketServerHandler::failConnection() {
    socketState = 2;
    socketConnected = false;
    pendingReceivers_.clear();
    dropClient();
    // The callback goes last because it may call reconnectChat at once: state 2 permits that, and
    // cleanup run afterwards would destroy the new connection.
    if (connectCallback_) {
        auto callback = std::move(connectCallback_);
        connectCallback_ = nullptr;
        callback(false);
    }
}

void ChatSocketServerHandler::onClose(SocketIOClient* client) {
    // A close reported by a client that has since been replaced must not bring down the current
    // connection.
    if (client == client_.get()) failConnection();
}

void ChatSocketServerHandler::onError(SocketIOClient* client, const std::string&) {
    if (client == client_.get()) failConnection();
}
