// The online table: the game controller made from the joined room, its
// seats, the game-room channel's callbacks and the watch over the channel
// and the device's connection.
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "core/VNGameUtility.h"
#include "online/ServerHandler.h"
#include "online/SocketServerHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerCustom.h"
#include "platform/engine/Log.h"
#include "table/GameScene.h"
#include "table/OpponentPlayer.h"
#include "table/Player.h"
#include "table/TableConnectionWatch.h"
#include "table/VNGameManager.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"

namespace {
const char* const kReconnectingText = "Reconnecting game";
}  // namespace

// Wires the online game in a fixed order: services and hooks first, since createOnline() takes
// them all at once, then the manager, its channel and callbacks, and last the watch. socket_ is
// used at once and must not be null. Returns false when no manager is made; the watch is then
// never started and watch_ stays null, which is why the hooks test it before use.
bool GameScene::buildOnlineGame() {
    VNGameManager::Services services;
    services.localRoomPlayerId = socket_->roomPlayerId;
    // Works from the manager passed in, because manager_ is assigned only when createOnline() has
    // returned. Index 0 is the local player's seat and gets the hand and table panels; the other
    // seats share only the centre node.
    services.makeSeat = [this](VNGameManager& manager, int index, PlayerProperties* record) -> VNPlayer* {
        if (index == 0)
            return Player::create(mode_, record, 0, manager.centerNode, manager.handPanel, manager.tablePanel,
                                  roundResult_, getCommonPopup());
        return OpponentPlayer::create(mode_, record, index, manager.centerNode, roundResult_, getCommonPopup());
    };
    fillTableHooks(services.hooks);
    TableHooks& hooks = services.hooks;
    // The sending hooks hold the channel weakly, so storing them does not keep it alive. Once it
    // has been let go, lock() gives null and a send does nothing.
    std::weak_ptr<SocketServerHandler> channel = socket_;
    hooks.sendCardDecision = [channel](const CardProperties& card) {
        // Skipped by the channel while it is down: a card played then is
        // never sent later.
        if (auto socket = channel.lock()) socket->sendCardPropertieToSocket(&card);
    };
    hooks.sendRequestCards = [channel](int lender) {
        if (auto socket = channel.lock()) socket->sendRequestCards(lender);
    };
    // A resync is asked for only while this table is the running scene. During a change of scene,
    // or before the watch exists, the request is dropped and not kept for later.
    hooks.serverResyncRequest = [this] {
        if (engine::Director::getInstance()->getRunningScene() != this || !watch_) return;
        watch_->requestResync();
    };
    hooks.closeChannel = [this] {
        if (manager_) manager_->closeChannel();
    };
    // The "out of GAME" pop-up's QUIT (the channel is closed by then) and
    // the seat's lost-connection pop-up.
    hooks.openMainMenu = [this] { quitOnlineTable(false); };
    hooks.leaveTable = [this] { quitOnlineTable(false); };
    hooks.stopReconnecting = [this] {
        VNDataManager::getInstance()->hideIndicator();
        if (watch_) watch_->forbidReconnect();
    };
    // Hands back a copy, so the manager gets a plain value; with no stored detail it gets a
    // default-made one instead of a null pointer.
    services.localPlayerDetail = [] {
        BuddyDetail* mine = UserDefaultManager::getInstance()->getMyBuddyDetail();
        return mine ? *mine : BuddyDetail{};
    };

    manager_ = VNGameManager::createOnline(tableTimeline_, mode_, joinReply_, layoutRoot_, roundResult_,
                                           getCommonPopup(), find("btnSendData"), CardProperties::kPackSize,
                                           services);
    if (!manager_) return false;
    // From here the manager's count, not the one set before, is what getPlayerCount() reports.
    playerCount_ = manager_->playerCount;
    // Seats and records are matched by index: seat 2 takes its name from record 2. There must be
    // at least as many records as seats.
    for (std::size_t i = 0; i < manager_->seats.size(); ++i)
        manager_->seats.at(i)->name = manager_->seatRecords.at(i)->buddyDetail.name;
    // The manager is given the channel before it is told to set its callbacks, and both come
    // before the watch, whose rejoin step goes back through manager_.
    manager_->socket = socket_;
    manager_->setGamePlayCallbacks();
    startConnectionWatch();
    return true;
}

