#pragma once

#include <memory>

#include "core/SceneRoute.h"
#include "online/ServerHandler.h"
#include "screens/FramedScreen.h"
#include "screens/RequestTickets.h"
#include "ui/ScreenBindings.h"
#include "ui/ToggleButtonHandler.h"

class ChatSettingPopup;
namespace engine::ui {
class Widget;
}

// The settings: who may chat with the player, the games-account and
// social-network sign-in switches, the rules, the privacy policy, the
// blocked players (while the server lists any), the sound and the build.
class SettingsScene : public FramedScreen {
public:
    static constexpr const char* kLayout = "SettingScene.csb";
    // The pending action of the social-network switch waiting for a sign-in.
    static constexpr int kSocialSwitchPending = 10;

    static SettingsScene* createScene();

    // Buttons and the back key.
    void backButtonPressed();
    void onKeyReleased();
    void onChatSettingButtonPressed();
    void onGameRulesButtonPressed();
    void onPrivacyPolicyButtonPressed();
    void onUnBlockUserButtonPressed();
    void openAudioScreen();

    // The switches' callbacks (their new state).
    void accountToggleCallback(bool on);
    void socialToggleCallback(bool on);
    // After a games-account sign-in or sign-out (the code is not read) and
    // after a social-network sign-in.
    void nativeLoggedInCallback(int code);
    void fbLoggedInCallback(bool ok);
    // True when the games account is signed in; otherwise asks for it.
    bool isPlayerSignedIn(int buttonType);
    // The blocked list: the blocked players button is usable while it holds any.
    void getBlockedUserCount(const ServerHandler::BuddyList& list);
    // Nothing calls them: the back key's action, and the blocked players
    // button's look by a flag.
    void backAction();
    void isAnyUserBlocked(int flag);

    ChatSettingPopup* getChatPopup() const { return chatPopup_; }
    ToggleButtonHandler* getAccountSwitch() const { return accountSwitch_.get(); }
    ToggleButtonHandler* getSocialSwitch() const { return socialSwitch_.get(); }
    engine::ui::Widget* getBlockedPlayersButton() const { return blockedButton_; }
    engine::Node* getAccountIcon() const { return accountIcon_; }

    void onExit() override;

protected:
    SettingsScene() = default;
    bool build();

private:
    // Every exit: the sign-in chain and the requests let go of this screen
    // before the next screen is made.
    void leaveTo(SceneRoute route);
    void letGo();
    void startSignIn();
    void startSocialSignIn();
    void confirmLogout(std::function<void()> onYes, ToggleButtonHandler* toggle);
    void showBlockedButton(bool usable);

    ChatSettingPopup* chatPopup_ = nullptr;  // child
    std::unique_ptr<ToggleButtonHandler> socialSwitch_;
    std::unique_ptr<ToggleButtonHandler> accountSwitch_;
    engine::Node* accountIcon_ = nullptr;
    engine::ui::Widget* blockedButton_ = nullptr;
    RequestTickets requests_;
    screen::Lifeline lifeline_;
};
