// The main menu's creation and its way out; the buttons, gates and
// continuations are in MainMenuActions.cpp, the work while it shows in
// MainMenuBackground.cpp.
#include "screens/MainMenuScene.h"

#include "core/CoreTypes.h"
#include "core/DisplayText.h"
#include "core/UserDefaultManager.h"
#include "core/VNAdManager.h"
#include "core/VNDataManager.h"
#include "core/VNGameUtility.h"
#include "core/VNSoundManager.h"
#include "online/ChatSocketServerHandler.h"
#include "online/PeekNotificationHandler.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "online/VNLoginManager.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerCustom.h"
#include "platform/engine/FadeTo.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Log.h"
#include "platform/engine/MoveTo.h"
#include "platform/engine/RandomHelper.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/PluginKit.h"
#include "screens/BackgroundFx.h"
#include "screens/BotPlayPopup.h"
#include "screens/MenuPopup.h"
#include "screens/PeekNotification.h"
#include "screens/RandomPlayerNotification.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/MainBackground.h"
#include "ui/ScreenServices.h"
#include "ui/UIMangaer.h"

using engine::ui::NodeFinder;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr const char* kScreenName = "MainMenuScreen";
constexpr float kIntroDelay = 2.0f;
constexpr float kIntroFade = 2.0f;
// Equals kIntroDelay plus kIntroFade, 2 + 2 = 4 s, so the effects start as the background reaches
// full opacity. Change the three together.
constexpr float kEffectsDelayFirstEntry = 4.0f;
// Counted from creation, on every visit. On a first entry it falls 1 s after the fade has ended, 5
// against 4.
constexpr float kFirstTipDelay = 5.0f;
constexpr float kPanelsIn = 0.1f;
// Parts of the stencil with an alpha of 0.35 or less cut the picture away, so it takes the
// stencil's shape and not its rectangle.
constexpr float kPictureAlphaThreshold = 0.35f;
constexpr int kBotPopupZ = 20;
const char* const kEffectsKey = "MainMenuScene.firstEntryEffects";

// The fade of the first entry: 2 s on, then in over 2 s.
engine::FiniteTimeAction* introFade() {
    // Makes a new action at each call, because a running action belongs to one node. The
    // background, the board and each panel therefore need their own.
    return engine::Sequence::create(engine::DelayTime::create(kIntroDelay), engine::FadeTo::create(kIntroFade, 255));
}

}  // namespace

// Creation has two phases: the constructor only stores the flag, and initMenu does everything that
// can fail. The new object holds one reference. On success the autorelease pool takes it over, so
// the caller must run or retain the scene soon; on failure it is released here and null goes back.
MainMenuScene* MainMenuScene::createScene(bool doLogin) {
    auto* scene = new MainMenuScene(doLogin);
    VNDataManager::getInstance()->setCurrentSceneType(SceneTypeMainMenu);
    if (scene->initMenu()) {
        scene->autorelease();
        return scene;
    }
    scene->release();
    return nullptr;
}

