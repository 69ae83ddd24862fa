/*
 * Runs the sign-in as a chain of asynchronous steps: games account, game server, the player's own
 * record and, for a player linked to the social network, friends and chat. A step keeps its
 * continuation in a slot, and the answer calls that slot, whose function starts the next step or
 * explains the failure in a prompt. The chain ends in deliverResult with a single code. Time-outs
 * stand in for answers that do not come. deleteAllCallbacks cuts a chain off by emptying the slots
 * and raising serial_, so that server, friend and chat replies or pop-up buttons holding the old
 * number do nothing.
 */
#include "online/VNLoginManager.h"

#include "core/BuddyDetail.h"
#include "core/CoreTypes.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "core/VNGameUtility.h"
#include "online/ChatSocketServerHandler.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/kit/PluginKit.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/Toast.h"
#include "ui/VNScene.h"

namespace {
constexpr const char* kNotSet = "NOT_SET";

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }
UserDefaultManager* settings() { return UserDefaultManager::getInstance(); }

// Calls a step continuation that stays kept (a copy, as the call may
// replace it).
void callKept(const std::function<void(bool)>& slot, bool ok) {
    if (auto fn = slot) fn(ok);
}
// Calls a continuation and empties its slot first.
void callOnce(std::function<void(bool)>& slot, bool ok) {
    auto fn = std::move(slot);
    // A moved-from std::function has no specified content, so the slot is emptied explicitly. This
    // happens before the call, so a continuation that fills the slot anew does not have its entry
    // wiped.
    slot = nullptr;
    if (fn) fn(ok);
}
}  // namespace

VNLoginManager* VNLoginManager::getInstance() {
    static VNLoginManager* instance = [] {
        auto* manager = new VNLoginManager();
        // Called for its effect: creating that manager registers it with the kit and lends the
        // server client its friend lookups before the first sign-in step runs.
        VNFacebookManager::sharedManager();
        manager->games();
        return manager;
    }();
    return instance;
}

VNLoginManager::VNLoginManager() = default;

// The kit's games account; a part installed since the last call (a test's
// scripted kit) gets this manager as its listener first.
kit::GamesAccount* VNLoginManager::games() {
    kit::GamesAccount* account = kit::PluginKit::getInstance()->gamesAccount();
    // Registered on every use: a part installed later (a test's kit, even
    // one at a recycled address) must still report here.
    if (account) account->init(this);
    listenedAccount_ = account;
    return account;
}

void VNLoginManager::useScreen(VNScene* screen) {
    // A null screen clears both references; prompts then take their fallback at once instead of
    // being shown.
    setPromptPopup(screen ? screen->getCommonPopup() : nullptr);
    setIndicatorLayer(screen ? screen->getLoadingIndicator() : nullptr);
}

// Lets go only of what belongs to this screen. If the next screen has already called useScreen,
// its pop-up and indicator stay in place.
void VNLoginManager::forgetScreen(VNScene* screen) {
    if (!screen) return;
    if (promptPopup_.raw() == screen->getCommonPopup()) promptPopup_.reset(nullptr);
    if (indicatorLayer_.raw() == screen->getLoadingIndicator()) indicatorLayer_.reset(nullptr);
}

void VNLoginManager::showBusy(const std::string& text) { VNDataManager::getInstance()->showIndicator(text); }
void VNLoginManager::hideBusy() { VNDataManager::getInstance()->hideIndicator(); }

std::function<void()> VNLoginManager::guarded(std::function<void()> fn) {
    // The number is read when the button is set up and compared when it is pressed: a pop-up
    // opened under serial 4 does nothing once deleteAllCallbacks has made it 5. An empty function
    // is allowed, as one-button prompts pass nullptr for cancel.
    const unsigned serial = serial_;
    return [this, serial, fn = std::move(fn)] {
        if (serial == serial_ && fn) fn();
    };
}

