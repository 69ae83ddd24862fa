#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/UserDefaultManager.h"
#include "online/VNFacebookManager.h"
#include "online/VNLoginManager.h"
#include "platform/engine/Director.h"
#include "tests/online/OnlineFixture.h"
#include "tests/support/kit/ScriptedKit.h"

namespace onlinetest {

// The sign-in chain against the local game server with the scripted plug-in
// kit: no callbacks left from an earlier test, no friends known.
class SignInFixture : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        login()->deleteAllCallbacks();
        kit_ = std::make_unique<testsupport::ScriptedKit>();
        VNFacebookManager::sharedManager()->friendList.clear();
    }
    void TearDown() override {
        login()->deleteAllCallbacks();
        VNFacebookManager::sharedManager()->stopUpdateOnlineStatus();
        kit_.reset();
        OnlineTest::TearDown();
    }
    static VNLoginManager* login() { return VNLoginManager::getInstance(); }
    static UserDefaultManager* store() { return UserDefaultManager::getInstance(); }
    testsupport::ScriptedGamesAccount& games() { return kit_->gamesAccount(); }
    testsupport::ScriptedSocialNetwork& social() { return kit_->socialNetwork(); }
    static void advance(float seconds) { engine::Director::getInstance()->advance(seconds); }
    // Starts the chain; its results go to results_.
    void startChain() {
        results_.clear();
        login()->initialLogin([this](int code) { results_.push_back(code); });
    }

    // The client signed in as a new player "Me", whose social account
    // answers as id 4242, "Social Name".
    void useSocialPlayer() {
        addPlayer(R"({"name":"Me"})");
        social().script.graphReplies["me"] = R"({"id":"4242","name":"Social Name"})";
        social().script.accessToken = "token-" + std::to_string(server()->userId);
    }
    // Another player holds the social account; the client stays signed in
    // as itself.
    void accountHeldElsewhere() {
        const Player me{server()->userId, server()->accessToken, ""};
        addPlayer(R"({"name":"Other"})");
        bool linked = false;
        server()->linkFacebookId(social().script.accessToken, 0, nullptr, [&linked] { linked = true; });
        ASSERT_TRUE(waitFor([&linked] { return linked; }));
        server()->userId = me.userId;
        server()->accessToken = me.accessToken;
    }

    std::unique_ptr<testsupport::ScriptedKit> kit_;
    std::vector<int> results_;
};

}  // namespace onlinetest