// The order of the steps matters. addBackdrop makes background_, which addLayout scales; addLayout
// finds the panels that the wiring steps use; the wiring finds the nodes that the sign-in
// continuations may fill. False comes back only when the base scene or the layout fails, before
// any button is wired.
bool MainMenuScene::initMenu() {
    topperToggle_ = engine::RandomHelper::random01() > 0.5;
    // 1.
    if (!VNScene::init(VNSceneTypeOther)) return false;
    // 2.
    VNDataManager* data = VNDataManager::getInstance();
    // Cleared before startSignIn, whose continuation carries out the pending action. A value left
    // from an earlier screen would otherwise open a feature that was not asked for on this menu.
    data->setPendingButton(ButtonTypeNone);
    VNAdManager::getInstance();
    VNSoundManager::getInstance()->updateBgmVolumeCounter(true);
    kit::PluginKit::getInstance()->analytics()->setScreenName(kScreenName);
    data->setCurrentSceneType(SceneTypeMainMenu);
    // loadScene records the type before the menu exists, without the music:
    // the menu brings its own.
    VNSoundManager::getInstance()->setCurrentBGMtag(BGMtagMainMenu, false);
    // Read once and kept, because the shared flag is cleared at the end of this method while the
    // steps in between, and wasFirstEntry later, still need the answer.
    firstEntry_ = data->isFirstMenuAfterLaunch();
    // 3-5.
    addBackdrop();
    // On a first entry the background starts invisible, so playFirstEntryIntro starts the effects
    // from a timer instead.
    if (!firstEntry_) startBackgroundEffects();
    if (!addLayout()) return false;
    // 6-7.
    engine::Node* topLeft = layout_->getChildByName("topLeft");
    // No null check is needed for this panel or topLeft: addLayout has already failed if either is
    // absent.
    engine::Node* topRight = layout_->getChildByName("topRight");
    wirePlayButtons(topLeft);
    wireTopRight(topRight);
    // 8.
    addFriendActivity();
    // 9-12.
    wireHeader(topLeft);
    // 13.
    if (firstEntry_) {
        playFirstEntryIntro();
    } else {
        if (VNGameUtility::checkIsNetworkReachable()) VNAdManager::getInstance()->showAdAt(kBannerAd);
        // The board is optional: without its sprite frame the menu goes on without it.
        if (engine::Sprite* board = engine::Sprite::createWithSpriteFrameName(kBoardFrame)) {
            const engine::Size& size = background_->getContentSize();
            // Measured in the background's own coordinates, so the board keeps its spot on the
            // picture at any scale. A picture of 1000 by 500 puts it at (300.4, 190.6).
            board->setPosition(engine::Vec2(0.3004f * size.width, 0.3812f * size.height));
            board->setScale(0.7f);
            // Global order decides the layers here: grey at -11, picture at -10, board at -8,
            // layout at 10.
            board->setGlobalZOrder(-8.0f);
            background_->addChild(board);
        }
    }
    // 14.
    buildTipBox();
    runAction(engine::Sequence::create(engine::DelayTime::create(kFirstTipDelay),
                                       engine::CallFunc::create([this] { moveTipPopupUP(); })));
    // 15.
    startSignIn();
    // 16.
    if (!firstEntry_) {
        clips_.play("MenuImmidiateAppear");
        // The panels come in within 0.1 s on a return visit, in place of the 4 s intro.
        fitter_->animateUIInAction(kPanelsIn);
    }
    // 17.
    data->setFirstMenuAfterLaunch(false);
    // Repeats every 3 s under a key, by which deleteServerCallbacks stops it and stayAfterAll
    // starts it again.
    schedule([this](float dt) { scheduleForChatConnectionCheck(dt); }, kChatCheckInterval, kChatCheckKey);
    return true;
}

void MainMenuScene::addBackdrop() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // The layer starts at (0, 0) and not at the visible origin, so the origin is added to its size
    // to reach the far edge. With an origin x of 40 and a visible width of 800 it is 840 wide.
    engine::LayerColor* grey = engine::LayerColor::create(engine::Color4B(191, 191, 191, 255),
                                                          visible.width + origin.x, visible.height + origin.y);
    grey->setGlobalZOrder(-11.0f);
    addChild(grey);
    background_ = engine::Sprite::create(kBackground);
    if (background_ == nullptr) {
        // The menu goes on over the grey: the effects need a picture to sit on.
        engine::log("MainMenuScene: %s missing", kBackground);
        // An empty sprite keeps background_ non-null, as addLayout, the board and the intro use it
        // without a check.
        background_ = engine::Sprite::create();
    }
    // The centre of the visible area: with an origin x of 40 and a width of 800, x is 40 + 400 =
    // 440.
    background_->setPosition(origin + engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
    background_->setGlobalZOrder(-10.0f);
    addChild(background_);
    // Loaded here because the effects may start right after this method, and frames are found by
    // name only once they are in the cache.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(BackgroundFx::kFrames);
}

