// The main menu's buttons, its three gates before every online feature, and
// the continuations that carry out a feature once a sign-in completes.
#include "screens/MainMenuScene.h"

#include "core/CoreTypes.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "core/VNGameUtility.h"
#include "online/ChatSocketServerHandler.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "online/VNLoginManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Widget.h"
#include "platform/kit/PluginKit.h"
#include "screens/BotPlayPopup.h"
#include "screens/MenuPopup.h"
#include "screens/PlayerProfileBasicPopup.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/ScreenServices.h"

using engine::ui::NodeFinder;
using engine::ui::Widget;

namespace {

// The two modes are the first argument of createGameScene, followed by the bot level and the
// number of seats.
constexpr int kBotGame = 0;
constexpr int kTutorialGame = 3;
constexpr int kNamePopupZ = 30;

VNDataManager* data() { return VNDataManager::getInstance(); }
UserDefaultManager* settings() { return UserDefaultManager::getInstance(); }
void setPending(int button) { data()->setPendingButton(button); }

// With no games account plugin the player counts as signed out, so the online gates stay closed.
bool gamesAccountSignedIn() {
    kit::GamesAccount* account = kit::PluginKit::getInstance()->gamesAccount();
    return account != nullptr && account->isSignedIn();
}

void showAchievements() {
    if (kit::GamesAccount* account = kit::PluginKit::getInstance()->gamesAccount()) account->showAchievements();
}

// A control switched off while its screen opens, on again when none opened.
void setTouch(Widget* control, bool on) {
    if (control != nullptr) control->setTouchEnabled(on);
}

}  // namespace

// --- the layout's buttons ---

void MainMenuScene::botPlayButtonPressed() {
    // The level pop-up answers to its own latch, not to the pending action:
    // a sign-in still running elsewhere never blocks a game that needs no
    // network. Opening it drops an online feature still waiting.
    if (levelPopupBusy_ || botPlayPopup_ == nullptr) return;
    // The latch holds while the pop-up is open, so a second press returns before the click sound;
    // blanketPressedCallback releases it.
    levelPopupBusy_ = true;
    // ButtonTypeBotPlay has no case in gPlayLoginCallback or fbLoginCallback, so a sign-in that
    // ends in the meantime opens no screen over the pop-up.
    setPending(ButtonTypeBotPlay);
    screen::playClick();
    botPlayPopup_->show();
}

void MainMenuScene::buddyPlayButtonPressed() {
    screen::playClick();
    // The gates run left to right and stop at the first refusal, so one press brings up one pop-up
    // at most. The sign-in gate also stores this button as pending, which lets gPlayLoginCallback
    // carry on here later.
    if (!isInterenetConnected() || !isPlayerSignedIn(ButtonTypeBuddyPlay)) return;
    leaveFor(SceneRoute::BuddyPlay);
}

void MainMenuScene::randomPlayButtonPressed() {
    screen::playClick();
    if (!isInterenetConnected() || !isPlayerSignedIn(ButtonTypeRandomPlay)) return;
    joinRandomRoom(NodeFinder::findAs<Widget>(topLeft_, "btnRandomPlay"));
}

// Shared by the button and by gPlayLoginCallback, which comes here after a sign-in. The button may
// be null, as setTouch checks for it.
void MainMenuScene::joinRandomRoom(Widget* button) {
    // Off until the answer arrives, so a second tap cannot ask for another room.
    setTouch(button, false);
    // The menu lets go of its services before it asks: nothing of it runs
    // while the room is on its way.
    deleteServerCallbacks();
    if (LoadingIndicatorLayer* indicator = getLoadingIndicator()) indicator->show("");
    ServerHandler::getInstance()->joinRoom(kRandomRoomSeats, lifeline_.guard([this, button](bool joined) {
        data()->hideIndicator();
        if (!joined) {
            // No room was joined (the server client keeps the room it had
            // before): the waiting room would watch a room that is not ours.
            engine::log("MainMenuScene: room.join failed, the menu stays");
            // The services were let go before the request, so the menu has to take up its stay
            // again before the button answers and the player may retry.
            stayAfterAll();
            setTouch(button, true);
            getCommonPopup()->show(1, "Random Play", "No game room could be joined,\nplease try again.", "OKAY", "",
                                   nullptr, nullptr, 0.0f);
            return;
        }
        // Recorded only after a real join: a failed one leaves the previous scene type as it was.
        data()->setPreviousSceneType(SceneTypeMainMenu);
        if (!leaveFor(SceneRoute::WaitingRoom, RouteArgs{kRandomRoomTitle, kRandomRoomSeats, false}))
            setTouch(button, true);
    }));
}