// Shows a message whose buttons continue the chain. The fallback runs inside this call when the
// message cannot be shown, so callers must have their state ready beforehand. One-button prompts
// pass the same function as OK action and fallback; the two-button one falls back to giving up,
// not to waiting.
void VNLoginManager::prompt(int buttons, const std::string& title, const std::string& text,
                            const std::string& okText, const std::string& cancelText, std::function<void()> onOk,
                            std::function<void()> onCancel, std::function<void()> fallback) {
    CommonPopup* popup = promptPopup_.live();
    // A pop-up that refuses new messages would swallow the prompt and with
    // it the chain's outcome: the outcome is delivered at once instead.
    if (!popup || CommonPopup::isBlockingType(popup->getRecentPopupType())) {
        if (fallback) fallback();
        return;
    }
    popup->show(buttons, title, text, okText, cancelText, guarded(std::move(onOk)), guarded(std::move(onCancel)),
                0.f);
}

void VNLoginManager::startTimeout(const char* key, void (VNLoginManager::*handler)(float)) {
    // Starting again under the same key restarts the wait from zero. The entry repeats for ever,
    // so a handler has to stop its own key first, or it would fire again after another kTimeout.
    stopTimeout(key);
    scheduler()->schedule([this, handler](float dt) { (this->*handler)(dt); }, this, kTimeout,
                          engine::Scheduler::kRepeatForever, 0.f, false, key);
}

void VNLoginManager::stopTimeout(const char* key) { scheduler()->unschedule(key, this); }

void VNLoginManager::deliverResult(int code) {
    // Both the flag and the slot are cleared before the call, so the callback may start a new
    // initialLogin, and its new callback is not wiped afterwards.
    signingIn_ = false;
    auto fn = std::move(resultCallback_);
    resultCallback_ = nullptr;
    if (fn) fn(code);
}

void VNLoginManager::deleteAllCallbacks() {
    resultCallback_ = nullptr;
    nativeStepCallback_ = nullptr;
    statusCallback = nullptr;
    serverStepCallback_ = nullptr;
    facebookLoginStepCallback_ = nullptr;
    facebookDetailsStepCallback_ = nullptr;
    linkStepCallback_ = nullptr;
    chatStepCallback_ = nullptr;
    facebookLoginCallback_ = nullptr;
    friendsStepCallback_ = nullptr;
    progressTimeoutAction_ = nullptr;
    indicatorLayer_.reset(nullptr);
    promptPopup_.reset(nullptr);
    // The time-outs belong to the attempts just cut off.
    stopTimeout(kNativeTimeoutKey);
    stopTimeout(kServerTimeoutKey);
    stopTimeout(kFacebookTimeoutKey);
    stopTimeout(kProgressTimeoutKey);
    stopTimeout(kLinkTimeoutKey);
    stopTimeout(kFriendsTimeoutKey);
    // Replies still on their way hold the old number and drop out on comparing it. Emptying the
    // slots alone would not be enough, because a new chain may have refilled them by the time an
    // old reply arrives.
    ++serial_;
    // The flags have to fall with the chain. Left set, signingIn_ would make the next initialLogin
    // merely wait for a chain that has ended, and friendsRunning_ would hold back the next friend
    // fetch in the same way.
    signingIn_ = false;
    linking_ = false;
    friendsRunning_ = false;
}

// --- start ---

void VNLoginManager::initialLogin(std::function<void(int)> callback) {
    resultCallback_ = std::move(callback);
    if (signingIn_) {
        // The running chain delivers its result to the newest callback.
        engine::log("VNLoginManager: sign-in already running");
        return;
    }
    signingIn_ = true;
    settings()->setPlayerLoggedIn(false);
    if (!VNGameUtility::checkIsNetworkAvailable()) {
        // The result is delivered when the player confirms the message, so signingIn_ stays set
        // while the prompt is open and a second call only replaces the callback.
        auto result = [this] { deliverResult(kResultNoInternet); };
        prompt(1, "No internet", "Internet not connected", "OKAY", "", result, nullptr, result);
        return;
    }
    const std::string googleId = settings()->getGoogleId();
    kit::GamesAccount* account = games();
    // A stored id alone is not enough: the account must also be signed in at this moment. If both
    // hold, the games step is skipped and the server login uses the stored id.
    if (googleId == kNotSet || googleId.empty() || !account || !account->isSignedIn())
        loginNative([this](bool ok) { nativeLoginCallback(ok); });
    else
        nativeLoginCallback(true);
}