void MainMenuScene::startBackgroundEffects() {
    BackgroundFx::create(background_);
    addBackgroundEffect();
}

void MainMenuScene::addBackgroundEffect() { BackgroundFx::addExtraLayer(background_); }

// Loads the layout, fits it to the screen and then scales the background by the fitter's result,
// so addBackdrop must have run. Six panels are required, since later steps use them unchecked; if
// one is missing, creation fails here with a log line and not later on a null pointer.
bool MainMenuScene::addLayout() {
    layout_ = clips_.load(this, kLayout);
    if (layout_ == nullptr) return false;
    layout_->setGlobalZOrder(10.0f);
    fitter_ = UIMangaer::create(layout_);
    fitter_->basicLayerSetup();
    background_->setScale(mainBackgroundScale(*fitter_));
    topLeft_ = layout_->getChildByName("topLeft");
    topCenter_ = layout_->getChildByName("topCenter");
    bottomLeft_ = layout_->getChildByName("bottomLeft");
    bottomRight_ = layout_->getChildByName("bottomRight");
    if (topLeft_ == nullptr || topCenter_ == nullptr || bottomLeft_ == nullptr || bottomRight_ == nullptr ||
        layout_->getChildByName("topRight") == nullptr || layout_->getChildByName("bottomCenter") == nullptr) {
        engine::log("MainMenuScene: layout %s lacks a panel", kLayout);
        return false;
    }
    return true;
}

void MainMenuScene::wirePlayButtons(engine::Node* topLeft) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kButtonLightFrames);
    using Handler = void (MainMenuScene::*)();
    // Each row ties a button to its handler, its tag and the place of its light, the last two
    // numbers being handed on to addButtonLightingForButton.
    const struct {
        const char* name;
        Handler handler;
        int tag;
        float fx, fy;
    } buttons[] = {{"btnBotPlay", &MainMenuScene::botPlayButtonPressed, 1, 0.5f, 0.35f},
                   {"btnBuddyPlay", &MainMenuScene::buddyPlayButtonPressed, 2, 0.495f, 0.39f},
                   {"btnRandomPlay", &MainMenuScene::randomPlayButtonPressed, 3, 0.48f, 0.4f}};
    for (const auto& entry : buttons) {
        // Copied out of the row so that the touch handler captures a value. The table is local to
        // this method and is gone by the time a button is touched.
        const Handler handler = entry.handler;
        // The running game's coins go at every touch of a play button.
        Widget* button = screen::bindTouches(NodeFinder::find(topLeft, entry.name), [this, handler](TouchEventType type) {
            VNDataManager::getInstance()->setGameCoins(0);
            if (type == TouchEventType::Ended) (this->*handler)();
        });
        // A button absent from the layout is skipped, and the others still work.
        if (button == nullptr) continue;
        button->setTag(entry.tag);
        addButtonLightingForButton(button, entry.fx, entry.fy);
    }
    botPlayPopup_ = BotPlayPopup::create([this] { basicButtonPressed(); }, [this] { intermidiateButtonPressed(); },
                                         [this] { advanceButtonPressed(); }, [this] { blanketPressedCallback(); });
    // A child of the scene and not of the layout, so it is not among the nodes the layout's fitter
    // was set up with.
    if (botPlayPopup_ != nullptr) addChild(botPlayPopup_, kBotPopupZ);
}