// The drop-down itself opens without a gate; the entries that need the network or a sign-in check
// for it in their own handlers.
void MainMenuScene::menuButtonPressed() {
    screen::playClick();
    if (menuPopup_ != nullptr) menuPopup_->toggleShow();
}

void MainMenuScene::notificationButtonPressed() {
    screen::playClick();
    if (!isInterenetConnected() || !isPlayerSignedIn(ButtonTypeInbox)) return;
    Widget* button = NodeFinder::findAs<Widget>(bottomRight_, "btnNotification");
    setTouch(button, false);
    // A true result means the inbox is on its way, so the button stays off and a second tap cannot
    // open it twice.
    if (!leaveFor(SceneRoute::ChatInbox)) setTouch(button, true);
}

// No gate here: the profile opens offline and signed out too.
void MainMenuScene::playerPrefrenceButtonPressed() {
    screen::playClick();
    Widget* panel = NodeFinder::findAs<Widget>(topLeft_, "touchPanel");
    setTouch(panel, false);
    if (!leaveFor(SceneRoute::PlayerProfile)) setTouch(panel, true);
}

// --- the level pop-up ---

void MainMenuScene::startBotGame(int botLevel) {
    data()->setPreviousSceneType(SceneTypeMainMenu);
    // leaveWith gets a function that makes the table, not a table, so the choice of mode below is
    // made only when that function runs.
    leaveWith(
        [botLevel] {
            int mode = kBotGame;
            // The first game with the flag unset becomes the tutorial, and the flag is stored at
            // once so the next one is a normal game. Choosing Advance first calls make(3, 3,
            // seats); choosing it again calls make(0, 3, seats).
            if (!settings()->isFirstTimeTutorialShown()) {
                settings()->setFirstTimeTutorialShown();
                mode = kTutorialGame;
            }
            const auto& make = ScreenServices::getInstance()->createGameScene;
            return make ? make(mode, botLevel, kTableSeats) : nullptr;
        },
        "table");
}

// The three buttons hand over levels 0, 2 and 3, which reach the table factory unchanged; level 1
// is not offered here.
void MainMenuScene::basicButtonPressed() { startBotGame(0); }
void MainMenuScene::intermidiateButtonPressed() { startBotGame(2); }
void MainMenuScene::advanceButtonPressed() { startBotGame(3); }

// Closing without a choice drops the pending mark and releases the latch, so the play button opens
// the pop-up again.
void MainMenuScene::blanketPressedCallback() {
    setPending(ButtonTypeNone);
    levelPopupBusy_ = false;
}

// --- the drop-down ---

void MainMenuScene::buddiesButtonPressed() {
    // Facebook is asked last because gPlayLoginCallback repeats that gate for this button after a
    // sign-in, and so picks up the chain where it broke off.
    if (!isInterenetConnected() || !isPlayerSignedIn(ButtonTypeBuddies) || !isFacebookConnected(ButtonTypeBuddies))
        return;
    leaveFor(SceneRoute::FriendsAndInvite);
}

void MainMenuScene::leaderboardButtonPressed() {
    if (!isInterenetConnected() || !isPlayerSignedIn(ButtonTypeLeaderboard)) return;
    leaveFor(SceneRoute::Leaderboard);
}

