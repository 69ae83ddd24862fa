/*
 * Polls a room until the server calls it ready, joins it over a socket channel and hands that
 * channel to the game table. A timed tick drives the room state from polling through ready to
 * joining, while server replies and socket events move it between ticks. Players reported by the
 * polls take free tiles, and the tiles left over become computer players just before the join. The
 * join reply is then merged with the tiles, so the table shows the names seen here. The channel
 * belongs to this screen until handedToTable_ is set; before that, each way out closes it.
 */
#include "screens/WaitingRoom.h"

#include <algorithm>

#include "core/BuddyDetail.h"
#include "core/CoreTypes.h"
#include "core/VNDataManager.h"
#include "core/VNGameUtility.h"
#include "online/ServerHandler.h"
#include "online/SocketServerHandler.h"
#include "online/VNFacebookManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerCustom.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomHelper.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "screens/WaitingRoomPlayer.h"
#include "table/GameScene.h"
#include "core/PlayerProperties.h"
#include "table/VNGameManager.h"
#include "table/VNTutorialManager.h"
#include "core/card_played_response.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/MainBackground.h"
#include "ui/ScreenLogLayer.h"
#include "ui/UIMangaer.h"

namespace {
constexpr int kLogSeparator = 2;
constexpr int kLogInfo = 4;
constexpr int kLogJoin = 16;
constexpr int kChannelConnected = 3;
constexpr int kChannelClosed = 4;
constexpr int kChannelDisconnected = 2;
constexpr const char* kBotPlayerName = "Bot Player";
const engine::Size kTipsSize(1150.f, 250.f);

ServerHandler* server() { return ServerHandler::getInstance(); }
}  // namespace

WaitingRoom* WaitingRoom::createScene(const std::string& title, int playerCount) {
    // The count picks the layout's arrangement and the number of seats at the table, so one
    // outside the supported range is refused before anything is changed.
    if (playerCount < VNGameManager::kMinSeats || playerCount > VNGameManager::kMaxOnlineSeats) {
        engine::log("WaitingRoom: no room of %d players", playerCount);
        return nullptr;
    }
    auto* scene = new WaitingRoom(playerCount);
    VNDataManager* data = VNDataManager::getInstance();
    const int shownBefore = data->getCurrentSceneType();
    // The type must be recorded before init: init sends the first poll, and its replies are
    // ignored unless showing() finds this screen's type current.
    data->loadScene(SceneTypeWaitingRoom);
    if (scene->init(title)) {
        scene->autorelease();
        return scene;
    }
    // The screen that stays keeps its own type.
    data->setCurrentSceneType(shownBefore);
    scene->release();
    return nullptr;
}

WaitingRoom::~WaitingRoom() {
    closeChannel();
    // Gives back the reference that makeTiles took on each tile.
    for (WaitingRoomPlayer* tile : tiles_) tile->release();
}

bool WaitingRoom::init(const std::string& title) {
    if (!VNScene::init(VNSceneTypeOther)) return false;
    roomState_ = RoomStatusPolling;
    ScreenLogLayer::log(kLogSeparator, "%s", "----------------------------------------------");
    ScreenLogLayer::log(kLogInfo, "\nWaiting Room Creating Time %s", VNGameUtility::getTimeString().c_str());

    auto* failed = engine::EventListenerCustom::create(SocketServerHandler::kSocketFailedEvent,
                                                       [this](engine::EventCustom*) { onSocketErrorConnection(); });
    // Bound to this node in the scene graph, so the dispatcher drops the listener together with
    // the scene.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(failed, this);
    socketFailedListener_ = failed;

    channel_ = SocketServerHandler::create(lifeline_.guard([this] { onSocketConnected(); }));
    // Notifications and online status updates pause while the room is open; backAction starts both
    // again.
    server()->stopListeningForNotification();
    VNFacebookManager::sharedManager()->stopUpdateOnlineStatus();

    // The layout comes before the first poll, whose replies write to the tiles, the timer text and
    // the title's room.
    if (!buildLayout(title)) return false;

    // The first poll goes out at once; the schedule would wait a whole interval before its first
    // call.
    updateRoomStatus(0.f);
    schedule([this](float dt) { updateRoomStatus(dt); }, kTickInterval, "updateRoomStatus");
    screen::bindBackKey(this, [this] {
        const LoadingIndicatorLayer* indicator = getLoadingIndicator();
        if (indicator != nullptr && !indicator->isVisible()) backAction();
    });

    if (tipsText_) {
        tipsText_->setTextAreaSize(kTipsSize);
        // The range includes both ends, so the last valid tip is kTipCount - 1.
        tipIndex_ = engine::RandomHelper::randomInt(0, kTipCount - 1);
        if (const auto tutorial = VNTutorialManager::create()) tipsText_->setString(tutorial->getTip(tipIndex_));
    }
    return true;
}