void MainMenuScene::wireTopRight(engine::Node* topRight) {
    pulse(screen::bindTouches(NodeFinder::find(topRight, "btnMenu"), [this](TouchEventType type) {
        VNDataManager::getInstance()->setGameCoins(0);
        if (type == TouchEventType::Ended) menuButtonPressed();
    }));
    coinBoxYellow_ = NodeFinder::find(topRight, "coinAmountBg_Y");
    coinBoxBlue_ = NodeFinder::find(topRight, "coinAmountBg_B");
    txtCoins_ = coinBoxBlue_ ? NodeFinder::findAs<engine::ui::Text>(coinBoxBlue_, "txtCoins") : nullptr;
    // Both sizes are taken after the fitting and before wireHeader calls setPlayerDetails, so they
    // hold the boxes as laid out.
    if (coinBoxYellow_ != nullptr) coinBoxYellowSize_ = coinBoxYellow_->getContentSize();
    if (coinBoxBlue_ != nullptr) coinBoxBlueSize_ = coinBoxBlue_->getContentSize();
    menuPopup_ = MenuPopup::create([this] { buddiesButtonPressed(); }, [this] { leaderboardButtonPressed(); },
                                   [this] { achievementButtonPressed(); }, [this] { settingButtonPressed(); });
    if (engine::Node* place = NodeFinder::find(topRight, "menuPopup_PH"); place && menuPopup_) place->addChild(menuPopup_);
    topperCard_ = RandomPlayerNotification::create();
    if (engine::Node* place = NodeFinder::find(topRight, "rankNotification_PH"); place && topperCard_)
        place->addChild(topperCard_);

    pulse(screen::bindButton(NodeFinder::find(bottomRight_, "btnNotification"), [this] { notificationButtonPressed(); },
                             false));
}

void MainMenuScene::addFriendActivity() {
    PeekNotificationHandler* handler = PeekNotificationHandler::getInstance();
    // The handler is a singleton and can outlive the menu. The guard turns a late notice into a
    // no-op, and deleteServerCallbacks clears the listener when the menu leaves.
    handler->noticeListener = lifeline_.guard([this](PeekNotificationWithType* notice) {
        newPeekNotificationCallback(notice);
    });
    // A copy, so the test for an empty queue below looks at what was waiting before the strip was
    // made, whatever happens to the handler's own queue meanwhile.
    const engine::Vector<PeekNotificationWithType*> queued = handler->noticeQueue;
    peekNotification_ = PeekNotification::create(queued);
    if (peekNotification_ == nullptr) return;
    layout_->getChildByName("bottomCenter")->addChild(peekNotification_);
    if (!queued.empty()) peekNotification_->show();
}

void MainMenuScene::wireHeader(engine::Node* topLeft) {
    // 9.
    txtPlayerName_ = NodeFinder::findAs<engine::ui::Text>(topLeft, "txtPlayerName");
    nameListener_ = engine::EventListenerCustom::create(kNameUpdatedEvent, [this](engine::EventCustom*) {
        if (txtPlayerName_ == nullptr) return;
        txtPlayerName_->setString(getValidName(UserDefaultManager::getInstance()->getPlayerName(), kNameLength));
        // Fitted again: a new name may be longer, or shorter, than the last.
        fitName();
    });
    // Scene-graph priority ties the listener to this node, so it goes when the menu goes and needs
    // no removal by hand.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(nameListener_, this);
    // 10.
    newNotification_ = NodeFinder::find(bottomRight_, "btnNotification/newNotification");
    // Hidden first, so the dot appears only if the check that follows turns it on.
    if (newNotification_ != nullptr) newNotification_->setVisible(false);
    showUnreadDotWhenNeeded();
    // 11.
    screen::bindBackKey(this, [this] {
        LoadingIndicatorLayer* indicator = getLoadingIndicator();
        // The back key is ignored while the loading indicator shows, and also when there is no
        // indicator at all.
        if (indicator != nullptr && !indicator->isVisible()) backAction();
    });
    // 12.
    engine::Node* touchPanel = NodeFinder::find(topLeft, "touchPanel");
    screen::bindTouches(touchPanel, [this](TouchEventType type) {
        VNDataManager::getInstance()->setGameCoins(0);
        if (type == TouchEventType::Ended) playerPrefrenceButtonPressed();
    });
    // Each lookup depends on the one before. Without the touch panel or the icon, the picture
    // nodes stay null and the header goes on without them.
    playerIcon_ = touchPanel ? NodeFinder::find(touchPanel, "playerIcon") : nullptr;
    if (playerIcon_ != nullptr) {
        maleIcon_ = NodeFinder::find(playerIcon_, "Player_icon_Male");
        femaleIcon_ = NodeFinder::find(playerIcon_, "Player_icon_Female");
        pictureStencil_ = NodeFinder::find(playerIcon_, "profile_Base");
        if (engine::Node* place = NodeFinder::find(playerIcon_, "Player_Profile_PH")) {
            // Starts empty: whatever is added to this node later is drawn only where the stencil
            // lets it through. It stays null when the placeholder is missing.
            pictureClip_ = engine::ClippingNode::create(pictureStencil_);
            pictureClip_->setAlphaThreshold(kPictureAlphaThreshold);
            place->addChild(pictureClip_);
        }
    }
    gameLogo_ = NodeFinder::find(topCenter_, "GameLogo");
    // Last, because it fills the nodes found above and the coin nodes found by wireTopRight.
    setPlayerDetails();
}

