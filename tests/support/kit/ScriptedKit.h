#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/kit/Analytics.h"
#include "platform/kit/GamesAccount.h"
#include "platform/kit/MainThread.h"
#include "platform/kit/Share.h"
#include "platform/kit/SocialNetwork.h"

// A plug-in kit whose answers and delays a test sets, and which records what
// it was asked. Replies arrive on the main thread: with delay 0 at the next
// frame, otherwise after that many seconds of engine time (Director::advance).
namespace testsupport {

// Hands replies out later; pending ones are dropped with their owner.
class ScriptedReplies {
public:
    ScriptedReplies() = default;
    ~ScriptedReplies();
    ScriptedReplies(const ScriptedReplies&) = delete;
    ScriptedReplies& operator=(const ScriptedReplies&) = delete;
    void later(float delay, std::function<void()> reply);

private:
    kit::Lifeline lifeline_;
    unsigned serial_ = 0;
};

class ScriptedGamesAccount : public kit::GamesAccount {
public:
    struct Script {
        int signInStatus = kSignedIn;
        float signInDelay = 0.f;
        std::string playerId = "scripted-player";
        std::string name = "Scripted Player";
    };
    Script script;

    // What was asked.
    int signInCalls = 0;
    int signOutCalls = 0;
    int showAchievementsCalls = 0;
    std::vector<std::string> unlocked;

    // Starts signed in without a sign-in round.
    void setSignedIn(bool signedIn) { signedIn_ = signedIn; }

    void init(kit::GamesAccountListener* listener) override { listener_ = listener; }
    bool isSignedIn() const override { return signedIn_; }
    void signIn(bool interactive) override;
    void signOut() override;
    std::string getPlayerId() const override { return signedIn_ ? script.playerId : std::string(); }
    std::string getAccountField(const std::string& field) const override;
    void unlockAchievement(const std::string& name) override { unlocked.push_back(name); }
    void showAchievements() override { ++showAchievementsCalls; }

private:
    kit::GamesAccountListener* listener_ = nullptr;
    bool signedIn_ = false;
    ScriptedReplies replies_;
};

class ScriptedSocialNetwork : public kit::SocialNetwork {
public:
    struct Script {
        bool loginOk = true;
        std::string loginMessage;
        float loginDelay = 0.f;
        std::string accessToken = "scripted-token";
        kit::KitUser me{"scripted-user", "Scripted User"};
        bool sendUserInfo = true;  // after a successful login
        // Reply JSON by graph path; other paths get "{}".
        std::map<std::string, std::string> graphReplies;
        float graphDelay = 0.f;
        bool friendsOk = true;
        std::string friendsMessage;
        std::vector<kit::KitUser> friends;
        float friendsDelay = 0.f;
    };
    Script script;

    struct GraphRequest {
        std::string path, method, tag;
        Parameters parameters;
    };
    // What was asked.
    std::vector<std::vector<std::string>> logins;  // the permissions of each
    std::vector<GraphRequest> graphRequests;
    int fetchFriendsCalls = 0;
    int logoutCalls = 0;
    // Each of these is answered as done, at the next frame.
    std::vector<std::vector<std::string>> permissionRequests;
    std::vector<std::pair<kit::SocialPost, bool>> shares;  // with the dialog flag
    int invitableRequests = 0;
    std::vector<std::vector<std::string>> invites;
    std::vector<std::string> appInvites;

    void setLoggedIn(bool loggedIn) { token_ = loggedIn ? script.accessToken : std::string(); }

    void init(kit::SocialNetworkListener* listener) override { listener_ = listener; }
    bool isLoggedIn() const override { return !token_.empty(); }
    void login(const std::vector<std::string>& permissions) override;
    void logout() override;
    std::string getAccessToken() const override { return token_; }
    void graphRequest(const std::string& path, const std::string& method,
                      const Parameters& parameters, const std::string& tag) override;
    void fetchFriends() override;
    std::vector<kit::KitUser> getFriends() const override { return friends_; }
    void requestPermissions(const std::vector<std::string>& permissions) override;
    void share(const kit::SocialPost& post, bool dialog) override;
    void requestInvitableFriends() override;
    void inviteFriendsWithInviteIds(const std::vector<std::string>& ids, const std::string& title,
                                    const std::string& text) override;
    void inviteFriends(const std::string& appLink, const std::string& pictureAddress) override;

private:
    kit::SocialNetworkListener* listener_ = nullptr;
    std::string token_;
    std::vector<kit::KitUser> friends_;
    ScriptedReplies replies_;
};

class ScriptedShare : public kit::Share {
public:
    struct Script {
        bool ok = true;
        std::string message = "shared";
        float delay = 0.f;
    };
    Script script;
    std::vector<kit::ShareContent> shared;

    void share(const kit::ShareContent& content) override;

private:
    ScriptedReplies replies_;
};

class ScriptedAnalytics : public kit::Analytics {
public:
    std::vector<std::pair<std::string, Parameters>> events;
    std::vector<std::string> screens;

    void logEvent(const std::string& name, const Parameters& parameters) override {
        events.emplace_back(name, parameters);
    }
    void setScreenName(const std::string& name) override { screens.push_back(name); }
};

// Installs the four scripted parts into the plug-in kit for its lifetime;
// the desktop ones come back afterwards.
class ScriptedKit {
public:
    ScriptedKit();
    ~ScriptedKit();
    ScriptedKit(const ScriptedKit&) = delete;
    ScriptedKit& operator=(const ScriptedKit&) = delete;

    ScriptedGamesAccount& gamesAccount() { return *gamesAccount_; }
    ScriptedSocialNetwork& socialNetwork() { return *socialNetwork_; }
    ScriptedShare& share() { return *share_; }
    ScriptedAnalytics& analytics() { return *analytics_; }

private:
    ScriptedGamesAccount* gamesAccount_;
    ScriptedSocialNetwork* socialNetwork_;
    ScriptedShare* share_;
    ScriptedAnalytics* analytics_;
};

}  // namespace testsupport