// --- games account ---

void VNLoginManager::loginNative(std::function<void(bool)> continuation) {
    showBusy("Logging to GooglePlayGames");
    nativeStepCallback_ = std::move(continuation);
    kit::GamesAccount* account = games();
    if (!account) {
        engine::log("VNLoginManager: no games account in the kit");
        // A time-out left from an earlier attempt would otherwise report a failure for this one as
        // well.
        stopTimeout(kNativeTimeoutKey);
        callKept(nativeStepCallback_, false);
        return;
    }
    if (!account->isSignedIn()) {
        // Started before signIn, so that a status reported during that call can stop it. In the
        // opposite order the timer would outlive its answer.
        startTimeout(kNativeTimeoutKey, &VNLoginManager::rejectLoginNative);
        account->signIn(true);
        return;
    }
    const std::string name = account->getAccountField("name");
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
        Toast::create(name, 3.0f, running);
    const std::string playerId = account->getPlayerId();
    if (!playerId.empty()) settings()->setGoogleId(playerId);
    // The name from a social login takes precedence over the games account's name.
    if (!settings()->isFacbookLogin() && !name.empty()) settings()->setPlayerName(name);
    // Success depends on the player id alone, since the server login needs it; an empty name does
    // not fail the step.
    callKept(nativeStepCallback_, !playerId.empty());
}

void VNLoginManager::onConnectionStatusChanged(int status) {
    stopTimeout(kNativeTimeoutKey);
    // Relies on the order of the kit's constants, with kSignedIn as the lowest and
    // kSignInUnavailable as the highest known status.
    if (status < kit::GamesAccount::kSignedIn || status > kit::GamesAccount::kSignInUnavailable) return;
    kit::GamesAccount* account = games();
    if (status == kit::GamesAccount::kSignedIn) {
        // A missing account is treated like an empty id. Past the check below, account is
        // therefore known not to be null.
        const std::string playerId = account ? account->getPlayerId() : std::string();
        if (playerId.empty()) {
            // Without an id nobody is signed in: the flag stays cleared.
            engine::log("VNLoginManager: games account signed in without a player id");
            callKept(nativeStepCallback_, false);
            return;
        }
        settings()->setPlayerLoggedIn(true);
        settings()->setGoogleId(playerId);
        const std::string name = account->getAccountField("name");
        if (!settings()->isFacbookLogin()) settings()->setPlayerName(name);
        callKept(nativeStepCallback_, true);
        return;
    }
    // An extra observer that hears only of kSignInFailed. It is called through a copy, as it may
    // replace itself, and the sign-in step still gets its own answer afterwards.
    if (status == kit::GamesAccount::kSignInFailed && statusCallback) {
        auto fn = statusCallback;
        fn(false);
    }
    callKept(nativeStepCallback_, false);
}

void VNLoginManager::rejectLoginNative(float) {
    stopTimeout(kNativeTimeoutKey);
    hideBusy();
    // Empties the slot, so an answer from the kit that comes after the player confirmed the
    // message finds no continuation to call.
    auto fail = [this] { callOnce(nativeStepCallback_, false); };
    prompt(1, "Native login error", "Not able to Link your account", "OKAY", "", fail, nullptr, fail);
}

// Second link of the chain: success goes on to the server login, failure ends the chain with
// kResultFailed once the message is confirmed.
void VNLoginManager::nativeLoginCallback(bool ok) {
    hideBusy();
    if (ok) {
        loginServer([this](bool serverOk) { serverLoginCallback(serverOk); });
        return;
    }
    auto result = [this] { deliverResult(kResultFailed); };
    prompt(1, "Sign in Error", "We are not able to sign in\nYou can play bot mode of game", "OKAY", "", result,
           nullptr, result);
}

// --- server ---

