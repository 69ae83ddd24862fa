/*
 * Runs one game room's socket.io connection, from connecting through joining and play to closing.
 * Incoming events pass through listen, which drops those of a replaced client, then through a
 * handler that parses the text and calls the listener the table has set. Outgoing requests are
 * built as JSON and go through emit, which sends only while connected. Every way of ending a
 * connection goes through dropClient, which detaches the client first and frees it later.
 * Callbacks are copied or moved to a local before they are called, because they may clear or
 * replace the member they came from.
 */
#include "online/SocketServerHandler.h"

#include "core/CardProperties.h"
#include "core/VNDataManager.h"
#include "core/VNGameUtility.h"
#include "online/CardPlayedReader.h"
#include "online/ChannelJson.h"
#include "online/ChannelServices.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Scheduler.h"
#include "platform/network/Downloader.h"
#include "ui/ScreenLogLayer.h"

using engine::network::SocketIOClient;

namespace {

constexpr int kLogInfo = 8;
constexpr int kLogClose = 16;
constexpr int kLogResult = 2;

bool inGameScene() { return VNDataManager::getInstance()->isItInGameScene(); }

}  // namespace

SocketServerHandler::SocketServerHandler() : link_(std::make_shared<Link>()) { link_->owner = this; }

SocketServerHandler::~SocketServerHandler() {
    // The owner is cut first: a handler that has already locked the link keeps it alive past this
    // destructor and must find no owner in it.
    link_->owner = nullptr;
    dropClient(true);
    downloads_.clear();
}

std::shared_ptr<SocketServerHandler> SocketServerHandler::create(std::function<void()> connectCallback) {
    // The constructor is private, so make_shared cannot be used. The channel must be held by a
    // shared pointer, because the voice clip code calls weak_from_this.
    std::shared_ptr<SocketServerHandler> channel(new SocketServerHandler());
    // The identity is copied once, before connecting. A later change of room or access token does
    // not reach this channel by itself.
    const ChannelServices::Identity id = ChannelServices::getInstance()->currentIdentity();
    channel->roomId = id.roomId;
    channel->userId = id.userId;
    channel->roomPlayerId = id.roomPlayerId;
    channel->accessToken_ = id.accessToken;
    channel->chatPreference = UserDefaultManager::getInstance()->getChatPrefrences();
    channel->init(std::move(connectCallback));
    return channel;
}

void SocketServerHandler::init(std::function<void()> connectCallback) {
    VNDataManager::getInstance();
    connectSocket(std::move(connectCallback));
}

void SocketServerHandler::listen(const std::string& event, Handler handler) {
    std::weak_ptr<Link> weak = link_;
    client_->on(event, [weak, handler](SocketIOClient* client, const std::string& data) {
        auto link = weak.lock();
        // Rejects an event when the channel has gone or when the client is not the current one. A
        // dropped client lives on until a later frame, and its late events end here.
        if (!link || !link->owner || link->owner->client_.get() != client) return;
        (link->owner->*handler)(data);
    });
}

void SocketServerHandler::connectSocket(std::function<void()> connectCallback) {
    ScreenLogLayer::log(kLogInfo, "Socket connecting to Socket  & time%s", VNGameUtility::getTimeString().c_str());
    // A reconnect must not leave the old connection delivering beside the new one.
    dropClient(true);
    socketConnected = false;
    // socketState is 1 while connecting, 3 once connected, 2 after a close asked for on this side,
    // and 4 after the client reports a close or an error.
    socketState = 1;
    connectCallback_ = std::move(connectCallback);
    const std::string url = ChannelServices::getInstance()->socketUrl("/");
    client_ = SocketIOClient::connect(url, this, ChannelServices::getInstance()->caFile);
    // client_ must be set before these calls, since listen registers on it. A new client starts
    // without handlers, so all of them are registered again on each connect.
    listen("connect", &SocketServerHandler::onConnected);
    listen("card_played", &SocketServerHandler::onCardPlayedReceived);
    listen("request_card_received", &SocketServerHandler::onPlayerRequestCardsReceived);
    listen("player_disconnect", &SocketServerHandler::onPlayerDisconnectReceived);
    listen("new_message", &SocketServerHandler::onNewMessageReceived);
    listen("abusive_message", &SocketServerHandler::onAbuseWordReceived);
}

