/*
 * Builds the playing screen for bot, tutorial and online games, and stays the go-between for the
 * game manager and the rest of the app until the table is left. createScene checks its arguments
 * and init sets the shared data, then buildTable loads the layout, binds the buttons and creates
 * the manager for the mode. The manager reaches sound, popups, coins and the result screen through
 * hooks filled in here, while touches and buttons go the other way, to the local player's seat or
 * the manager's pause. Leaving runs through leaveConfirmed or openResult, and the leaving_ flag
 * lets one of them go ahead once. Callbacks that may arrive late check alive_, which the
 * destructor sets to false first.
 */
#include "table/GameScene.h"

#include <chrono>

#include "core/DisplayText.h"
#include "core/UserDefaultManager.h"
#include "core/VNAdManager.h"
#include "core/VNDataManager.h"
#include "core/VNGameUtility.h"
#include "core/VNSoundManager.h"
#include "online/ServerHandler.h"
#include "online/SocketServerHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerKeyboard.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/PluginKit.h"
#include "table/GameResultScene.h"
#include "table/GroupChatNode.h"
#include "table/OpponentPlayer.h"
#include "table/Player.h"
#include "table/ProblemReport.h"
#include "table/RoundResult.h"
#include "table/TableChatLink.h"
#include "table/TableConnectionWatch.h"
#include "table/TableHooks.h"
#include "table/TableParticles.h"
#include "table/TutorialLayer.h"
#include "table/VNCard.h"
#include "table/VNCardDistributor.h"
#include "table/VNGameManager.h"
#include "table/VNTutorialManager.h"
#include "ui/ScreenBindings.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/MainBackground.h"
#include "ui/UIMangaer.h"

namespace {
// Stored as the current scene type on entry, and as the previous type when leaving for the rules,
// saved rooms or buddy screens.
constexpr int kGameSceneType = 8;
const char* const kLayout = "GameRoom.csb";
const char* const kRecorderLayout = "AudioRecord.csb";

// A mode that is neither bot nor online, such as the tutorial, gets no name and so logs nothing.
void logModeEvent(GameMode mode) {
    const char* name = mode == GameModeBot ? "BotMode" : isOnlineMode(mode) ? "MultiplayerMode" : nullptr;
    if (!name) return;
    if (kit::Analytics* analytics = kit::PluginKit::getInstance()->analytics())
        analytics->logEvent(name, {{name, name}, {"Mode selected per day", "Mode selected per day"}});
}
}  // namespace