void VNLoginManager::loginServer(std::function<void(bool)> continuation) {
    showBusy("Logging to server");
    serverStepCallback_ = std::move(continuation);
    startTimeout(kServerTimeoutKey, &VNLoginManager::rejectLoginServer);
    // Captured so that a reply to a login cut off by deleteAllCallbacks neither stops the time-out
    // of a newer login nor calls its continuation.
    const unsigned serial = serial_;
    ServerHandler::getInstance()->loginToServer(
        settings()->getGoogleId(),
        [this, serial](bool ok) {
            if (serial != serial_) return;
            stopTimeout(kServerTimeoutKey);
            callKept(serverStepCallback_, ok);
        },
        "");
}

void VNLoginManager::rejectLoginServer(float) {
    stopTimeout(kServerTimeoutKey);
    hideBusy();
    // Giving up empties the slot, so a server reply that arrives later does not carry on a chain
    // already reported as failed.
    auto giveUp = [this] { callOnce(serverStepCallback_, false); };
    // Waiting sends no second request. The first is still open and the slot still filled, so its
    // reply continues the chain; only the indicator and the time-out start over.
    auto wait = [this] {
        showBusy("Logging to server");
        startTimeout(kServerTimeoutKey, &VNLoginManager::rejectLoginServer);
    };
    prompt(2, "Server error", "Server taking more time than expected\nPlease wait or continue with offline mode",
           "WAIT", "CONTINUE", wait, giveUp, giveUp);
}

void VNLoginManager::requestOwnRecord(std::function<void(const std::shared_ptr<BuddyDetail>&)> handler) {
    ServerHandler* server = ServerHandler::getInstance();
    startTimeout(kProgressTimeoutKey, &VNLoginManager::onProgressTimeout);
    const unsigned serial = serial_;
    // The serial drops replies from a chain that was cut off, the attempt number those that come
    // after a time-out within the same chain. If attempt 3 times out, the counter becomes 4 and
    // the record for 3 is ignored.
    const unsigned attempt = ++progressAttempt_;
    server->getPlayerDetails(server->userId, [this, serial, attempt, handler](ServerHandler::BuddyPtr record) {
        if (serial != serial_ || attempt != progressAttempt_) return;
        stopTimeout(kProgressTimeoutKey);
        progressTimeoutAction_ = nullptr;
        handler(record);
    });
}

// user.getDetail answers nothing for a bad reply; without this the chain
// would wait for ever behind "Getting your progress".
void VNLoginManager::onProgressTimeout(float) {
    stopTimeout(kProgressTimeoutKey);
    ++progressAttempt_;  // a record arriving later must not go on with a chain that ended
    hideBusy();
    // Taken out of the member before the call, so the failure path starts with an empty slot.
    auto action = std::move(progressTimeoutAction_);
    progressTimeoutAction_ = nullptr;
    if (action) action();
}

// Also the common failure exit of the record step: a time-out or a missing own record calls it
// with false, although the login itself had succeeded.
void VNLoginManager::serverLoginCallback(bool ok) {
    hideBusy();
    if (!ok) {
        auto result = [this] { deliverResult(kResultFailed); };
        prompt(1, "Server Error", "Server not responding\nYou can play bot mode of game", "OKAY", "", result,
               nullptr, result);
        return;
    }
    settings()->setPlayerLoggedIn(true);
    showBusy("Getting your progress");
    // Set before the request, because requestOwnRecord starts the time-out that uses it and clears
    // it when the record arrives.
    progressTimeoutAction_ = [this] { serverLoginCallback(false); };
    if (settings()->isFacbookLogin()) {
        requestOwnRecord([this](const std::shared_ptr<BuddyDetail>& record) { setBuddyDetailWithFacebook(record); });
    } else {
        VNDataManager::getInstance()->setCurrentSceneType(SceneTypeMainMenu);
        requestOwnRecord(
            [this](const std::shared_ptr<BuddyDetail>& record) { setBuddyDetailWithoutFacebook(record); });
    }
}

