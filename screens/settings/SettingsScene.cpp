/*
 * Runs the settings screen: it opens the chat pop-up, leads to other screens and keeps two
 * switches in step with the stored logins. Turning a switch on starts a sign-in, turning it off
 * asks for a confirmation first, and the sign-in replies set the switches to what really happened.
 * The social switch needs the player login; a tap without it is remembered in VNDataManager as a
 * pending button and carried out once that login succeeds. Buttons that leave the screen go
 * through leaveTo, which drops callbacks and requests before the route opens.
 */
#include "screens/settings/SettingsScene.h"

#include <new>

#include "core/SceneRoute.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "online/VNFacebookManager.h"
#include "online/VNLoginManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Widget.h"
#include "screens/settings/ChatSettingPopup.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"

namespace {
UserDefaultManager* settings() { return UserDefaultManager::getInstance(); }
VNLoginManager* login() { return VNLoginManager::getInstance(); }
}  // namespace

SettingsScene* SettingsScene::createScene() {
    auto* scene = new (std::nothrow) SettingsScene();
    if (scene != nullptr && scene->build()) {
        scene->autorelease();
        return scene;
    }
    if (scene != nullptr) scene->release();
    return nullptr;
}

bool SettingsScene::build() {
    if (!initFramed(kLayout)) return false;
    // A social tap left pending from before is forgotten here, so that a plain sign-in does not go
    // on to Facebook.
    VNDataManager::getInstance()->setPendingButton(0);
    screen::bindButton(frameBackButton(), [this] { backButtonPressed(); });

    chatPopup_ = ChatSettingPopup::create();
    if (chatPopup_ != nullptr) addChild(chatPopup_, 50);

    engine::Node* panel = getPanel();
    screen::setText(panel, "BuildVersion", "Build Version : " + ServerHandler::getInstance()->installedBuildVersion);
    // Opacity runs from 0 to 255, so 100 shows the text at about 39 percent.
    if (engine::Node* build = engine::ui::NodeFinder::find(panel, "BuildVersion")) build->setOpacity(100);

    screen::bindButton(panel, "buttonNode/btnChatSetting", [this] { onChatSettingButtonPressed(); });
    screen::bindButton(panel, "buttonNode/btnGameRules", [this] { onGameRulesButtonPressed(); });
    screen::bindButton(panel, "buttonNode/btnPrivacyPolicy", [this] { onPrivacyPolicyButtonPressed(); });
    blockedButton_ = screen::bindButton(panel, "buttonNode/btnUnblockUser", [this] { onUnBlockUserButtonPressed(); });
    // Disabled until a list that is not empty has come. With a user id of 0 no list is asked for
    // below, so it stays disabled.
    showBlockedButton(false);
    screen::bindButton(panel, "audio/AudioBtn", [this] { openAudioScreen(); });

    const bool signedIn = settings()->isPlayerLogin();
    accountSwitch_ = ToggleButtonHandler::create(engine::ui::NodeFinder::find(panel, "account/toggleButton"),
                                                 [this](bool on) { accountToggleCallback(on); }, signedIn);
    accountIcon_ = engine::ui::NodeFinder::find(panel, "account/icon");
    // This switch starts on only when both logins are stored: a Facebook login without the player
    // login shows as off.
    socialSwitch_ = ToggleButtonHandler::create(engine::ui::NodeFinder::find(panel, "social/toggleButton"),
                                                [this](bool on) { socialToggleCallback(on); },
                                                signedIn && settings()->isFacbookLogin());

    screen::bindBackKey(this, [this] { onKeyReleased(); });

    ServerHandler* server = ServerHandler::getInstance();
    if (server->userId != 0) {
        requests_.send(server->blockedListCallback, [this, server] {
            server->getBlockedUserData(
                lifeline_.guard([this](ServerHandler::BuddyList list) { getBlockedUserCount(list); }));
        });
    }
    return true;
}

// --- leaving -------------------------------------------------------------------------

void SettingsScene::letGo() {
    // A sign-in still running would report to a screen that is gone.
    login()->deleteAllCallbacks();
    requests_.dropAll();
}

void SettingsScene::leaveTo(SceneRoute route) {
    letGo();
    VNDataManager::getInstance()->openRoute(route);
}

void SettingsScene::onExit() {
    lifeline_.end();
    // Dropped here as well as in letGo, for an exit that does not pass through leaveTo.
    requests_.dropAll();
    // The counterpart of useScreen, which handed this screen to the login manager when a sign-in
    // or logout began.
    login()->forgetScreen(this);
    FramedScreen::onExit();
}

void SettingsScene::backButtonPressed() {
    // Only the back button and the back key wait for the screen to be free; the other buttons go
    // straight to leaveTo.
    if (isBusy()) return;
    leaveTo(SceneRoute::MainMenu);
}

void SettingsScene::onKeyReleased() { backButtonPressed(); }
void SettingsScene::backAction() { onKeyReleased(); }

void SettingsScene::onChatSettingButtonPressed() {
    if (chatPopup_ != nullptr) chatPopup_->showPopup();
}

void SettingsScene::onGameRulesButtonPressed() { leaveTo(SceneRoute::GameRules); }
void SettingsScene::onPrivacyPolicyButtonPressed() { leaveTo(SceneRoute::Privacy); }
void SettingsScene::onUnBlockUserButtonPressed() { leaveTo(SceneRoute::BlockedPlayers); }
void SettingsScene::openAudioScreen() { leaveTo(SceneRoute::SoundSelection); }

// --- the blocked players button ----------------------------------------------------