// Returns an autoreleased scene, or nullptr when the arguments don't fit or init fails, so callers
// must test the result before showing it. The socket and join reply are required for online modes
// and may be null for the others.
GameScene* GameScene::createScene(GameMode mode, BotLevel level, int playerCount,
                                  std::shared_ptr<SocketServerHandler> socket,
                                  std::shared_ptr<card_played_response> joinReply) {
    if (isOnlineMode(mode) && (!socket || !joinReply)) {
        engine::log("GameScene: an online table needs its channel and join reply");
        return nullptr;
    }
    // The upper seat limit depends on the mode, the lower one does not. Both are checked before
    // the analytics event, so a refused table isn't counted as a game of that mode.
    const int most = isOnlineMode(mode) ? VNGameManager::kMaxOnlineSeats : VNGameManager::kMaxSeats;
    if (playerCount < VNGameManager::kMinSeats || playerCount > most) {
        engine::log("GameScene: %d seats is not a table", playerCount);
        return nullptr;
    }
    logModeEvent(mode);
    auto* scene = new GameScene();
    scene->mode_ = mode;
    scene->level_ = level;
    scene->playerCount_ = playerCount;
    scene->socket_ = std::move(socket);
    scene->joinReply_ = std::move(joinReply);
    // A failed init can stop at nearly any point of the building, so the destructor run by this
    // delete has to cope with members that were never set.
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

GameScene::~GameScene() {
    *alive_ = false;
    // Drops what was scheduled with this scene as its target, such as the delayed unpause. Work
    // posted to the main thread has no target and is stopped by alive_ instead.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    VNDataManager::getInstance()->clearCurrentGameScene(this);
    // Has to come before the manager is reset, because the disconnect is given both ends of the
    // link.
    if (chatNode_) TableChatLink::disconnect(chatNode_, manager_.get());
    // The watch's timers and the channel's callbacks go with the screen.
    watch_.reset();
    removeSocketFailedListener();
    dropRecording();
    // The seats go before the nodes they live in.
    manager_.reset();
    // Balances the retain made in buildTable when the timeline was loaded.
    if (tableTimeline_) tableTimeline_->release();
    if (recorderTimeline_) recorderTimeline_->release();
}

// Gives nullptr for an unknown name and also before the layout is loaded, which is why callers
// test the node or pass it on to a binder.
engine::Node* GameScene::find(const std::string& name) const {
    return layoutRoot_ ? layoutRoot_->findDescendantByName(name) : nullptr;
}

// Null while there is no manager, and also when the main seat isn't a Player. Touch and button
// handlers ask for it afresh each time rather than keeping the pointer.
Player* GameScene::getMainPlayer() const {
    return manager_ ? dynamic_cast<Player*>(manager_->getMainPlayer()) : nullptr;
}

void GameScene::bindButton(engine::Node* node, std::function<void()> action, bool click) {
    screen::bindButton(node, std::move(action), click);
}

// The scene type, start time and voice callback are registered before buildTable, so they are in
// place by the time seats and cards are created.
bool GameScene::init() {
    if (!VNScene::init(VNSceneTypeGame)) return false;
    if (kit::Analytics* analytics = kit::PluginKit::getInstance()->analytics()) analytics->setScreenName("GameScene");
    VNDataManager* data = VNDataManager::getInstance();
    data->setCurrentSceneType(kGameSceneType);
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // Wall-clock milliseconds since the epoch, unlike nowMs below, which reads the director's
    // virtual time. The two can't be compared.
    data->setGameStartTime(static_cast<double>(wall.count()));
    // Held weakly, so the callback doesn't keep the flag alive: after the scene has gone the lock
    // fails, and during its destruction the flag already reads false.
    std::weak_ptr<bool> alive = alive_;
    data->setCurrentGameScene(this, [this, alive] {
        // The host reports the clip on its own thread: the upload happens on
        // the main thread, and only while this table still exists.
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([this, alive] {
            if (auto live = alive.lock())
                if (*live) sendAudioRecordedFile();
        });
    });
    return buildTable();
}

// The order matters: layout first, since find searches it; then the round result and recorder,
// which the game builders use; then the manager; and last the chat, which needs the manager. False
// here makes createScene return nullptr.
bool GameScene::buildTable() {
    const engine::Size size = getContentSize();
    // The cards' faces and back, before any card is dealt (kept once loaded).
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(VNCard::kSheet);
    background_ = engine::Sprite::create("MainBackground.png");
    if (background_) {
        background_->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
        background_->setGlobalZOrder(-15.f);
        background_->setColor(engine::Color3B{191, 191, 191});
        background_->setVisible(false);
        addChild(background_);
    }
    layoutRoot_ = engine::LayoutLoader::createNode(kLayout);
    if (!layoutRoot_) {
        engine::log("GameScene: %s could not be loaded", kLayout);
        return false;
    }
    addChild(layoutRoot_);
    // The timeline is optional. It is retained because the scene keeps its own pointer and hands
    // it to the manager, beyond the time the action runs on the node.
    tableTimeline_ = engine::LayoutLoader::createTimeline(kLayout);
    if (tableTimeline_) {
        tableTimeline_->retain();
        layoutRoot_->runAction(tableTimeline_);
    }
    if (auto ui = UIMangaer::create(layoutRoot_)) {
        ui->basicLayerSetup();
        if (background_) background_->setScale(mainBackgroundScale(*ui));
    }
    // The socket-failed listener and the connection watch belong to online
    // tables only: a bot game has no channel to lose.

    engine::Node* centre = find("centerPanel");
    tableNode_ = centre ? centre->getChildByName("center") : nullptr;
    exit_ = find("btnExit");
    autoArrange_ = find("btnAutoArrange");
    chatBadge_ = find("newNotification");
    transactionLabel_ = dynamic_cast<engine::ui::Text*>(find("txtTransactionId"));
    engine::Node* report = find("btnSendData");
    if (report) report->setVisible(false);
    // The report button stays hidden in the tutorial and when there is no network at the moment
    // the table is built. In those cases report_ stays null and problemReport does nothing.
    if (report && mode_ != GameModeTutorial && VNGameUtility::checkIsNetworkAvailable()) {
        ProblemReport::Screen screen;
        screen.setButtonEnabled = [report](bool enabled) {
            if (auto* button = dynamic_cast<engine::ui::Widget*>(report)) button->setEnabled(enabled);
        };
        screen.showLoading = [](const std::string& text) { VNDataManager::getInstance()->showIndicator(text); };
        screen.hideLoading = [] { VNDataManager::getInstance()->hideIndicator(); };
        screen.setPaused = [this](bool paused) {
            // These callbacks are made before the manager exists, so they test for it when they
            // run.
            if (!manager_) return;
            if (paused) {
                // The hold carries its own reason, so ending a report releases its own holds and
                // leaves one made by the pause button or a banner in place.
                manager_->pause.hold(GamePause::ProblemReport);
            } else {
                manager_->pause.releaseAll(GamePause::ProblemReport);
            }
        };
        screen.setTransactionText = [this](const std::string& text) {
            if (transactionLabel_) transactionLabel_->setString(text);
        };
        screen.showFailure = [this](const std::string& text) {
            if (CommonPopup* popup = getCommonPopup()) popup->show(1, "Sorry", text, "OK", "", nullptr, nullptr, 0.f);
        };
        report_ = std::make_unique<ProblemReport>(mode_, std::move(screen));
        bindButton(report, [this] { problemReport(); });
    }

    VNAdManager::getInstance()->increaseInteristialAdCounter(1);
    engine::Node* bannerAd = find("BannerAd");
    engine::Node* pause = find("btnPause");
    // The host draws the banner ad over the layout's place for it: asked for
    // in bot games, taken away in the others.
    if (mode_ == GameModeBot) {
        VNAdManager::getInstance()->showAdAt(VNAdManager::kBannerSlot);
        if (bannerAd) bannerAd->setVisible(true);
        // One button works as a toggle. It looks at holds made under its own reason, so pressing
        // it while a report has the game paused adds a hold instead of ending the report's.
        bindButton(pause, [this] {
            if (!manager_) return;
            if (manager_->pause.isHeldBy(GamePause::PauseButton)) {
                manager_->pause.releaseAll(GamePause::PauseButton);
            } else {
                manager_->pause.hold(GamePause::PauseButton);
            }
        });
        bindButton(find("btnPlayCut"), [this] {
            if (!manager_ || manager_->seats.empty()) return;
            // The cut and win buttons share one index, which moves on after each press and wraps
            // at the seat count: with 4 seats the effects land on 0, 1, 2, 3 and then 0 again,
            // whichever button is pressed.
            createCutHappenParticleForPlayer(manager_->seats.at(static_cast<std::size_t>(effectSeatIndex_)));
            effectSeatIndex_ = (effectSeatIndex_ + 1) % static_cast<int>(manager_->seats.size());
        });
        bindButton(find("btnPlayWin"), [this] {
            if (!manager_ || manager_->seats.empty()) return;
            createWinParticleForPlayer(manager_->seats.at(static_cast<std::size_t>(effectSeatIndex_)));
            effectSeatIndex_ = (effectSeatIndex_ + 1) % static_cast<int>(manager_->seats.size());
        });
    } else {
        // Banner, pause and effect buttons are for bot games. The tutorial takes this branch
        // together with the online modes.
        VNAdManager::getInstance()->hideAdAt(VNAdManager::kBannerSlot);
        if (bannerAd) bannerAd->setVisible(false);
        if (pause) pause->setVisible(false);
        for (const char* name : {"btnPlayCut", "btnPlayWin"})
            if (engine::Node* effect = find(name)) effect->setVisible(false);
    }
    bindButton(exit_, [this] { backAction(); });
    bindButton(autoArrange_, [this] {
        if (Player* seat = getMainPlayer()) {
            seat->setHandArranged(false);
            seat->autoArrangeCards();
        }
    });
    if (transactionLabel_) transactionLabel_->setVisible(false);
    layoutCoins();

    // Created here but added to the scene at the very end, so touches start coming in once the
    // manager and seats are built. Without a tracker the table can't be played, so the build
    // fails.
    tracker_ = VNTouchController::createTouchController();
    if (!tracker_) return false;
    tracker_->initialiseVariables();
    tracker_->setTarget(this);
    // Must exist before the game is built, as the seats and the manager receive this pointer.
    roundResult_ = RoundResult::create();
    if (roundResult_) addChild(roundResult_, 40);

    recorderNode_ = engine::LayoutLoader::createNode(kRecorderLayout);
    if (recorderNode_) {
        // The recorder goes into its slot if the layout has one, otherwise straight onto the
        // layout root. A missing recorder layout isn't an error.
        if (engine::Node* slot = find("SoundRecord")) {
            slot->addChild(recorderNode_);
        } else {
            layoutRoot_->addChild(recorderNode_);
        }
        recorderTimeline_ = engine::LayoutLoader::createTimeline(kRecorderLayout);
        if (recorderTimeline_) {
            recorderTimeline_->retain();
            recorderNode_->runAction(recorderTimeline_);
        }
    }
    attachVoiceButtons();

    if (isOnlineMode(mode_)) {
        if (!buildOnlineGame()) return false;
    } else if (!buildBotGame(mode_ == GameModeTutorial)) {
        return false;
    }
    // After the game is built, because the chat is connected to the manager and sets a callback on
    // it.
    if (isOnlineMode(mode_)) attachTableChat();

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    addChild(tracker_, 50);
    return true;
}

// Shows the stored coin total and stretches both backgrounds by the width the text has beyond
// kCoinLabelWidth. A label 30 wider than that makes each background 30 wider; a narrower one
// leaves them alone. The growth is added to the current size, so a second call with a long number
// would widen them again.
void GameScene::layoutCoins() {
    auto* coins = dynamic_cast<engine::ui::Text*>(find("txtCoins"));
    if (!coins) return;
    coins->setString(getCoinCountString(UserDefaultManager::getInstance()->getPlayerStatistics(3)));
    const float width = coins->getContentSize().width;
    engine::Node* yellow = find("coinAmountBg_Y");
    engine::Node* blue = find("coinAmountBg_B");
    if (width > kCoinLabelWidth) {
        for (engine::Node* bg : {yellow, blue}) {
            if (!bg) continue;
            engine::Size s = bg->getContentSize();
            s.width += width - kCoinLabelWidth;
            bg->setContentSize(s);
        }
    }
    // Placed at the yellow background's width after any stretching, so the icon follows its right
    // edge.
    if (engine::Node* icon = find("coinIcon"))
        if (yellow) icon->setPositionX(yellow->getContentSize().width);
}

// Fills the hooks that don't depend on how the seats are made. Those capturing this rely on the
// manager, which the scene owns, being destroyed with it.
void GameScene::fillTableHooks(TableHooks& hooks) {
    hooks.playSoundEffect = [](int effect) { VNSoundManager::getInstance()->playSoundSFX(effect); };
    // The flag is turned round on the way: lowered is passed as false to the volume counter.
    hooks.setMusicLowered = [](bool lowered) { VNSoundManager::getInstance()->updateBgmVolumeCounter(!lowered); };
    hooks.showPopup = [this](const TablePopupMessage& m) {
        CommonPopup* popup = getCommonPopup();
        if (!popup) return;
        // A table message put over the leave question takes its place.
        if (popup->getRecentPopupType() == CommonPopupTypeLeaveTable) popup->setRecentPopupType(CommonPopupTypeNone);
        popup->show(m.type, m.title, m.text, m.firstButton, m.secondButton, m.onFirst, m.onSecond, 0.f);
    };
    hooks.hideBannerAd = [] { VNAdManager::getInstance()->hideAdAt("BannerAd"); };
    hooks.payGameCoins = [](int coins) {
        VNDataManager* data = VNDataManager::getInstance();
        // The flag makes payment happen once per game however many times the hook is called. It is
        // set before the coins are reported, so a call made from inside the report is refused too.
        if (data->isGameCoinsPaid()) return;
        data->setGameCoinsPaid(true);
        if (GameResultScene::coinReport()) GameResultScene::coinReport()(coins);
        UserDefaultManager* settings = UserDefaultManager::getInstance();
        // Statistic 3 is the coin total also shown by layoutCoins. A stored 200 and a win of 50
        // give 250, written to the settings, the shared data and the player's own detail so that
        // the three agree.
        const int total = settings->getPlayerStatistics(3) + coins;
        settings->setPlayerStatistics(3, total);
        data->setCoinTotal(total);
        if (BuddyDetail* mine = settings->getMyBuddyDetail()) mine->statistics[COINS_EARNED] = total;
    };
    hooks.gameCoins = [] { return VNDataManager::getInstance()->getGameCoins(); };
    hooks.showResult = [this](int position, int seatCount, int gameMode) { openResult(position, seatCount, gameMode); };
}

// Deals first, wraps each hand in a record, then creates the manager from the records and the
// services. The tutorial uses the same path with its own deal and steps on top.
bool GameScene::buildBotGame(bool tutorial) {
    for (const char* name : {"btnBroadCast", "btnCheckGroupChat"})
        if (engine::Node* node = find(name)) node->setVisible(false);
    if (recorderNode_) recorderNode_->setVisible(false);
    VNCardDistributor* dealer = VNCardDistributor::getInstance();
    if (tutorial) {
        dealer->distributeTheCards(playerCount_);
    } else {
        // This deal goes with four seats, so the count given to createScene is replaced before the
        // records are made. The tutorial keeps the count it was given.
        dealer->doCustomDistributeTheCards();
        playerCount_ = 4;
    }
    PlayerRecordList records;
    for (int i = 0; i < playerCount_; ++i) {
        PlayerProperties* record = PlayerProperties::create();
        // The dealer numbers seats from 1 and the records from 0: record 0, the local player,
        // takes the hand of seat 1.
        record->cards = dealer->getSeatCards(i + 1);
        records.pushBack(record);
    }
    if (tutorial) tutorial_ = VNTutorialManager::create();

    VNGameManager::Services services;
    const BotLevel level = level_;
    const ComputerPlayerHooks& computers = computerPlayerHooks();
    // Index 0 becomes the local player and the other indexes go to the computer player factory.
    // The factory and level are copied into the lambda, as the locals end with this function.
    services.makeSeat = [this, level, makeComputer = computers.makeSeat](VNGameManager& manager, int index,
                                                                      PlayerProperties* record) -> VNPlayer* {
        if (index == 0)
            return Player::create(GameModeBot, record, 0, manager.centerNode, manager.handPanel, manager.tablePanel,
                                  roundResult_, getCommonPopup());
        // With no factory installed the seat is null, which the log line explains.
        if (!makeComputer) {
            engine::log("GameScene: no computer players to seat");
            return nullptr;
        }
        return makeComputer(GameModeBot, level, record, index, manager.centerNode, roundResult_);
    };
    // The top level's computer seats lead through the advisor that sees every hand.
    services.makeAdvisor = computers.makeAdvisor;
    fillTableHooks(services.hooks);
    services.hooks.leaveTable = [this] { leaveConfirmed(); };
    // Null outside the tutorial. The scene keeps ownership, so the manager must not outlive
    // tutorial_.
    services.tutorial = tutorial_.get();
    services.localPlayerDetail = [] {
        BuddyDetail* mine = UserDefaultManager::getInstance()->getMyBuddyDetail();
        return mine ? *mine : BuddyDetail{};
    };
    services.seedComputerNames = [] {
        VNDataManager* data = VNDataManager::getInstance();
        data->getRandomBuddyId(data->getBotNameSeed());
    };
    services.nameComputerSeat = [](int, BuddyDetail& detail) {
        // When no name can be drawn the detail is left as it came.
        if (auto drawn = VNDataManager::getInstance()->getRandomBuddyDetail(-1)) {
            detail.name = drawn->name;
            detail.isMale = drawn->isMale;
        }
    };
    services.hooks.logBotPlayersEntered = [](int seatCount) {
        if (kit::Analytics* analytics = kit::PluginKit::getInstance()->analytics())
            analytics->logEvent("Bot players entered", {{"Bot player per match", std::to_string(seatCount)}});
    };
    // The tutorial passes no report button, in line with buildTable, which leaves that button
    // hidden there.
    manager_ = VNGameManager::create(tableTimeline_, GameModeBot, level_, records, layoutRoot_, roundResult_,
                                     getCommonPopup(), tutorial ? nullptr : find("btnSendData"),
                                     CardProperties::kPackSize, services);
    if (!manager_) return false;
    // Seats and records are matched by index, so both lists must have the same order and at least
    // as many records as seats.
    for (std::size_t i = 0; i < manager_->seats.size(); ++i)
        manager_->seats.at(i)->name = manager_->seatRecords.at(i)->buddyDetail.name;
    if (tutorial) {
        tutorialLayer_ = TutorialLayer::create();
        if (!tutorialLayer_) return false;
        tutorialLayer_->setGameManager(manager_.get());
        tutorial_->tutorialLayer = tutorialLayer_;
        // Layer 60 puts the tutorial above the touch tracker at 50 and the round result at 40.
        addChild(tutorialLayer_, 60);
        VNTutorialManager* steps = tutorial_.get();
        VNGameManager* game = manager_.get();
        // Chains the opening: step 0, then step 1 when it finishes, and then the first turn. The
        // raw pointers are to objects this scene owns.
        manager_->tutorialStart = [steps, game] {
            steps->callTutorialStep(0, [steps, game] { steps->callTutorialStep(1, [game] { game->playerTurnIsFirst(); }); });
        };
    }
    return true;
}

// --- touches -------------------------------------------------------------------

namespace {
// Virtual seconds turned into whole milliseconds, rounded to the nearest: 1.2346 s is 1234.6, plus
// 0.5 is 1235.1, cut to 1235.
std::int64_t nowMs() {
    return static_cast<std::int64_t>(engine::Director::getInstance()->getVirtualTime() * 1000.0 + 0.5);
}
}  // namespace

void GameScene::touchBeganAtLocation(const engine::Vec2& location, TouchState) {
    if (Player* seat = getMainPlayer()) seat->checkAndGetPlayerSelectedCard(location);
}

void GameScene::touchMovingAtLocation(const engine::Vec2& location, TouchState) {
    if (Player* seat = getMainPlayer()) seat->updatePlayerSelectedCardPosition(location);
}

// Two touch ends no more than kDoubleTapMs apart count as a double tap. If the seat places no card
// for it, the touch is handled as an ordinary drop at the location. The time is recorded either
// way, so a quick third tap is measured from the second. Zero means no touch has ended yet.
void GameScene::touchEndedAtLocation(const engine::Vec2& location, TouchState) {
    Player* seat = getMainPlayer();
    if (!seat) return;
    const std::int64_t t = nowMs();
    if (lastTouchEnd_ != 0 && t - lastTouchEnd_ <= kDoubleTapMs && seat->placeCardBasedOnDoubleTab()) {
        lastTouchEnd_ = t;
        return;
    }
    seat->checkAndPlaceTheCardOnTable(location);
    lastTouchEnd_ = t;
}

// --- leaving -----------------------------------------------------------------------

void GameScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back) return;
    // The back key is ignored while the loading indicator is up, so the leave question can't open
    // over it.
    if (getLoadingIndicator() && getLoadingIndicator()->isVisible()) return;
    backAction();
}