void MainMenuScene::achievementButtonPressed() {
    if (!isInterenetConnected() || !isPlayerSignedIn(ButtonTypeAchievements)) return;
    // Set before the achievements open, so that a status change made there is heard. The reported
    // value is ignored: any report clears the stored login flag and logs Facebook out as well.
    VNLoginManager::getInstance()->statusCallback = [](bool) {
        settings()->setPlayerLoggedIn(false);
        VNFacebookManager::sharedManager()->logout();
    };
    showAchievements();
}

void MainMenuScene::settingButtonPressed() { leaveFor(SceneRoute::Settings); }

// --- the gates ---

bool MainMenuScene::isInterenetConnected() {
    // Inside the network-changed window the server client shows its own
    // countdown.
    if (ServerHandler::getInstance()->isNetworkChanged(true)) return false;
    // Reached only outside the network-changed window; the refusal above shows nothing from here,
    // while the one below offers a retry.
    if (VNGameUtility::checkIsNetworkAvailable()) return true;
    // RETRY clears the pending button before it logs in, so that login resumes no feature and the
    // player has to press again. OKAY has no callback.
    getCommonPopup()->show(2, "Internet not connected",
                           "Your device is not connected\nto Internet, please check.\nYou can play bot mode anyways.",
                           "RETRY", "OKAY", lifeline_.guard([this] {
                               setPending(ButtonTypeNone);
                               runInitialLogin();
                           }),
                           nullptr, 0.0f);
    return false;
}

bool MainMenuScene::isPlayerSignedIn(int buttonType) {
    // Three marks must agree: the stored flag, the games account and the server client's own
    // login. If one of them is missing, the player is asked to log in again.
    if (settings()->isPlayerLogin() && gamesAccountSignedIn() && ServerHandler::getInstance()->getIsPlayerLoggedIn())
        return true;
    // Stored before the pop-up opens, because LOGIN ends in gPlayLoginCallback, which reads it to
    // resume the feature. CANCEL clears it, so a later sign-in opens nothing unexpected.
    setPending(buttonType);
    getCommonPopup()->show(2, "Player login needed", "This feature is exclusively available\nwith Google Play Sign in",
                           "LOGIN", "CANCEL", lifeline_.guard([this] { runInitialLogin(); }),
                           [] { setPending(ButtonTypeNone); }, 0.0f);
    return false;
}

bool MainMenuScene::isFacebookConnected(int buttonType) {
    if (settings()->isFacbookLogin()) return true;
    // The button stays pending through the whole Facebook login: fbLoggedInCallback opens its
    // screen on success and clears it on failure.
    setPending(buttonType);
    getCommonPopup()->show(2, "Facebook login required", "This feature is exclusively available\nwith Facebook login only",
                           "FB login", "CANCEL", lifeline_.guard([this] {
                               lendScreenToSignIn();
                               VNLoginManager::getInstance()->facebookLogin(
                                   lifeline_.guard([this](bool ok) { fbLoggedInCallback(ok); }));
                           }),
                           [] { setPending(ButtonTypeNone); }, 0.0f);
    return false;
}

// --- continuations ---

void MainMenuScene::setServerCallbacks(int) {
    // Runs the menu's online start-up in order; the int argument is not used. Resuming the pending
    // feature comes last because it may leave the menu, and the header, the listeners and the
    // timers have to be set up before that.
    ServerHandler* server = ServerHandler::getInstance();
    // 1-3.
    server->getServerVersion(lifeline_.guard([this](bool needed) { showUpdatePopup(needed); }));
    setPlayerDetails();
    setFirstTimePlayerPrefrence();
    // 4.
    if (server->userId != 0) {
        // From here to the chat check the server must know the player: a userId of 0 skips the
        // listeners, the topper and the chat, but not the resuming below.
        VNLoginManager::getInstance()->updatePlayerBasicDetails();
        startListeners();
        // Marks the topper cycle as running; randomLeaderboardNotification clears it when there is
        // nothing to show.
        topperActive_ = true;
        const float delay = data()->isFirstMenuAfterLaunch() ? kTopperFetchDelayFirstEntry : kTopperFetchDelay;
        schedule([this](float dt) { scheduleFetchLeaderboardTopper(dt); }, delay, kTopperFetchKey);
        ChatSocketServerHandler* chat = ChatSocketServerHandler::getInstance();
        // The count is shared with scheduleForChatConnectionCheck, so both draw on one allowance.
        // It goes up before the request, so failed attempts are counted too and a dead chat server
        // is not asked forever.
        if (isConnected() && !chat->socketConnected && chatReconnections_ < kChatReconnections) {
            ++chatReconnections_;
            chat->reconnectChat(nullptr);
        }
    }
    // 5.
    gPlayLoginCallback();
}