bool WaitingRoom::buildLayout(const std::string& title) {
    const engine::Size size = getContentSize();
    engine::Sprite* background = engine::Sprite::create("MainBackground.png");
    if (background) {
        background->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
        addChild(background);
    }
    if (engine::Node* base = engine::LayoutLoader::createNode(kBaseLayout)) {
        addChild(base);
        if (auto fitter = UIMangaer::create(base)) {
            fitter->basicLayerSetup();
            if (background) background->setScale(mainBackgroundScale(*fitter));
        }
        backButton_ = screen::bindButton(base, "centerPanel/btnBack", [this] { backButtonPressed(); });
        if (backButton_) backButton_->setVisible(true);
    }
    engine::Node* layout = engine::LayoutLoader::createNode(kLayout);
    if (layout == nullptr) {
        engine::log("WaitingRoom: %s could not be loaded", kLayout);
        return false;
    }
    addChild(layout);
    if (auto fitter = UIMangaer::create(layout)) fitter->basicLayerSetup();
    engine::Node* centre = engine::ui::NodeFinder::find(layout, "centerPanel");
    // Without a centre panel the names are looked up in the whole layout.
    engine::Node* in = centre ? centre : layout;
    titleText_ = engine::ui::NodeFinder::findAs<engine::ui::Text>(in, "txtPageTitle");
    if (titleText_) {
        titleText_->setString(title + " (" + std::to_string(server()->roomId) + ")");
        const float width = titleText_->getContentSize().width;
        // Long titles are shrunk, short ones never enlarged: a title twice as wide as kTitleWidth
        // gets scale 0.5.
        if (width > kTitleWidth) titleText_->setScale(kTitleWidth / width);
    }
    timerText_ = engine::ui::NodeFinder::findAs<engine::ui::Text>(in, "txtWaitingRoomTimer");
    tipsText_ = engine::ui::NodeFinder::findAs<engine::ui::Text>(in, "txtGameTips");
    // The layout has one arrangement per room size, such as "Player_4" for four players, and just
    // the matching one is made visible.
    engine::Node* arrangement = engine::ui::NodeFinder::find(in, "Player_" + std::to_string(playerCount_));
    if (arrangement) arrangement->setVisible(true);
    makeTiles(arrangement ? arrangement : in);
    return true;
}

void WaitingRoom::makeTiles(engine::Node* arrangement) {
    VNDataManager* data = VNDataManager::getInstance();
    // Seeded by the room: every device of the room draws the same seeds.
    data->getRandomBuddyId(server()->roomId);
    for (int i = 1; i <= playerCount_; ++i) {
        WaitingRoomPlayer* tile = WaitingRoomPlayer::create();
        if (tile == nullptr) continue;
        tile->getDetail()->isBot = true;
        // Passing -1 draws the next value of the sequence started with the room id above. The
        // order of these draws decides which tile gets which seed, so an extra draw in between
        // would give this device other computer players than the rest.
        tile->getDetail()->botSeed = data->getRandomBuddyId(-1);
        engine::Node* place = arrangement->findDescendantByName("PlayerPlaceHolder" + std::to_string(i));
        if (place == nullptr) engine::log("WaitingRoom: no PlayerPlaceHolder%d", i);
        (place ? place : arrangement)->addChild(tile);
        tile->setWaitingState();
        // tiles_ holds raw pointers, so each tile is retained to stay valid even if it is taken
        // off its parent.
        tile->retain();
        tiles_.push_back(tile);
    }
}

bool WaitingRoom::showing() const {
    // The recorded scene type is shared by the whole program. Once another screen has recorded its
    // own, late replies to this room fail this test and are dropped.
    return VNDataManager::getInstance()->getCurrentSceneType() == SceneTypeWaitingRoom;
}