// Shared by the exit button and the back key. It asks first; the table is left from the YES answer
// alone.
void GameScene::backAction() {
    CommonPopup* popup = getCommonPopup();
    if (!popup || leaving_) return;
    const std::string text = mode_ == GameModeTutorial
                                 ? "Are you sure you want to leave the\ngame? The tutorial can also be\naccessed from settings."
                                 : "Are you sure you want to leave game?";
    // Recorded so that the turn's time-out leaves the question up; each
    // answer clears the record.
    const auto answered = [popup] {
        if (popup->getRecentPopupType() == CommonPopupTypeLeaveTable) popup->setRecentPopupType(CommonPopupTypeNone);
    };
    // Read before show is called, because it concerns the popup already up. If that one is of a
    // blocking type, the question isn't recorded as the recent popup and the blocking type stays
    // on record.
    const bool refused = CommonPopup::isBlockingType(popup->getRecentPopupType());
    popup->show(2, "Want to leave game?", text, "YES", "NO",
                [this, answered] {
                    answered();
                    leaveConfirmed();
                },
                answered, 0.f);
    if (!refused) popup->setRecentPopupType(CommonPopupTypeLeaveTable);
}

// Shuts down recording, the exit button and touches, and answers true the first time. Later calls,
// or one made after openResult, get false and must stop there.
bool GameScene::beginLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    dropRecording();
    if (auto* exit = dynamic_cast<engine::ui::Widget*>(exit_)) exit->setEnabled(false);
    if (tracker_) {
        tracker_->removeFromParent();
        // Removing the tracker from its parent may free it, so the pointer is cleared with it.
        tracker_ = nullptr;
    }
    return true;
}