void VNLoginManager::setBuddyDetailWithoutFacebook(const std::shared_ptr<BuddyDetail>& record) {
    hideBusy();
    if (!record) {
        engine::log("VNLoginManager: no own record from the server");
        serverLoginCallback(false);
        return;
    }
    // The settings get a copy of their own, as the record from the reply is shared and may be held
    // elsewhere.
    settings()->setMyBuddyDetail(std::make_unique<BuddyDetail>(*record));
    deliverResult(kResultSignedIn);
}

void VNLoginManager::setBuddyDetailWithFacebook(const std::shared_ptr<BuddyDetail>& record) {
    hideBusy();
    if (!record) {
        engine::log("VNLoginManager: no own record from the server");
        serverLoginCallback(false);
        return;
    }
    // A social id other than 0 in the server's record means the link still holds, and the chain
    // goes on to friends and chat. With 0 the player is logged out of the network here and the
    // chain ends with kResultLinkedElsewhere.
    if (record->facebookId != 0) {
        settings()->setMyBuddyDetail(std::make_unique<BuddyDetail>(*record));
        fetchFacebookFriends([this](bool ok) { facebookFriendsFetchedCallback(ok); });
        return;
    }
    // The social account went to another device. Only the picture choice is
    // reset on the server: gender, online preference, coins and the
    // notification pointer are the player's and stay as they are.
    ServerHandler::getInstance()->updatePlayerDetail(nullptr, settings()->getPlayerName(), 2, 0, 0, 0, 0, false);
    VNFacebookManager::sharedManager()->logout();
    VNDataManager::getInstance()->setCurrentSceneType(SceneTypeMainMenu);
    auto result = [this] { deliverResult(kResultLinkedElsewhere); };
    prompt(1, "Another Device logged In",
           "Your fb account is logged in\non another device,\nat a time multiple facebook login\nis not "
           "allowed\nso you are logged out here,\nyou can login again from settings",
           "OKAY", "", result, nullptr, result);
}

// --- friends and chat ---

void VNLoginManager::fetchFacebookFriends(std::function<void(bool)> continuation) {
    showBusy("Fetching Friends");
    friendsStepCallback_ = std::move(continuation);
    if (friendsRunning_) return;  // the running fetch answers the newest continuation
    // Flag, attempt number and time-out are all set before the fetch, because without a social
    // part in the kit the callback runs inside that call and has to find them in order to undo
    // them.
    friendsRunning_ = true;
    const unsigned serial = serial_;
    const unsigned attempt = ++friendsAttempt_;
    startTimeout(kFriendsTimeoutKey, &VNLoginManager::rejectFriends);
    VNFacebookManager::sharedManager()->fetchFaceBookFriends([this, serial, attempt](bool ok) {
        if (serial != serial_ || attempt != friendsAttempt_) return;
        stopTimeout(kFriendsTimeoutKey);
        friendsRunning_ = false;
        hideBusy();
        // The periodic refresh begins only after a successful fetch, which is what fills the ids
        // it sends to the server.
        if (ok) VNFacebookManager::sharedManager()->startUpdateOnlineStatus();
        callKept(friendsStepCallback_, ok);
    });
}

// A kit that never answers the fetch would otherwise hold every later
// fetch back for good.
void VNLoginManager::rejectFriends(float) {
    stopTimeout(kFriendsTimeoutKey);
    // Makes an answer that arrives after this point count as outdated, so it can neither call the
    // continuation again nor end a newer fetch.
    ++friendsAttempt_;
    friendsRunning_ = false;
    hideBusy();
    callKept(friendsStepCallback_, false);
}

void VNLoginManager::facebookFriendsFetchedCallback(bool ok) {
    hideBusy();
    if (ok) {
        connectToChat([this](bool connected) { connectedToChatCallback(connected); });
        return;
    }
    auto result = [this] { deliverResult(kResultFriendsFailed); };
    prompt(1, "Facebook server issue", "Server taking to long time than expected", "OKAY", "", result, nullptr,
           result);
}

