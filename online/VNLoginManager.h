#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "online/ScreenHandle.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"
#include "platform/engine/Ref.h"
#include "platform/kit/GamesAccount.h"

class BuddyDetail;
class VNScene;

// The games-account achievements, by the name handed to the kit.
enum AchievementId : int {
    AchievementFirstSteps = 1,
    AchievementHighFive = 2,
    AchievementSocialPerson = 3,
    AchievementWayToVictory = 4,
    AchievementDonkeyKing = 5,
};

// Signs the player in everywhere the online features need: the games
// account, the game server, and with a linked social-network account the
// friend list and the chat. Also runs the social-network sign-in and
// account linking, and unlocks achievements.
//
// A chain's state is its callbacks; deleteAllCallbacks cuts every chain
// off its screen (callbacks, time-outs and the screen's pop-up and
// indicator). Each attempt carries a serial, so replies of an attempt that
// was cut off find nothing to do. Main thread only.
class VNLoginManager : public kit::GamesAccountListener, public engine::Ref {
public:
    // Result codes of initialLogin.
    static constexpr int kResultSignedIn = 1;
    static constexpr int kResultNoInternet = 4;
    static constexpr int kResultFailed = 5;
    static constexpr int kResultLinkedElsewhere = 6;
    static constexpr int kResultFriendsFailed = 7;
    static constexpr float kTimeout = 30.0f;
    static constexpr const char* kNativeTimeoutKey = "rejectLoginNative";
    static constexpr const char* kServerTimeoutKey = "rejectLoginServer";
    static constexpr const char* kFacebookTimeoutKey = "rejectLoginFacebook";
    static constexpr const char* kProgressTimeoutKey = "rejectProgress";
    static constexpr const char* kLinkTimeoutKey = "rejectLink";
    static constexpr const char* kFriendsTimeoutKey = "rejectFriends";

    static VNLoginManager* getInstance();

    // --- the sign-in chain ---
    void initialLogin(std::function<void(int)> callback);
    void fetchFacebookFriends(std::function<void(bool)> continuation);
    void updatePlayerBasicDetails();
    void nativeLogout(std::function<void(bool)> callback);
    void deleteAllCallbacks();

    // --- social-network sign-in and linking ---
    void facebookLogin(std::function<void(bool)> callback);
    void setPlayerProgressWithFacebook();
    void onForceLoginToThisDevice();
    void unlockAchievement(int id);
    void showGoogleName() {}
    // The kit's name of an achievement; empty for other ids.
    static std::string achievementName(int id);

    // --- the screen that started a chain ---
    void setPromptPopup(CommonPopup* popup) { promptPopup_.reset(popup); }
    void setIndicatorLayer(LoadingIndicatorLayer* layer) { indicatorLayer_.reset(layer); }
    CommonPopup* getPromptPopup() const { return promptPopup_.raw(); }
    LoadingIndicatorLayer* getIndicatorLayer() const { return indicatorLayer_.raw(); }
    // Both of the screen's own (null forgets them).
    void useScreen(VNScene* screen);
    // Forgets the pop-up and the indicator when they are this screen's.
    void forgetScreen(VNScene* screen);

    // The main menu sets it before it opens the achievements view.
    std::function<void(bool)> statusCallback;

    // Whether a chain is running (a second call then only takes the newest
    // callback).
    bool isSigningIn() const { return signingIn_; }
    bool isLinking() const { return linking_; }

    // Games-account notification.
    void onConnectionStatusChanged(int status) override;

    // The steps (public, so that each can be driven on its own).
    void loginNative(std::function<void(bool)> continuation);
    void nativeLoginCallback(bool ok);
    void loginServer(std::function<void(bool)> continuation);
    void serverLoginCallback(bool ok);
    void setBuddyDetailWithoutFacebook(const std::shared_ptr<BuddyDetail>& record);
    void setBuddyDetailWithFacebook(const std::shared_ptr<BuddyDetail>& record);
    void facebookFriendsFetchedCallback(bool ok);
    void connectToChat(std::function<void(bool)> continuation);
    void connectedToChatCallback(bool ok);
    void loginFacebook(std::function<void(bool)> continuation);
    void facebookLoginCallback(bool ok);
    void setPlayerFacebookDetails(std::function<void(bool)> continuation);
    void playerFacebookDetailsSet(bool ok);
    void linkFacebookAccount(std::function<void(bool)> continuation);
    void facebookAccountLinked(bool ok);
    void rejectLoginNative(float dt);
    void rejectLoginServer(float dt);
    void rejectLoginFacebook(float dt);
    // user.linkAccount or the kit's friend fetch that never answers.
    void rejectLink(float dt);
    void rejectFriends(float dt);

    VNLoginManager(const VNLoginManager&) = delete;
    VNLoginManager& operator=(const VNLoginManager&) = delete;

private:
    VNLoginManager();
    ~VNLoginManager() override = default;

    kit::GamesAccount* games();
    void deliverResult(int code);
    void failFacebook();
    // Shows a prompt on the screen's pop-up; without one (or while the
    // pop-up holds a message that refuses others) `fallback` runs at once.
    void prompt(int buttons, const std::string& title, const std::string& text, const std::string& okText,
                const std::string& cancelText, std::function<void()> onOk, std::function<void()> onCancel,
                std::function<void()> fallback);
    void startTimeout(const char* key, void (VNLoginManager::*handler)(float));
    void stopTimeout(const char* key);
    void requestOwnRecord(std::function<void(const std::shared_ptr<BuddyDetail>&)> handler);
    void onProgressTimeout(float dt);
    void showBusy(const std::string& text);
    void hideBusy();
    // Wraps a reply so that it is dropped when its attempt was cut off.
    std::function<void()> guarded(std::function<void()> fn);

    std::function<void(int)> resultCallback_;
    std::function<void(bool)> nativeStepCallback_;
    std::function<void(bool)> serverStepCallback_;
    std::function<void(bool)> facebookLoginStepCallback_;
    std::function<void(bool)> facebookDetailsStepCallback_;
    std::function<void(bool)> linkStepCallback_;
    std::function<void(bool)> chatStepCallback_;
    ScreenHandle<LoadingIndicatorLayer> indicatorLayer_;
    ScreenHandle<CommonPopup> promptPopup_;
    std::function<void(bool)> facebookLoginCallback_;
    std::function<void(bool)> friendsStepCallback_;
    // What the progress time-out ends when user.getDetail never answers.
    std::function<void()> progressTimeoutAction_;

    unsigned serial_ = 0;
    bool signingIn_ = false;
    bool linking_ = false;
    bool friendsRunning_ = false;
    // The link request, the friend fetch and the own record now awaited; a reply of an
    // earlier one (given up at its time-out) is dropped.
    unsigned linkAttempt_ = 0;
    unsigned friendsAttempt_ = 0;
    unsigned progressAttempt_ = 0;
    kit::GamesAccount* listenedAccount_ = nullptr;
};