// Reached from the YES answer and from the manager's leaveTable hook in bot games.
void GameScene::leaveConfirmed() {
    if (!beginLeaving()) return;
    VNAdManager::getInstance()->hideAdAt("BannerAd");
    if (isOnlineMode(mode_)) {
        // Online, the table is left first, then notification listening starts and the manager's
        // play callbacks are removed, all before the scene is replaced.
        leavingGame();
        ServerHandler::getInstance()->startListeningForNotification();
        if (manager_) manager_->deleteGamePlayCallbacks();
    }
    VNDataManager* data = VNDataManager::getInstance();
    const int previous = data->getPreviousSceneType();
    engine::Scene* next = nullptr;
    // The way back depends on where the player came from: a tutorial entered from type 16 returns
    // to the rules, 17 goes to the saved rooms and 18 to buddy play.
    if (mode_ == GameModeTutorial && previous == 16) {
        data->setPreviousSceneType(kGameSceneType);
        next = data->makeScene(SceneRoute::GameRules);
    } else if (previous == 17) {
        data->setPreviousSceneType(kGameSceneType);
        next = data->makeScene(SceneRoute::SavedRooms);
    } else if (previous == 18) {
        data->setPreviousSceneType(kGameSceneType);
        next = data->makeScene(SceneRoute::BuddyPlay);
    }
    // The main menu serves every other origin, and also a route whose scene couldn't be made.
    if (!next) next = data->makeScene(SceneRoute::MainMenu);
    if (next) engine::Director::getInstance()->replaceScene(next);
}

