/*
 * Checks the scripted kit, which stands in for the desktop one inside PluginKit and answers from
 * script fields that a test sets. Delays run in engine time, so advance() takes the place of real
 * waiting, and a reply without a delay needs one frame. The cases call through PluginKit's
 * interfaces and then read what the scripted objects recorded.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/Director.h"
#include "platform/kit/DesktopGamesAccount.h"
#include "platform/kit/PluginKit.h"
#include "tests/platform/kit/KitFixture.h"
#include "tests/platform/kit/RecordingListeners.h"
#include "tests/support/kit/ScriptedKit.h"

namespace {

using ScriptedKitTest = KitFixture;

void advance(float seconds) { engine::Director::getInstance()->advance(seconds); }

TEST_F(ScriptedKitTest, TakesThePlaceOfTheDesktopKitWhileItLives) {
    {
        testsupport::ScriptedKit scripted;
        // Comparing addresses proves that callers get the very object whose script a test edits.
        EXPECT_EQ(kit::PluginKit::getInstance()->gamesAccount(), &scripted.gamesAccount());
        EXPECT_EQ(kit::PluginKit::getInstance()->analytics(), &scripted.analytics());
    }
    // Leaving the block destroyed the scripted kit, and that alone must bring the desktop part
    // back.
    EXPECT_NE(dynamic_cast<kit::DesktopGamesAccount*>(kit::PluginKit::getInstance()->gamesAccount()), nullptr);
}

// The sign-in answer is the scripted status, after the scripted delay of
// engine time.
TEST_F(ScriptedKitTest, SignInAnswersWithTheScriptedStatusAfterTheDelay) {
    testsupport::ScriptedKit scripted;
    RecordingListener listener;
    kit::GamesAccount* account = kit::PluginKit::getInstance()->gamesAccount();
    account->init(&listener);
    scripted.gamesAccount().script.signInStatus = kit::GamesAccount::kSignInCancelled;
    scripted.gamesAccount().script.signInDelay = 2.0f;

    account->signIn(true);
    // 1.9 of the 2.0 seconds pass without an answer; the next 0.2 make 2.1. Staying clear of
    // exactly 2.0 keeps float rounding out of the result.
    advance(1.9f);
    EXPECT_TRUE(listener.heard.empty());
    advance(0.2f);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"status 1002"});
    EXPECT_FALSE(account->isSignedIn());

    // Back to the default script, a successful sign-in without delay, so a single frame is enough.
    scripted.gamesAccount().script = {};
    account->signIn(true);
    nextFrame();
    EXPECT_EQ(listener.heard.back(), "status 1000");
    EXPECT_TRUE(account->isSignedIn());
    EXPECT_EQ(account->getPlayerId(), "scripted-player");
    EXPECT_EQ(account->getAccountField("name"), "Scripted Player");
    account->unlockAchievement("first_win");
    EXPECT_EQ(scripted.gamesAccount().unlocked, std::vector<std::string>{"first_win"});
    // The cancelled attempt counts as well as the successful one.
    EXPECT_EQ(scripted.gamesAccount().signInCalls, 2);
}

TEST_F(ScriptedKitTest, SocialNetworkFollowsItsScript) {
    testsupport::ScriptedKit scripted;
    RecordingListener listener;
    kit::SocialNetwork* network = kit::PluginKit::getInstance()->socialNetwork();
    network->init(&listener);
    // A reference, so the changes further down reach the live object and not a copy.
    auto& script = scripted.socialNetwork().script;
    script.friends = {{"f-1", "Bo"}};
    script.graphReplies["me"] = R"({"id":"scripted-user"})";
    script.loginDelay = 0.5f;

    network->login({"user_friends", "public_profile"});
    // 0.6 seconds covers the 0.5 of the login delay, and the user's notice comes along with the
    // login's.
    advance(0.6f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"login ok", "user scripted-user Scripted User"}));
    EXPECT_EQ(network->getAccessToken(), "scripted-token");
    network->graphRequest("me", "GET", {{"fields", "id"}}, "tag-me");
    // No reply is scripted for "other", so it is answered with an empty object and not with a
    // failure.
    network->graphRequest("other", "GET", {}, "tag-other");
    network->fetchFriends();
    nextFrame();
    // Indexes 2 to 4 follow the two login notices; the three replies come in the order of the
    // calls.
    EXPECT_EQ(listener.heard[2], R"(graph tag-me {"id":"scripted-user"})");
    EXPECT_EQ(listener.heard[3], "graph tag-other {}");
    EXPECT_EQ(listener.heard[4], "friends ok");
    ASSERT_EQ(network->getFriends().size(), 1u);
    EXPECT_EQ(scripted.socialNetwork().graphRequests[0].parameters.at("fields"), "id");
    EXPECT_EQ(scripted.socialNetwork().logins[0], (std::vector<std::string>{"user_friends", "public_profile"}));

    script.loginOk = false;
    script.loginMessage = "cancelled";
    script.loginDelay = 0.f;
    network->logout();
    network->login({});
    nextFrame();
    EXPECT_EQ(listener.heard.back(), "login failed: cancelled");
    EXPECT_FALSE(network->isLoggedIn());
}

TEST_F(ScriptedKitTest, ShareAndAnalyticsAreRecorded) {
    testsupport::ScriptedKit scripted;
    RecordingListener listener;
    kit::PluginKit* pluginKit = kit::PluginKit::getInstance();
    pluginKit->share()->setListener(&listener);
    // The values are the outcome, its message and the delay in seconds.
    scripted.share().script = {false, "no app to share with", 0.f};
    pluginKit->share()->share({"text", "title", "", "link"});
    nextFrame();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"share failed: no app to share with"});
    EXPECT_EQ(scripted.share().shared.at(0).link, "link");

    pluginKit->analytics()->logEvent("app_open", {{"build", "00.03.85"}});
    pluginKit->analytics()->setScreenName("MainMenu");
    // Still one event after setScreenName: screen names go to a list of their own, whereas the
    // desktop analytics writes both to one file.
    ASSERT_EQ(scripted.analytics().events.size(), 1u);
    EXPECT_EQ(scripted.analytics().events[0].second.at("build"), "00.03.85");
    EXPECT_EQ(scripted.analytics().screens, std::vector<std::string>{"MainMenu"});
}

// Replies still pending when the scripted kit goes are dropped, never
// delivered to a listener of a later test.
TEST_F(ScriptedKitTest, PendingRepliesGoWithTheKit) {
    // Declared outside the block so that it outlives the kit and could record a reply that came
    // too late.
    RecordingListener listener;
    {
        testsupport::ScriptedKit scripted;
        kit::GamesAccount* account = kit::PluginKit::getInstance()->gamesAccount();
        account->init(&listener);
        scripted.gamesAccount().script.signInDelay = 1.0f;
        account->signIn(true);
        // The second sign-in has no delay but is pending too, since no frame runs before the block
        // ends.
        scripted.gamesAccount().script.signInDelay = 0.f;
        account->signIn(true);
    }
    // Goes past both due times, 0 and 1.0 seconds, so neither reply can merely be waiting still.
    advance(2.0f);
    EXPECT_TRUE(listener.heard.empty());
}

}  // namespace
