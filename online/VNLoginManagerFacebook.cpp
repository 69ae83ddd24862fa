// The social-network sign-in and account linking of the sign-in manager.
#include "core/BuddyDetail.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "core/VNGameUtility.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "online/VNLoginManager.h"
#include "platform/engine/Log.h"

namespace {
UserDefaultManager* settings() { return UserDefaultManager::getInstance(); }
}  // namespace

void VNLoginManager::failFacebook() {
    linking_ = false;
    auto fn = std::move(facebookLoginCallback_);
    facebookLoginCallback_ = nullptr;
    if (fn) fn(false);
}

void VNLoginManager::facebookLogin(std::function<void(bool)> callback) {
    facebookLoginCallback_ = std::move(callback);
    if (linking_) {
        engine::log("VNLoginManager: social sign-in already running");
        return;
    }
    linking_ = true;
    if (!VNGameUtility::checkIsNetworkAvailable()) {
        auto fail = [this] { failFacebook(); };
        prompt(1, "No internet", "Internet not connected", "OKAY", "", fail, nullptr, fail);
        return;
    }
    loginFacebook([this](bool ok) { facebookLoginCallback(ok); });
}

void VNLoginManager::loginFacebook(std::function<void(bool)> continuation) {
    showBusy("Logging to facebook");
    facebookLoginStepCallback_ = std::move(continuation);
    startTimeout(kFacebookTimeoutKey, &VNLoginManager::rejectLoginFacebook);
    const unsigned serial = serial_;
    VNFacebookManager::sharedManager()->loginToFaceBook([this, serial](bool ok) {
        if (serial != serial_) return;
        stopTimeout(kFacebookTimeoutKey);
        hideBusy();
        auto fn = std::move(facebookLoginStepCallback_);
        facebookLoginStepCallback_ = nullptr;
        if (fn) fn(ok);
    });
}

void VNLoginManager::rejectLoginFacebook(float) {
    hideBusy();
    stopTimeout(kFacebookTimeoutKey);
    auto giveUp = [this] {
        auto fn = std::move(facebookLoginStepCallback_);
        facebookLoginStepCallback_ = nullptr;
        if (fn) fn(false);
    };
    // Waiting always keeps the time-out: a login that never completes comes
    // back to this question instead of holding the sign-in for good.
    auto wait = [this] {
        if (!settings()->isFacbookLogin()) showBusy("Logging to facebook");
        startTimeout(kFacebookTimeoutKey, &VNLoginManager::rejectLoginFacebook);
    };
    prompt(2, "Facebook error",
           "Facebook Server taking more time\nthan expected, Please wait or continue\nwithout facebook login", "WAIT",
           "CONTINUE", wait, giveUp, giveUp);
}

void VNLoginManager::facebookLoginCallback(bool ok) {
    hideBusy();
    if (ok) {
        setPlayerFacebookDetails([this](bool detailsOk) { playerFacebookDetailsSet(detailsOk); });
        return;
    }
    auto fail = [this] { failFacebook(); };
    prompt(1, "Facebook login error", "Login issue with facebook", "OKAY", "", fail, nullptr, fail);
}

void VNLoginManager::setPlayerFacebookDetails(std::function<void(bool)> continuation) {
    showBusy("Getting your facebook detail");
    facebookDetailsStepCallback_ = std::move(continuation);
    const unsigned serial = serial_;
    VNFacebookManager::sharedManager()->getPlayerFacebookDetails([this, serial](bool ok) {
        if (serial != serial_) return;
        hideBusy();
        if (auto fn = facebookDetailsStepCallback_) fn(ok);
    });
}

void VNLoginManager::playerFacebookDetailsSet(bool ok) {
    hideBusy();
    if (ok) {
        linkFacebookAccount([this](bool linked) { facebookAccountLinked(linked); });
        return;
    }
    auto fail = [this] { failFacebook(); };
    prompt(1, "Facebook error", "Not able to get your basic detail", "OKAY", "", fail, nullptr, fail);
}

void VNLoginManager::linkFacebookAccount(std::function<void(bool)> continuation) {
    linkStepCallback_ = std::move(continuation);
    showBusy("Linking facebook");
    const unsigned attempt = ++linkAttempt_;
    startTimeout(kLinkTimeoutKey, &VNLoginManager::rejectLink);
    auto inUse = guarded([this, attempt] {
        if (attempt != linkAttempt_) return;
        stopTimeout(kLinkTimeoutKey);
        hideBusy();
        auto force = [this] { onForceLoginToThisDevice(); };
        auto cancel = [this] {
            VNFacebookManager::sharedManager()->logout();
            if (auto fn = linkStepCallback_) fn(false);
        };
        prompt(2, "Info",
               "Your Facebook account already in use\non other device,\nClick Okay to logout old\nand link this "
               "device",
               "OKAY", "CANCEL", force, cancel, force);
    });
    auto linked = guarded([this, attempt] {
        if (attempt != linkAttempt_) return;
        stopTimeout(kLinkTimeoutKey);
        setPlayerProgressWithFacebook();
    });
    ServerHandler::getInstance()->linkFacebookId(settings()->getFacebookAccessToken(), 0, inUse, linked);
}

void VNLoginManager::onForceLoginToThisDevice() {
    showBusy("Force Linking facebook");
    const unsigned attempt = ++linkAttempt_;
    startTimeout(kLinkTimeoutKey, &VNLoginManager::rejectLink);
    auto linked = guarded([this, attempt] {
        if (attempt != linkAttempt_) return;
        stopTimeout(kLinkTimeoutKey);
        settings()->setFacebookLoggedIn(true);
        setPlayerProgressWithFacebook();
    });
    ServerHandler::getInstance()->linkFacebookId(settings()->getFacebookAccessToken(), 1, linked, nullptr);
}

// user.linkAccount calls nothing back for a refused request, an invalid
// reply or a code it does not take; the link then ends as a failed one.
void VNLoginManager::rejectLink(float) {
    stopTimeout(kLinkTimeoutKey);
    ++linkAttempt_;
    hideBusy();
    if (auto fn = linkStepCallback_) fn(false);
}

void VNLoginManager::setPlayerProgressWithFacebook() {
    showBusy("Getting your progress");
    settings()->setFacebookLoggedIn(true);
    progressTimeoutAction_ = [this] {
        if (auto fn = linkStepCallback_) fn(false);
    };
    requestOwnRecord([this](const std::shared_ptr<BuddyDetail>& record) {
        if (record)
            settings()->setMyBuddyDetail(std::make_unique<BuddyDetail>(*record));
        else
            engine::log("VNLoginManager: no own record after linking");
        fetchFacebookFriends(linkStepCallback_);
    });
}

void VNLoginManager::facebookAccountLinked(bool ok) {
    hideBusy();
    if (ok) {
        connectToChat([this](bool connected) { connectedToChatCallback(connected); });
        return;
    }
    auto fail = [this] { failFacebook(); };
    prompt(1, "Facebook Linking error", "Not able to Link your account", "OKAY", "", fail, nullptr, fail);
}