// The manager's showResult hook ends here. It sets leaving_ itself instead of calling
// beginLeaving, so a leave already under way wins, and a YES pressed after this has no effect.
void GameScene::openResult(int position, int seatCount, int gameMode) {
    if (leaving_) return;
    leaving_ = true;
    dropRecording();
    // The channel may be closing (RESULT leaves the room): the table going
    // away asks no retry of it.
    unscheduleAllForGameScene();
    removeSocketFailedListener();
    if (GameResultScene* result = GameResultScene::createScene(position, seatCount, static_cast<GameMode>(gameMode)))
        engine::Director::getInstance()->replaceScene(result);
}

// --- table extras --------------------------------------------------------------------

void GameScene::delayedGamePausedAction() {
    std::weak_ptr<bool> alive = alive_;
    // Runs once, two seconds from now, and releases the banner's hold on the game. Holds made for
    // other reasons stay.
    engine::Director::getInstance()->getScheduler()->schedule(
        [this, alive](float) {
            if (auto live = alive.lock())
                if (*live && manager_) manager_->pause.releaseAll(GamePause::Banner);
        },
        this, 0.f, 0, 2.f, false, "delayed_unpause");
}

void GameScene::createWinParticleForPlayer(VNPlayer* seat) {
    if (seat) seat->playWinParticle();
}