void SocketServerHandler::dropClient(bool graceful) {
    if (!client_) return;
    // Detached before closing, so that closing cannot come back into onClose or onError and raise
    // the failure event for a close made here.
    client_->setDelegate(nullptr);
    if (graceful && client_->isConnected()) client_->disconnect();
    else client_->release();
    // The client may be the one calling us right now: free it on a later frame.
    std::shared_ptr<SocketIOClient> retired(std::move(client_));
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([retired]() {});
}

bool SocketServerHandler::emit(const std::string& event, const std::string& text) {
    // Nothing is queued: a request made before onConnected or after a close is dropped, and the
    // senders in this class do not look at the result.
    if (!socketConnected || !client_) return false;
    return client_->emit(event, text);
}

void SocketServerHandler::onConnected(const std::string& data) {
    const int scene = VNDataManager::getInstance()->getCurrentSceneType();
    ScreenLogLayer::log(kLogInfo, "socket on connected%s scene type %d%s time %s", data.c_str(), scene,
                        connectCallback_ ? "Callback available" : "", VNGameUtility::getTimeString().c_str());
    socketState = 3;
    socketConnected = true;
    // In any other scene the callback stays pending and is not called.
    if ((scene == SceneTypeGameTable || scene == SceneTypeWaitingRoom) && connectCallback_) {
        // Moved out and cleared before the call, so it runs once, and a new callback set by a
        // reconnect inside it is not wiped afterwards.
        auto callback = std::move(connectCallback_);
        connectCallback_ = nullptr;
        callback();
    }
}

void SocketServerHandler::sendJoinRoomRequest(CardPlayedCallback callback) {
    // Stored before sending, and kept even if emit sends nothing. The next accepted game state
    // goes to it.
    joinReplyCallback_ = std::move(callback);
    ScreenLogLayer::log(kLogInfo, "socket join room & time %s", VNGameUtility::getTimeString().c_str());
    emit("join_room", JsonObjectText()
                          .add("room_id", roomId)
                          .addUnsigned("user_id", userId)
                          .add("access_token", accessToken_)
                          .str());
}

void SocketServerHandler::sendCardPropertieToSocket(const CardProperties* card) {
    if (!card) {
        ScreenLogLayer::log(kLogInfo, "%s", "card decision without a card: not sent");
        return;
    }
    emit("card_decision", JsonObjectText()
                              .add("room_id", roomId)
                              .add("player_id", roomPlayerId)
                              .add("card", card->getWireCode())
                              .add("access_token", accessToken_)
                              .str());
}

void SocketServerHandler::sendRequestCards(int requestedRoomPlayerId) {
    emit("request_card", JsonObjectText()
                             .add("room_id", roomId)
                             .add("player_id", roomPlayerId)
                             .add("requested_player_id_id", requestedRoomPlayerId)
                             .add("access_token", accessToken_)
                             .str());
}

void SocketServerHandler::sendLeaveRoomRequest() {
    emit("player_left", JsonObjectText()
                            .add("room_id", roomId)
                            .add("player_id", roomPlayerId)
                            .add("access_token", accessToken_)
                            .str());
    // Runs whether or not the notice was sent. The copy keeps the function alive if it clears the
    // table link that holds it.
    if (tableLink_.deleteCallBacks) {
        auto drop = tableLink_.deleteCallBacks;
        drop();
    }
}

// The one-shot join and connect callbacks are not touched, nor is the connection.
void SocketServerHandler::deleteGamePlayCallbacks() {
    cardPlayedListener = nullptr;
    cardRequestListener = nullptr;
    playerDisconnectListener = nullptr;
    groupMessageListener = nullptr;
    clearTableLink();
}

void SocketServerHandler::disconnectSocket() {
    socketState = 2;
    ScreenLogLayer::log(kLogInfo, "Socket disconnect Socket called & time%s", VNGameUtility::getTimeString().c_str());
    // The client is detached first, so a close from this side raises no kSocketFailedEvent.
    dropClient(true);
    socketConnected = false;
}