void WaitingRoom::updateRoomStatus(float) {
    // The last popup's type tells whether the retry popup is already up, so that the ticks below
    // do not raise it again and again.
    const int popupType = getCommonPopup() ? getCommonPopup()->getRecentPopupType() : CommonPopupTypeNone;
    switch (roomState_) {
        case RoomStatusPolling:
            server()->getRoomStatus(
                nullptr, lifeline_.guard([this](WaitingRoomStatus s) { onWaitingRoomStatusCallback(s); }),
                lifeline_.guard([this](int seconds) { onRemainingTimeCallback(seconds); }),
                lifeline_.guard([this](const DetailPtr& detail) { updatePlayerStatusJoined(detail); }));
            break;
        case RoomStatusReady:
            // Ready without a connected channel just waits; the check after the switch takes care
            // of reconnecting.
            if (channel_ && channel_->socketState == kChannelConnected) {
                // Joining counts its ticks from zero, whatever an earlier state has counted.
                tickCounter_ = 0;
                createAndInitializeGameScene();
            }
            break;
        case RoomStatusClosed:
            // The old count is compared: starting at 0, the first kClosedTicks ticks pass quietly
            // and the next one raises the popup.
            if (tickCounter_++ >= kClosedTicks && popupType != CommonPopupTypeSocketRetry)
                showRetryPopup("Please try after some time..", "updateRoomStatus");
            break;
        case RoomStatusJoining:
            if (tickCounter_++ >= kJoiningTicks && popupType != CommonPopupTypeSocketRetry)
                showRetryPopup("Please try after some time...", "updateRoomStatus");
            break;
    }
    // One reconnect per failure: a connecting channel is in state 1.
    if (channel_ && (channel_->socketState == kChannelClosed || channel_->socketState == kChannelDisconnected)) {
        // A join sent over a lost channel cannot be answered there. Back in the ready state, the
        // join is sent again when the new connection reports in.
        if (roomState_ == RoomStatusJoining) roomState_ = RoomStatusReady;
        doSocketConnect();
    }
}

void WaitingRoom::doSocketConnect() {
    if (channel_) channel_->connectSocket(lifeline_.guard([this] { onSocketConnected(); }));
}

void WaitingRoom::onWaitingRoomStatusCallback(WaitingRoomStatus status) {
    if (!showing()) return;
    switch (status) {
        case WaitingRoomStatusWaiting:
            roomState_ = RoomStatusPolling;
            break;
        case WaitingRoomStatusReady:
            // Several polls may be under way at once. Only the first ready answer acts; a later
            // one would send a second join.
            if (roomState_ != RoomStatusPolling) return;
            roomState_ = RoomStatusReady;
            createAndInitializeGameScene();
            break;
        case WaitingRoomStatusClosed:
            roomState_ = RoomStatusClosed;
            break;
        case WaitingRoomStatusUnused:
            roomState_ = RoomStatusJoining;
            break;
        default:
            // A failed request: the next tick asks again.
            break;
    }
}

void WaitingRoom::onRemainingTimeCallback(int seconds) {
    if (!showing()) return;
    LoadingIndicatorLayer* indicator = getLoadingIndicator();
    if (indicator == nullptr) return;
    // The countdown is over: from here the indicator covers the screen and the back button goes,
    // while the back key is held off by the visible indicator.
    if (seconds <= 0) {
        // Once the indicator shows, the text stays "Connecting to game room".
        if (indicator->isVisible()) return;
        const int popupType = getCommonPopup() ? getCommonPopup()->getRecentPopupType() : CommonPopupTypeNone;
        // An open retry or no-internet popup keeps the indicator from being put over it.
        if (popupType != CommonPopupTypeSocketRetry && popupType != CommonPopupTypeNoInternet) indicator->show("");
        if (timerText_) timerText_->setString("Connecting to game room");
        if (backButton_) backButton_->setVisible(false);
        return;
    }
    // A late countdown reply must not overwrite the joining text, hence the check of the state.
    if (roomState_ == RoomStatusPolling && timerText_)
        timerText_->setString("The Game Starts in " + std::to_string(seconds) + " sec...");
}