void VNLoginManager::connectToChat(std::function<void(bool)> continuation) {
    chatStepCallback_ = std::move(continuation);
    const unsigned serial = serial_;
    // One function for both ways out: called directly when the socket is already in state 3,
    // otherwise handed to reconnectChat. The ok flag is only passed on; listening for
    // notifications starts even if chat failed.
    auto connected = [this, serial](bool ok) {
        if (serial != serial_) return;
        hideBusy();
        ServerHandler::getInstance()->startListeningForNotification();
        if (kit::Analytics* analytics = kit::PluginKit::getInstance()->analytics())
            analytics->logEvent("Fb linked", {{"Fb linked", "Fb linked"}});
        callKept(chatStepCallback_, ok);
    };
    ChatSocketServerHandler* chat = ChatSocketServerHandler::getInstance();
    // A live or opening connection is kept: forcing a new one would leave
    // the old client open beside it.
    if (chat->socketState == 3) {
        connected(true);
        return;
    }
    // A socket in state 1 is closed first, so that reconnectChat does not open a second client
    // beside it. The user id and token are updated before the new connection is made.
    if (chat->socketState == 1) chat->disconnectSocket();
    chat->updateUserIdAndAccessToken();
    chat->reconnectChat(connected);
}

void VNLoginManager::connectedToChatCallback(bool ok) {
    hideBusy();
    // Filled by the profile reply in VNFacebookManager::onAPI; empty if no such reply has come,
    // and the stored name then stays.
    const std::string name = VNFacebookManager::sharedManager()->playerName;
    if (!name.empty()) {
        settings()->setPlayerName(name);
        ServerHandler::getInstance()->updatePlayerDetail(nullptr, name, 0, 0, 0, 0, 0, false);
    }
    // Ends a sign-in and an account linking alike: whichever of the two callbacks is set gets
    // called. A failed chat connection still counts as signed in, with a message shown first.
    auto done = [this] {
        linking_ = false;
        deliverResult(kResultSignedIn);
        // Read only after the result was delivered, so a result callback that calls
        // deleteAllCallbacks also cancels this one.
        auto fn = std::move(facebookLoginCallback_);
        facebookLoginCallback_ = nullptr;
        if (fn) fn(true);
    };
    if (ok) {
        done();
        return;
    }
    prompt(1, "Chat server issue", "Facebook is connected but\nchat server is not responding", "OKAY", "", done,
           nullptr, done);
}

// --- account ---

void VNLoginManager::updatePlayerBasicDetails() {
    ServerHandler* server = ServerHandler::getInstance();
    // An id of 0 means the server has not identified the player yet, so there is no record to ask
    // for.
    if (server->userId == 0) return;
    // Captures nothing and checks no serial, so the record is stored even if the sign-in chain was
    // cut off meanwhile. A null reply leaves the stored record as it was.
    server->getPlayerDetails(server->userId, [](ServerHandler::BuddyPtr record) {
        if (record) UserDefaultManager::getInstance()->setMyBuddyDetail(std::make_unique<BuddyDetail>(*record));
    });
}

void VNLoginManager::nativeLogout(std::function<void(bool)> callback) {
    if (kit::GamesAccount* account = games()) account->signOut();
    nativeStepCallback_ = std::move(callback);
    settings()->setPlayerLoggedIn(false);
    // This marker makes the next initialLogin go through loginNative instead of straight to the
    // server.
    settings()->setGoogleId(kNotSet);
    // The callback receives false because nobody is signed in any more, not because the logout
    // failed.
    callKept(nativeStepCallback_, false);
}

// Maps an id to the text that unlockAchievement hands to the kit as the achievement's name, so
// changing a string here changes which achievement is asked for. Unknown ids give an empty string,
// which the caller takes as no such achievement.
std::string VNLoginManager::achievementName(int id) {
    switch (id) {
        case AchievementFirstSteps: return "First Steps";
        case AchievementHighFive: return "High Five";
        case AchievementSocialPerson: return "The social person";
        case AchievementWayToVictory: return "Way to victory";
        case AchievementDonkeyKing: return "Donkey King";
        default: return std::string();
    }
}

void VNLoginManager::unlockAchievement(int id) {
    const std::string name = achievementName(id);
    if (name.empty()) {
        engine::log("VNLoginManager: no achievement %d", id);
        return;
    }
    if (kit::GamesAccount* account = games()) account->unlockAchievement(name);
}