// Resumes the feature whose gate stored the pending button. It tests the stored flag and the games
// account but not the server login that isPlayerSignedIn also wants.
void MainMenuScene::gPlayLoginCallback() {
    // Signed in here: the stored flag and the games account.
    if (!settings()->isPlayerLogin() || !gamesAccountSignedIn()) {
        setPending(ButtonTypeNone);
        return;
    }
    const int pending = data()->getPendingButton();
    switch (pending) {
        case ButtonTypeBuddyPlay:
            // Buddy play has no Facebook gate; fbLoginCallback serves here only to pick the
            // screen.
            fbLoginCallback();
            break;
        case ButtonTypeRandomPlay:
            joinRandomRoom(NodeFinder::findAs<Widget>(topLeft_, "btnRandomPlay"));
            break;
        case ButtonTypeInbox:
        case ButtonTypeBuddies:
            // On a refusal the gate stores the same button again and its own pop-up carries on,
            // through fbLoggedInCallback.
            if (isFacebookConnected(pending)) fbLoginCallback();
            break;
        case ButtonTypeLeaderboard:
            leaveFor(SceneRoute::Leaderboard);
            // Cleared once acted on, so the next run of this method does not open the leaderboard
            // again; achievements do the same.
            setPending(ButtonTypeNone);
            break;
        case ButtonTypeAchievements:
            showAchievements();
            setPending(ButtonTypeNone);
            break;
        default:
            break;
    }
}

void MainMenuScene::fbLoggedInCallback(bool ok) {
    if (!ok) {
        setPending(ButtonTypeNone);
        return;
    }
    // The header is refilled before the screen is chosen, as the Facebook login may have changed
    // the name or the picture.
    setPlayerDetails();
    showUnreadDotWhenNeeded();
    fbLoginCallback();
}

// Maps the pending button to its screen and leaves the mark itself alone. It does not test the
// Facebook login, so callers must have passed that gate where it applies.
void MainMenuScene::fbLoginCallback() {
    switch (data()->getPendingButton()) {
        case ButtonTypeBuddies:
            leaveFor(SceneRoute::FriendsAndInvite);
            break;
        case ButtonTypeInbox:
            leaveFor(SceneRoute::ChatInbox);
            break;
        case ButtonTypeBuddyPlay:
            leaveFor(SceneRoute::BuddyPlay);
            break;
        default:
            break;
    }
}

void MainMenuScene::setFirstTimePlayerPrefrence() {
    if (data()->getBasicProfileUpdated()) return;
    // One pop-up for the menu's life: every later call only shows it again.
    if (namePopup_ == nullptr) {
        // If creation fails the pointer stays null and the next call tries again. The callback
        // sets the updated flag, which makes later calls return at the top, and refills the
        // header.
        namePopup_ = PlayerProfileBasicPopup::create(getCommonPopup(), getLoadingIndicator(), lifeline_.guard([this] {
            data()->setBasicProfileUpdated(true);
            setPlayerDetails();
        }));
        if (namePopup_ == nullptr) return;
        addChild(namePopup_, kNamePopupZ);
    }
    // A pop-up already on screen is left as it is, since setServerCallbacks can run again while
    // the player is still using it.
    if (!namePopup_->isVisible()) namePopup_->show();
}

void MainMenuScene::backAction() {
    // Dropped first, so a feature waiting for a sign-in does not open over the exit question.
    setPending(ButtonTypeNone);
    getCommonPopup()->show(2, "Exit?", "Are you sure you want\nto exit?", "YES", "NO",
                           [] { engine::Director::getInstance()->end(); }, nullptr, 0.0f);
}