void WaitingRoom::updatePlayerStatusJoined(const DetailPtr& detail) {
    // Each poll can report the same player again, so a user id already on a taken tile is skipped.
    // A new player gets the first free tile, and with none left the report is dropped.
    if (!showing() || !detail) return;
    for (const WaitingRoomPlayer* tile : tiles_)
        if (tile->isTaken() && tile->getDetail()->userId == detail->userId) return;
    const auto free = std::find_if(tiles_.begin(), tiles_.end(), [](const WaitingRoomPlayer* t) { return t->isFree(); });
    if (free == tiles_.end()) return;
    (*free)->updatePlayerDetails(detail);
    // The channel needs to know which seat is this device's own before it joins.
    if (detail->userId == server()->userId && channel_) channel_->roomPlayerId = server()->roomUserId;
}

void WaitingRoom::createAndInitializeGameScene() {
    if (!showing()) return;
    VNDataManager* data = VNDataManager::getInstance();
    for (WaitingRoomPlayer* tile : tiles_) {
        const BuddyDetail& shown = *tile->getDetail();
        // A tile without a real player, by id, by empty name or by the bot placeholder name, gets
        // a computer player made from its seed. The same seed gives the same player on the room's
        // other devices.
        if (shown.userId == WaitingRoomPlayer::kNobody || shown.name.empty() || shown.name == kBotPlayerName) {
            // Free for the seat the server gives it in the join reply.
            DetailPtr bot(data->getRandomBuddyDetail(shown.botSeed));
            tile->updatePlayerDetails(std::move(bot));
        }
    }
    // The join follows the filling of the tiles, because its reply copies names from them.
    doJoinToRoom();
    std::vector<int> friends;
    VNFacebookManager* social = VNFacebookManager::sharedManager();
    for (const WaitingRoomPlayer* tile : tiles_)
        if (social->getBuddyDetailByUserId(tile->getDetail()->userId)) friends.push_back(tile->getDetail()->roomPlayerId);
    if (channel_) channel_->setFriendsRoomIds(std::move(friends));
}

void WaitingRoom::doJoinToRoom() {
    // The state changes before the request is sent, so the ticks start counting towards the retry
    // popup.
    roomState_ = RoomStatusJoining;
    if (timerText_) timerText_->setString("Connecting joining to room...");
    if (channel_)
        channel_->sendJoinRoomRequest(
            lifeline_.guard([this](std::shared_ptr<card_played_response> record) { joinRoomCallback(record); }));
}

void WaitingRoom::onSocketConnected() {
    // Joining falls back to ready and the next tick sends the join; a room already ready joins at
    // once. While polling, a connection changes nothing, since the room is not ready yet.
    if (roomState_ == RoomStatusJoining) roomState_ = RoomStatusReady;
    else if (roomState_ == RoomStatusReady) doJoinToRoom();
}

// This lookup can change a tile: when no tile has the id, the first free one takes it, so that
// asking again for the same id finds the same tile. The full search for a match comes first, or a
// free tile could be taken for a seat that already has one.
WaitingRoomPlayer* WaitingRoom::getBuddyDetailsForRoomID(int roomPlayerId) {
    for (WaitingRoomPlayer* tile : tiles_)
        if (tile->getDetail()->roomPlayerId == roomPlayerId) return tile;
    for (WaitingRoomPlayer* tile : tiles_) {
        if (tile->isFree()) {
            tile->getDetail()->roomPlayerId = roomPlayerId;
            return tile;
        }
    }
    return nullptr;
}