// Runs on one clock: nothing shows for 2 s, then the background, the board and the panels fade in
// while the bottom strip slides up, and at 4 s the banner and the effects follow.
void MainMenuScene::playFirstEntryIntro() {
    background_->setOpacity(0);
    background_->runAction(introFade());
    scheduleOnce(
        [this](float) {
            VNAdManager::getInstance()->showAdAt(kBannerAd);
            startBackgroundEffects();
        },
        kEffectsDelayFirstEntry, kEffectsKey);
    if (engine::Sprite* board = engine::Sprite::createWithSpriteFrameName(kBoardFrame)) {
        const engine::Size& size = background_->getContentSize();
        board->setPosition(engine::Vec2(0.3004f * size.width, 0.3812f * size.height));
        board->setScale(0.7f);
        board->setGlobalZOrder(-8.0f);
        board->setOpacity(0);
        background_->addChild(board);
        board->runAction(introFade());
    }
    for (const char* name : {"topLeft", "topRight", "bottomRight", "topPanel"}) {
        engine::Node* panel = layout_->getChildByName(name);
        // addLayout does not require topPanel, so a missing one is simply passed over.
        if (panel == nullptr) continue;
        // Without the cascade only the panel itself would fade, and its buttons and texts would
        // show at full strength from the start.
        panel->setCascadeOpacityEnabled(true);
        panel->setOpacity(0);
        panel->runAction(introFade());
    }
    engine::Node* bottomCenter = layout_->getChildByName("bottomCenter");
    // Read before the panel is moved away, as this is where the slide must end.
    const engine::Vec2 laidOut = bottomCenter->getPosition();
    engine::Director* director = engine::Director::getInstance();
    // Starts below the visible area by 0.8 of its width, not its height. With a width of 1000 and
    // an origin y of 0, the panel waits at y = -800 and then rises to its place; x does not
    // change.
    bottomCenter->setPosition(laidOut.x,
                              director->getVisibleOrigin().y - 0.8f * director->getVisibleSize().width);
    bottomCenter->runAction(engine::Sequence::create(engine::DelayTime::create(kIntroDelay),
                                                     engine::MoveTo::create(kIntroFade, laidOut)));
}

// Takes one of three ways. With doLogin_ the whole sign-in chain runs. Otherwise, with a network,
// a signed-in player goes straight to setServerCallbacks and anyone else to the name entry.
// Without a network only the name entry remains.
void MainMenuScene::startSignIn() {
    if (doLogin_) {
        runInitialLogin();
        return;
    }
    if (VNGameUtility::checkIsNetworkAvailable()) {
        // Lent before any continuation runs, and taken back by forgetScreen in onExit.
        lendScreenToSignIn();
        if (UserDefaultManager::getInstance()->isPlayerLogin()) setServerCallbacks(0);
        else setFirstTimePlayerPrefrence();
        // Checked apart from the player's own sign-in, so the friends are fetched in either case.
        // No callback is passed, so the menu does not wait for them.
        if (UserDefaultManager::getInstance()->isFacbookLogin())
            VNLoginManager::getInstance()->fetchFacebookFriends(nullptr);
        return;
    }
    setFirstTimePlayerPrefrence();
}