void SocketServerHandler::releaseSocket() {
    socketState = 2;
    ScreenLogLayer::log(kLogInfo, "Socket disconnect Socket called & time%s", VNGameUtility::getTimeString().c_str());
    // Let the connection go without a handshake; nothing more is delivered.
    dropClient(false);
    socketConnected = false;
}

void SocketServerHandler::onCardPlayedReceived(const std::string& data) {
    if (!inGameScene()) return;
    std::string error;
    // The reader is told whether a join reply is awaited as well as which response id is expected.
    // A null record means the state is refused: it reaches no callback and roomState stays as it
    // was.
    auto record = CardPlayedReader::read(data, expectedResponseId, error, static_cast<bool>(joinReplyCallback_));
    if (!record) {
        ScreenLogLayer::log(kLogInfo, "card_played refused: %s", error.c_str());
        return;
    }
    // The finished players get a line of their own as well.
    if (!record->player_finished.empty())
        ScreenLogLayer::log(kLogInfo, "%s", CardPlayedReader::describeThroughFinished(*record).c_str());
    const std::string text = CardPlayedReader::describe(*record);
    ScreenLogLayer::log(kLogInfo, "%s", text.c_str());
    if (record->show_result) ScreenLogLayer::log(kLogResult, "%s", text.c_str());
    // Stored before either callback runs, so both can read the new state from the channel.
    roomState = record;
    // A waiting join callback takes the state in place of the listener, which does not see this
    // one. It gets mismatchFound as the reader left it, while the listener's path resets it to
    // false.
    if (joinReplyCallback_) {
        auto callback = std::move(joinReplyCallback_);
        joinReplyCallback_ = nullptr;
        callback(record);
    } else if (cardPlayedListener) {
        record->mismatchFound = false;
        auto listener = cardPlayedListener;
        listener(record);
    }
}

void SocketServerHandler::onPlayerRequestCardsReceived(const std::string& data) {
    if (!inGameScene()) return;
    rapidjson::Document doc;
    std::string error;
    if (!channeljson::parseObject(data, doc, error)) {
        ScreenLogLayer::log(kLogInfo, "request_card_received refused: %s", error.c_str());
        return;
    }
    const int requester = static_cast<int>(channeljson::readInt(doc, "request_player_id"));
    const int requested = static_cast<int>(channeljson::readInt(doc, "requested_to_player_id"));
    if (cardRequestListener) {
        auto listener = cardRequestListener;
        listener(requester, requested);
    }
}

// Unlike the two handlers above, this one does not ask for the game scene, so it also acts in the
// waiting room.
void SocketServerHandler::onPlayerDisconnectReceived(const std::string& data) {
    rapidjson::Document doc;
    std::string error;
    if (!channeljson::parseObject(data, doc, error)) {
        ScreenLogLayer::log(kLogInfo, "player_disconnect refused: %s", error.c_str());
        return;
    }
    const int id = static_cast<int>(channeljson::readInt(doc, "player_id"));
    // When the server names the local player, the channel closes quietly: no listener is called
    // and no failure event is sent.
    if (id == roomPlayerId) {
        disconnectSocket();
    } else if (playerDisconnectListener) {
        auto listener = playerDisconnectListener;
        listener(id);
    }
}

void SocketServerHandler::onClose(SocketIOClient* client) {
    // A notice from a client that has been replaced must not close its successor.
    if (client != client_.get()) return;
    ScreenLogLayer::log(kLogClose, "SocketServerHandler onClose & time %s", VNGameUtility::getTimeString().c_str());
    socketState = 4;
    socketConnected = false;
    // Members are reset and the client dropped before the event goes out, so a receiver that
    // reconnects at once does not have its new connection undone here. No handshake is tried.
    dropClient(false);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kSocketFailedEvent);
}

// Ends the connection as onClose does, in the same order and with the same event, so receivers
// need not tell the two apart.
void SocketServerHandler::onError(SocketIOClient* client, const std::string& error) {
    if (client != client_.get()) return;
    ScreenLogLayer::log(kLogInfo, "SocketServerHandler onError %s time %s", error.c_str(),
                        VNGameUtility::getTimeString().c_str());
    socketState = 4;
    socketConnected = false;
    dropClient(false);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kSocketFailedEvent);
}
