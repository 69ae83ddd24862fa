/*
 * Stands in for the platform plug-ins with objects that answer from a script the test fills in. A
 * call is recorded at once, and its reply goes through ScriptedReplies to the listener, after a
 * delay where the script sets one. ScriptedKit installs the four parts into the process-wide
 * PluginKit and takes them out again when it is destroyed.
 */
#include "tests/support/kit/ScriptedKit.h"

#include <memory>

#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/kit/PluginKit.h"

namespace testsupport {

// Scheduled replies capture the part that owns this object, so they must not outlive it.
ScriptedReplies::~ScriptedReplies() {
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void ScriptedReplies::later(float delay, std::function<void()> reply) {
    // Wrapped before the two ways part, because the destructor's unscheduling reaches just the
    // replies that went to the scheduler, not those given to runOnMainThread.
    std::function<void()> guarded = lifeline_.guard(std::move(reply));
    if (delay <= 0.f) {
        kit::runOnMainThread(std::move(guarded));
        return;
    }
    // The serial number gives each reply a key of its own, so several can be pending for this one
    // target: with serial_ at 4 the next key is scripted-reply-5.
    engine::Director::getInstance()->getScheduler()->schedule(
        [guarded](float) { guarded(); }, this, 0.f, 0, delay, false,
        "scripted-reply-" + std::to_string(++serial_));
}

void ScriptedGamesAccount::signIn(bool /*interactive*/) {
    ++signInCalls;
    // Status and delay are read at the call, so the test may change the script for the next
    // sign-in while this reply is pending. The listener is looked up when the reply runs.
    const int status = script.signInStatus;
    replies_.later(script.signInDelay, [this, status] {
        // Set before the listener hears of it, so a listener that asks for the account name in its
        // callback gets it.
        signedIn_ = status == kSignedIn;
        if (listener_ != nullptr) listener_->onConnectionStatusChanged(status);
    });
}

void ScriptedGamesAccount::signOut() {
    ++signOutCalls;
    signedIn_ = false;
}

// Gives the scripted name while signed in; any other field, or any field while signed out, is an
// empty string.
std::string ScriptedGamesAccount::getAccountField(const std::string& field) const {
    return signedIn_ && field == "name" ? script.name : std::string();
}

void ScriptedSocialNetwork::login(const std::vector<std::string>& permissions) {
    logins.push_back(permissions);
    // The whole script is copied, so later changes to it do not reach a login already under way.
    const Script answer = script;
    replies_.later(answer.loginDelay, [this, answer] {
        // The token is stored even with no listener, and before onLogin, which may use it. User
        // info follows onLogin and is sent for a successful login alone.
        if (answer.loginOk) token_ = answer.accessToken;
        if (listener_ == nullptr) return;
        listener_->onLogin(answer.loginOk, answer.loginMessage);
        if (answer.loginOk && answer.sendUserInfo) listener_->onGetUserInfo(answer.me);
    });
}

// Takes effect at once and calls no listener.
void ScriptedSocialNetwork::logout() {
    ++logoutCalls;
    token_.clear();
    friends_.clear();
}

// The answer is chosen by path alone, at the time of the request; method and parameters are just
// recorded. A path the script does not list gets an empty JSON object. The tag goes back with the
// reply so that the listener can match it to its request.
void ScriptedSocialNetwork::graphRequest(const std::string& path, const std::string& method,
                                         const Parameters& parameters, const std::string& tag) {
    graphRequests.push_back({path, method, tag, parameters});
    const auto it = script.graphReplies.find(path);
    const std::string reply = it != script.graphReplies.end() ? it->second : "{}";
    replies_.later(script.graphDelay, [this, tag, reply] {
        if (listener_ != nullptr) listener_->onAPI(tag, reply);
    });
}

void ScriptedSocialNetwork::fetchFriends() {
    ++fetchFriendsCalls;
    const Script answer = script;
    replies_.later(answer.friendsDelay, [this, answer] {
        // A failed fetch leaves the earlier friends in place.
        if (answer.friendsOk) friends_ = answer.friends;
        if (listener_ != nullptr) listener_->onFetchFriends(answer.friendsOk, answer.friendsMessage);
    });
}

// This and the four calls below have no script: each reports success, or an empty friend list,
// with no delay.
void ScriptedSocialNetwork::requestPermissions(const std::vector<std::string>& permissions) {
    permissionRequests.push_back(permissions);
    replies_.later(0.f, [this] {
        if (listener_ != nullptr) listener_->onPermission(true, "");
    });
}

void ScriptedSocialNetwork::share(const kit::SocialPost& post, bool dialog) {
    shares.emplace_back(post, dialog);
    replies_.later(0.f, [this] {
        if (listener_ != nullptr) listener_->onSharedSuccess("scripted-post");
    });
}

void ScriptedSocialNetwork::requestInvitableFriends() {
    ++invitableRequests;
    replies_.later(0.f, [this] {
        if (listener_ != nullptr) listener_->onRequestInvitableFriends(R"({"data":[]})");
    });
}

void ScriptedSocialNetwork::inviteFriendsWithInviteIds(const std::vector<std::string>& ids, const std::string&,
                                                       const std::string&) {
    invites.push_back(ids);
    replies_.later(0.f, [this] {
        if (listener_ != nullptr) listener_->onInviteFriendsWithInviteIdsResult(true, "");
    });
}

void ScriptedSocialNetwork::inviteFriends(const std::string& appLink, const std::string&) {
    appInvites.push_back(appLink);
    replies_.later(0.f, [this] {
        if (listener_ != nullptr) listener_->onInviteFriendsResult(true, "");
    });
}

// The listener is asked for when the reply runs, so one set after the call still hears the result.
void ScriptedShare::share(const kit::ShareContent& content) {
    shared.push_back(content);
    const Script answer = script;
    replies_.later(answer.delay, [this, answer] {
        if (kit::ShareListener* listener = getListener()) listener->onShareResult(answer.ok, answer.message);
    });
}

ScriptedKit::ScriptedKit() {
    auto gamesAccount = std::make_unique<ScriptedGamesAccount>();
    auto socialNetwork = std::make_unique<ScriptedSocialNetwork>();
    auto share = std::make_unique<ScriptedShare>();
    auto analytics = std::make_unique<ScriptedAnalytics>();
    // The raw pointers are taken before the moves, which empty the unique_ptrs. PluginKit owns the
    // parts from then on, so these pointers hold good just as long as the parts stay installed.
    gamesAccount_ = gamesAccount.get();
    socialNetwork_ = socialNetwork.get();
    share_ = share.get();
    analytics_ = analytics.get();
    kit::PluginKit* pluginKit = kit::PluginKit::getInstance();
    pluginKit->install(std::move(gamesAccount));
    pluginKit->install(std::move(socialNetwork));
    pluginKit->install(std::move(share));
    pluginKit->install(std::move(analytics));
}

// Clears the four slots so that the next test does not find these parts; pointers got from this
// kit must not be used after that.
ScriptedKit::~ScriptedKit() {
    kit::PluginKit* pluginKit = kit::PluginKit::getInstance();
    pluginKit->install(std::unique_ptr<kit::GamesAccount>());
    pluginKit->install(std::unique_ptr<kit::SocialNetwork>());
    pluginKit->install(std::unique_ptr<kit::Share>());
    pluginKit->install(std::unique_ptr<kit::Analytics>());
}

}  // namespace testsupport