void MainMenuScene::lendScreenToSignIn() { VNLoginManager::getInstance()->useScreen(this); }

void MainMenuScene::runInitialLogin() {
    lendScreenToSignIn();
    // The reply may come after the menu has been replaced; the guard then drops it.
    VNLoginManager::getInstance()->initialLogin(lifeline_.guard([this](int code) { setServerCallbacks(code); }));
}

// --- leaving ---

void MainMenuScene::deleteServerCallbacks() {
    // 1-2.
    VNAdManager::getInstance()->hideAdAt(kBannerAd);
    // Every release in this method must come before the next screen is made, as leaveWith
    // arranges. Run later, it would wipe the callbacks that screen has just registered in the same
    // shared managers.
    VNLoginManager::getInstance()->deleteAllCallbacks();
    // 3.
    unschedule(kTopperFetchKey);
    unschedule(kTopperHideKey);
    // Stopped before the socket is closed below, so that the periodic check does not go on working
    // against the disconnection.
    unschedule(kChatCheckKey);
    // 4-5.
    ChatSocketServerHandler::getInstance()->disconnectSocket();
    chatSlots_.release();
    ServerHandler* server = ServerHandler::getInstance();
    // 6.
    server->leaderboardCallback.clear();
    server->playerDetailsCallback.clear();
    server->serverVersionCallback.clear();
    // 7.
    PeekNotificationHandler::getInstance()->noticeListener = nullptr;
}

void MainMenuScene::stayAfterAll() {
    // Back to what the menu ran before it let go, as the next screen is not
    // there to take over.
    PeekNotificationHandler::getInstance()->noticeListener =
        lifeline_.guard([this](PeekNotificationWithType* notice) { newPeekNotificationCallback(notice); });
    schedule([this](float dt) { scheduleForChatConnectionCheck(dt); }, kChatCheckInterval, kChatCheckKey);
    lendScreenToSignIn();
    // The listeners are taken again only when the server handler has a user id; 0 means there is
    // none.
    if (ServerHandler::getInstance()->userId != 0) startListeners();
    if (topperActive_) {
        // The timer that hides the card was cancelled on the way out, so a card still showing
        // would stay up. It is hidden here and the cycle starts afresh with a fetch after 1 s.
        if (topperShown_ && topperCard_ != nullptr) topperCard_->hide();
        topperShown_ = false;
        schedule([this](float dt) { scheduleFetchLeaderboardTopper(dt); }, kTopperFetchDelay, kTopperFetchKey);
    }
    if (VNGameUtility::checkIsNetworkReachable()) VNAdManager::getInstance()->showAdAt(kBannerAd);
}

// Lets go first, then makes the next screen, then swaps. If make is empty or returns null,
// stayAfterAll takes the services back and false tells the caller that the menu is still showing.
bool MainMenuScene::leaveWith(const std::function<engine::Scene*()>& make, const char* what) {
    deleteServerCallbacks();
    engine::Scene* next = make ? make() : nullptr;
    if (next == nullptr) {
        engine::log("MainMenuScene: the %s is not there yet, the menu stays", what);
        stayAfterAll();
        return false;
    }
    engine::Director::getInstance()->replaceScene(next);
    return true;
}

bool MainMenuScene::leaveFor(SceneRoute route, const RouteArgs& args) {
    // Capturing args by reference is enough, because leaveWith calls this function before it
    // returns and does not keep it.
    return leaveWith([route, &args] { return VNDataManager::getInstance()->makeScene(route, args); },
                     routeName(route));
}

void MainMenuScene::onExit() {
    // Whatever replaced the menu (its own buttons, a server alert, the chat
    // inbox of a push notification), the sign-in manager keeps nothing of it.
    VNLoginManager::getInstance()->forgetScreen(this);
    // The base class comes last, after the menu has withdrawn from the sign-in manager.
    VNScene::onExit();
}