// Registers for the channel's failure event, then fills the Link, the set of closures through
// which the watch reaches the channel, the pop-up, the indicator and the manager. The closures
// capture this screen, so those handed on to the channel also need the alive_ test below.
void GameScene::startConnectionWatch() {
    auto* listener = engine::EventListenerCustom::create(SocketServerHandler::kSocketFailedEvent,
                                                         [this](engine::EventCustom*) { showInternetErrorPopup(); });
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    socketFailedListener_ = listener;

    // A reply passes only while the flag still exists and is true. The weak pointer matters: a
    // strong copy held by the channel would keep the flag alive after the screen and defeat the
    // test.
    std::weak_ptr<bool> alive = alive_;
    // Replies that come after the screen is gone, or after the watch let
    // them go, find nothing to call.
    auto guarded = [alive](TableConnectionWatch::StateCallback callback) {
        return [alive, callback](std::shared_ptr<card_played_response> state) {
            auto live = alive.lock();
            if (live && *live && callback) callback(std::move(state));
        };
    };
    TableConnectionWatch::Link link;
    link.socketConnected = [this] { return socket_->socketConnected; };
    link.networkAvailable = [] { return VNGameUtility::checkIsNetworkAvailable(); };
    // With no pop-up the type reads as 0, the same value that the recorder pop-up's OKAY button
    // sets.
    link.popupType = [this] { return getCommonPopup() ? getCommonPopup()->getRecentPopupType() : 0; };
    link.setPopupType = [this](int type) {
        if (getCommonPopup()) getCommonPopup()->setRecentPopupType(type);
    };
    link.popupVisible = [this] { return getCommonPopup() && getCommonPopup()->isVisible(); };
    link.hidePopup = [this] {
        if (getCommonPopup()) getCommonPopup()->hide();
    };
    link.showPopup = [this](const TablePopupMessage& m) {
        if (CommonPopup* popup = getCommonPopup())
            popup->show(m.type, m.title, m.text, m.firstButton, m.secondButton, m.onFirst, m.onSecond, 0.f);
    };
    // Showing uses only the screen's own indicator, but hiding also clears the data manager's, so
    // neither is left over the table after a reconnect.
    link.showIndicator = [this](bool shown) {
        if (shown) {
            if (LoadingIndicatorLayer* indicator = getLoadingIndicator()) indicator->show(kReconnectingText);
            return;
        }
        VNDataManager::getInstance()->hideIndicator();
        if (LoadingIndicatorLayer* indicator = getLoadingIndicator()) indicator->hide();
    };
    link.keptRoomState = [this] { return socket_->roomState; };
    link.setJoinCallback = [this, guarded](TableConnectionWatch::StateCallback callback) {
        // An empty callback has to reach the channel as null. Passed through guarded() it would
        // become a non-empty function that does nothing, and the channel would still hold a reply
        // callback.
        if (!callback) {
            socket_->setJoinReplyCallback(nullptr);
            return;
        }
        socket_->setJoinReplyCallback(guarded(std::move(callback)));
    };
    // guarded() wraps callbacks that take a room state; this one takes no argument, so the same
    // test is written out here.
    link.connectSocket = [this, alive](std::function<void()> onConnected) {
        socket_->connectSocket([alive, onConnected] {
            auto live = alive.lock();
            if (live && *live && onConnected) onConnected();
        });
    };
    link.sendJoinRoom = [this, guarded](TableConnectionWatch::StateCallback callback) {
        socket_->sendJoinRoomRequest(guarded(std::move(callback)));
    };
    link.rejoined = [this](std::shared_ptr<card_played_response> state) {
        if (!manager_) return;
        // The table takes on the rejoined room's state first, and only then are the game-play
        // callbacks set again, so that later messages apply to the synced table.
        manager_->syncAfterRejoin(std::move(state));
        manager_->setGamePlayCallbacks();
    };
    link.rescheduleAfterReconnecting = [this] {
        if (manager_) manager_->rescheduleAfterReconnecting();
    };
    link.dropGamePlayCallbacks = [this] {
        if (manager_) manager_->deleteGamePlayCallbacks();
    };
    link.removeSocketFailedListener = [this] { removeSocketFailedListener(); };
    link.quitToMainMenu = [this] {
        // The give-up's QUIT restarts the notification polling; the
        // "Internet not connected" pop-up's QUIT does not.
        quitOnlineTable(watch_ && watch_->hasGivenUp());
    };
    // Assigned before start(), so a closure that runs during the start already finds watch_ set.
    watch_ = std::make_unique<TableConnectionWatch>(std::move(link));
    watch_->start();
}

// Clearing the pointer makes a second call do nothing and turns hasSocketFailedListener() false.
void GameScene::removeSocketFailedListener() {
    if (!socketFailedListener_) return;
    getEventDispatcher()->removeEventListener(socketFailedListener_);
    socketFailedListener_ = nullptr;
}

void GameScene::showInternetErrorPopup() {
    if (watch_) watch_->showInternetErrorPopup();
}

void GameScene::deleteServerCallbacks() {
    if (watch_) watch_->deleteServerCallbacks();
}

void GameScene::scheduleServerCallbacks() {
    if (watch_) watch_->scheduleServerCallbacks();
}

void GameScene::scheduleServerCallbacksForBelow3Seconds() {
    if (watch_) watch_->scheduleServerCallbacksForBelow3Seconds();
}

// The watch's timers and rejoin attempt stop first, so none of them acts on a channel that is
// being left. A connected channel is sent the leave request; a channel that is down cannot carry
// it, so the manager releases it instead. Without a channel only the watch is stopped.
void GameScene::leavingGame() {
    if (watch_) watch_->unscheduleAll();
    if (!socket_) return;
    if (socket_->socketConnected) {
        socket_->sendLeaveRoomRequest();
    } else if (manager_) {
        manager_->releaseSocket();
    }
}

void GameScene::unscheduleAllForGameScene() {
    if (watch_) watch_->unscheduleAll();
}

// Several pop-ups and hooks can end here, and beginLeaving() lets only the first through, so the
// room is left and the scene replaced once. The channel is dealt with before the manager's
// callbacks are removed.
void GameScene::quitOnlineTable(bool restartPolling) {
    if (!beginLeaving()) return;
    leavingGame();
    if (restartPolling) ServerHandler::getInstance()->startListeningForNotification();
    if (manager_) manager_->deleteGamePlayCallbacks();
    if (engine::Scene* menu = VNDataManager::getInstance()->makeScene(SceneRoute::MainMenu))
        engine::Director::getInstance()->replaceScene(menu);
}