void GameScene::createCutHappenParticleForPlayer(VNPlayer* seat) {
    if (!seat) return;
    // The burst starts at the middle of the seat's bottom edge: for a seat 120 wide, at (60, 0).
    TableParticles::addBurst(seat, {"Particles/Cut1.plist", "Particles/Cut2.plist"},
                             engine::Vec2(seat->getContentSize().width / 2.f, 0.f), 0);
}

void GameScene::sendAudioRecordedFile() {
    // Voice clips go through the online table's channel.
    if (!socket_) {
        engine::log("GameScene: no channel for the voice clip");
        return;
    }
    socket_->sendAudioRecording();
}

// A missing chat node leaves the table playable without chat. The bottom slot is preferred, with
// the layout root as the fallback.
void GameScene::attachTableChat() {
    if (chatBadge_) chatBadge_->setVisible(false);
    bindButton(find("btnCheckGroupChat"), [this] { groupChatButtonPressedAction(); });
    chatNode_ = GroupChatNode::create();
    if (!chatNode_) return;
    if (engine::Node* slot = find("bottomCenter")) {
        slot->addChild(chatNode_);
    } else {
        layoutRoot_->addChild(chatNode_);
    }
    chatNode_->closeRequested = [this] { groupChatButtonPressedAction(); };
    if (!manager_) return;
    // The badge lights for the first message that comes while the chat is closed. Further messages
    // change nothing until the chat button clears it.
    manager_->newMessageCallback = [this] {
        if (chatBadgeShown_ || chatOpen_) return;
        if (chatBadge_) chatBadge_->setVisible(true);
        chatBadgeShown_ = true;
    };
    TableChatLink::connect(*chatNode_, *manager_);
}

// Opens or closes the chat, both from the button and from the chat node's own close request. The
// badge is cleared before the switch, so opening the chat counts as having seen the messages.
void GameScene::groupChatButtonPressedAction() {
    if (!chatNode_) return;
    if (chatBadgeShown_) {
        if (chatBadge_) chatBadge_->setVisible(false);
        chatBadgeShown_ = false;
    }
    chatOpen_ = !chatOpen_;
    chatNode_->displayMessage(chatOpen_);
}

void GameScene::problemReport() {
    // The report holds the indicator and the pause until the server answers
    // or gives up, and drops an answer that comes after this table is gone.
    if (!report_ || !getMainPlayer()) return;
    // The report calls back to obtain the table's state, and the main seat answers with an id
    // through onId. The seat is looked up again here, as the check above holds just for the moment
    // of the press.
    report_->send([this](std::function<void(int)> onId) {
        if (Player* seat = getMainPlayer()) seat->captureJsonResponse(std::move(onId));
    });
}