void WaitingRoom::joinRoomCallback(std::shared_ptr<card_played_response> record) {
    ScreenLogLayer::log(kLogJoin, "Waiting Room joined to room callback & time %s", VNGameUtility::getTimeString().c_str());
    if (!showing() || !record) return;
    // The seats take the names, pictures and genders the room showed.
    for (PlayerProperties* seat : record->player_cards) {
        const int id = seat->buddyDetail.roomPlayerId;
        // Id 0 means no seat was given and would match tiles that have none either, so it is left
        // out.
        for (const WaitingRoomPlayer* tile : tiles_)
            if (id != 0 && tile->getDetail()->roomPlayerId == id) seat->buddyDetail = *tile->getDetail();
    }
    // The server's own players take the computer tiles' names, in tile order.
    const std::size_t paired = std::min(tiles_.size(), static_cast<std::size_t>(record->player_cards.size()));
    for (std::size_t j = 0; j < paired; ++j) {
        BuddyDetail& seat = record->player_cards.at(j)->buddyDetail;
        // Seats that already have a name, including those filled by the loop above, are left
        // alone.
        if (!seat.name.empty()) continue;
        const WaitingRoomPlayer* tile = getBuddyDetailsForRoomID(seat.roomPlayerId);
        seat.isPictureVisible = false;
        if (tile) {
            seat.name = tile->getDetail()->name;
            seat.isMale = tile->getDetail()->isMale;
        }
    }
    VNDataManager::getInstance()->hideIndicator();
    GameScene* table = GameScene::createScene(GameModeOnline, BotLevelBasic, playerCount_, channel_, record);
    if (table == nullptr) {
        engine::log("WaitingRoom: the table of room %d could not be set up", channel_ ? channel_->roomId : 0);
        // The flag is still unset here, so the channel stays with this screen and is closed when
        // the player leaves.
        showRetryPopup("Please try after some time...", "joinRoomCallback");
        return;
    }
    // Must be set before the scene is replaced: onExit and the destructor read it, and would
    // otherwise disconnect the channel the table is now using.
    handedToTable_ = true;
    lifeline_.end();
    engine::Director::getInstance()->replaceScene(table);
}

void WaitingRoom::onSocketErrorConnection() {
    // A failure without a network is not counted against the server.
    if (!showing() || !VNGameUtility::checkIsNetworkAvailable()) return;
    const int popupType = getCommonPopup() ? getCommonPopup()->getRecentPopupType() : CommonPopupTypeNone;
    // The count before this failure is compared, so kFailuresAllowed failures pass and the one
    // after them brings the popup.
    if (failureCount_++ >= kFailuresAllowed && popupType != CommonPopupTypeSocketRetry)
        showRetryPopup("Please try after some time.", "onSocketErrorConnection");
}

void WaitingRoom::showRetryPopup(const std::string& text, const char* from) {
    CommonPopup* popup = getCommonPopup();
    if (popup == nullptr) return;
    // The type is set before the popup opens, as the ticks and the socket failure handler check it
    // to avoid a second one.
    popup->setRecentPopupType(CommonPopupTypeSocketRetry);
    VNDataManager::getInstance()->hideIndicator();
    if (std::string(from) == "onSocketErrorConnection")
        ScreenLogLayer::log(kLogInfo, "\nSocket_Debug Retry Popup onSocketErrorConnection %s",
                            VNGameUtility::getTimeString().c_str());
    else
        ScreenLogLayer::log(kLogInfo, "\nSocket_Debug Retry Popup %s %d %d", from, tickCounter_, roomState_);
    popup->show(1, "Retry", text, "Okay", "",
                lifeline_.guard([popup] {
                    // The type is cleared before leaving, so a closed popup does not go on
                    // counting as the current one.
                    popup->setRecentPopupType(CommonPopupTypeNone);
                    VNDataManager::getInstance()->loadScene(SceneTypeMainMenu);
                }),
                nullptr, 0.f);
}

void WaitingRoom::backButtonPressed() { backAction(); }

void WaitingRoom::backAction() {
    if (backLatch_) return;
    // The latch stays set, so a second press cannot step back twice or restart the services again.
    backLatch_ = true;
    // The pending room callbacks are removed first, so that no reply arrives while the screen is
    // being taken down.
    server()->deleteAllWaitingRoomCallbacks();
    server()->startListeningForNotification();
    VNFacebookManager::sharedManager()->startUpdateOnlineStatus();
    closeChannel();
    VNDataManager::getInstance()->backButtonAction();
}

void WaitingRoom::onExit() {
    // Leaving for anything but the table: nothing of this room may reach
    // the next screen.
    if (!handedToTable_) {
        lifeline_.end();
        closeChannel();
    }
    VNScene::onExit();
}

void WaitingRoom::closeChannel() {
    // Safe to repeat: after the first call channel_ is empty, and after the handover the table's
    // connection is left open.
    if (!channel_ || handedToTable_) return;
    // The callbacks go before the disconnect, so closing the socket cannot call back into a screen
    // that is leaving.
    channel_->setJoinReplyCallback(nullptr);
    channel_->deleteGamePlayCallbacks();
    channel_->disconnectSocket();
    channel_.reset();
}