void SettingsScene::showBlockedButton(bool usable) {
    if (blockedButton_ == nullptr) return;
    blockedButton_->setBright(usable);
    blockedButton_->setEnabled(usable);
}

void SettingsScene::getBlockedUserCount(const ServerHandler::BuddyList& list) { showBlockedButton(!list.empty()); }

// Changes the look alone: unlike showBlockedButton it leaves the enabled state as it was.
void SettingsScene::isAnyUserBlocked(int flag) {
    if (blockedButton_ != nullptr) blockedButton_->setBright(flag != 0);
}

// --- the switches --------------------------------------------------------------------

void SettingsScene::startSignIn() {
    // The manager is given this screen before the login starts, so it has it from the first step
    // on.
    login()->useScreen(this);
    login()->initialLogin(lifeline_.guard([this](int code) { nativeLoggedInCallback(code); }));
}

void SettingsScene::startSocialSignIn() {
    login()->useScreen(this);
    login()->facebookLogin(lifeline_.guard([this](bool ok) { fbLoggedInCallback(ok); }));
}

// The tap has already turned the switch off, so NO turns it back on, while YES leaves it and runs
// onYes. The switch is not owned and has to last as long as the pop-up's callbacks; the callers
// pass the ones this screen holds.
void SettingsScene::confirmLogout(std::function<void()> onYes, ToggleButtonHandler* toggle) {
    CommonPopup* popup = getCommonPopup();
    if (popup == nullptr) return;
    popup->show(2, "Confirmation", "Are you sure you want to logout?", "YES", "NO", std::move(onYes),
                [toggle] {
                    if (toggle != nullptr) toggle->setState(true, false);
                },
                0.0f);
}

void SettingsScene::accountToggleCallback(bool on) {
    if (on) {
        startSignIn();
        return;
    }
    confirmLogout(
        [this] {
            login()->useScreen(this);
            // A logout ends in the same handler as a sign-in. The 0 carries no meaning there,
            // since the handler ignores its argument.
            login()->nativeLogout(lifeline_.guard([this](bool) { nativeLoggedInCallback(0); }));
        },
        accountSwitch_.get());
}

void SettingsScene::socialToggleCallback(bool on) {
    if (!isPlayerSignedIn(kSocialSwitchPending)) {
        // Undoes the tap: turned on without a player login, the switch goes back to off. The login
        // prompt was already put up by isPlayerSignedIn.
        if (socialSwitch_) socialSwitch_->setState(!on, false);
        return;
    }
    if (on) {
        startSocialSignIn();
        return;
    }
    // No reply is awaited here: the tap has already left the switch at off.
    confirmLogout([] { VNFacebookManager::sharedManager()->logout(); }, socialSwitch_.get());
}

// More than a query: when nobody is signed in it also stores the tapped button as pending and
// offers the sign-in, then returns false at once without waiting for the answer.
bool SettingsScene::isPlayerSignedIn(int buttonType) {
    if (settings()->isPlayerLogin()) return true;
    VNDataManager::getInstance()->setPendingButton(buttonType);
    CommonPopup* popup = getCommonPopup();
    if (popup != nullptr) {
        popup->show(2, "Player login needed", "This feature is exclusively available\nwith Google Play Sign in",
                    "LOGIN", "CANCEL", [this] { startSignIn(); },
                    // A cancelled sign-in leaves nothing to carry out later.
                    [] { VNDataManager::getInstance()->setPendingButton(0); }, 0.0f);
    }
    return false;
}

// Serves sign-in and logout alike, and goes by the stored login rather than by the code it is
// given.
void SettingsScene::nativeLoggedInCallback(int) {
    VNDataManager* data = VNDataManager::getInstance();
    if (settings()->isPlayerLogin()) {
        if (accountSwitch_ && !accountSwitch_->getState()) accountSwitch_->setState(true, false);
        // For example, a social tap while signed out stores kSocialSwitchPending and is undone;
        // after LOGIN succeeds, this branch starts the Facebook sign-in in place of the success
        // notice.
        if (data->getPendingButton() == kSocialSwitchPending && socialSwitch_ && !socialSwitch_->getState()) {
            // Carried out once: a later sign-in on this screen asks nothing more.
            data->setPendingButton(0);
            startSocialSignIn();
            return;
        }
        if (CommonPopup* popup = getCommonPopup())
            popup->show(1, "Success", "You have logged in with Google Play", "OKAY", "", nullptr, nullptr, 0.0f);
        return;
    }
    // Reached when no player login is stored, after a logout or a sign-in that did not succeed.
    if (LoadingIndicatorLayer* indicator = getLoadingIndicator()) indicator->hide();
    if (accountSwitch_ && accountSwitch_->getState()) accountSwitch_->setState(false, false);
    // A Facebook login is not kept without the player login, in line with build and
    // socialToggleCallback, which both require the player login first.
    if (settings()->isFacbookLogin()) {
        VNFacebookManager::sharedManager()->logout();
        if (socialSwitch_) socialSwitch_->setState(false, false);
    }
}

void SettingsScene::fbLoggedInCallback(bool ok) {
    if (ok) {
        // The switch is already on after a direct tap, but still off when the sign-in was a
        // pending one, so it is set only if it differs.
        if (socialSwitch_ && !socialSwitch_->getState()) socialSwitch_->setState(true, false);
        if (CommonPopup* popup = getCommonPopup())
            popup->show(1, "Success", "You have logged in with facebook", "OKAY", "", nullptr, nullptr, 0.0f);
        return;
    }
    // The tap had turned the switch on before the sign-in failed, so it goes back to off.
    if (socialSwitch_ && socialSwitch_->getState()) socialSwitch_->setState(false, false);
}
