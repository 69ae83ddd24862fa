// The sign-in chain and the social-network sign-in against the local game
// server, with a scripted plug-in kit and no prompt pop-up (each failure
// then reports its code at once).
#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/Scheduler.h"
#include "tests/online/SignInFixture.h"

namespace {

class SignInTest : public onlinetest::SignInFixture {
protected:
    // Starts the chain and waits for its one result.
    std::optional<int> signIn(double seconds = 10.0) {
        startChain();
        waitFor([this] { return !results_.empty(); }, seconds);
        if (results_.empty()) return std::nullopt;
        return results_.front();
    }
};

TEST_F(SignInTest, NoInternetGivesFourAndAsksNobody) {
    host.connected = false;
    store()->setPlayerLoggedIn(true);
    EXPECT_EQ(signIn(), 4);
    EXPECT_FALSE(store()->isPlayerLogin());
    EXPECT_EQ(games().signInCalls, 0);
    EXPECT_TRUE(queries("user.login").empty());
}

TEST_F(SignInTest, FreshPlayerSignsInEverywhereAndStoresTheRecord) {
    games().script.playerId = "gp-77";
    games().script.name = "Games Name";
    EXPECT_EQ(signIn(), 1);
    EXPECT_EQ(games().signInCalls, 1);
    EXPECT_EQ(store()->getGoogleId(), "gp-77");
    EXPECT_EQ(store()->getPlayerName(), "Games Name");
    EXPECT_TRUE(store()->isPlayerLogin());
    ASSERT_NE(server()->userId, 0u);
    EXPECT_EQ(store()->getMyBuddyDetail()->userId, server()->userId);
    ASSERT_EQ(queries("user.login").size(), 1u);
}

TEST_F(SignInTest, SignedInGamesAccountWithStoredIdSkipsItsStep) {
    games().setSignedIn(true);
    store()->setGoogleId("scripted-player");
    store()->setFacebookLoggedIn(false);
    EXPECT_EQ(signIn(), 1);
    EXPECT_EQ(games().signInCalls, 0);
}

TEST_F(SignInTest, GamesAccountFailuresEndWithFive) {
    for (int status : {1001, 1002, 1003}) {
        SCOPED_TRACE(status);
        games().setSignedIn(false);
        games().script.signInStatus = status;
        int statusCalls = 0;
        login()->statusCallback = [&statusCalls](bool ok) {
            EXPECT_FALSE(ok);
            ++statusCalls;
        };
        EXPECT_EQ(signIn(), 5);
        EXPECT_EQ(statusCalls, status == 1001 ? 1 : 0);
        login()->statusCallback = nullptr;
    }
    EXPECT_TRUE(queries("user.login").empty());
}

TEST_F(SignInTest, UnknownStatusDoesNothing) {
    games().script.signInStatus = 999;
    EXPECT_EQ(signIn(1.0), std::nullopt);
    EXPECT_FALSE(store()->isPlayerLogin());
}

TEST_F(SignInTest, SignedInWithoutPlayerIdIsNotRecordedAsSignedIn) {
    games().script.playerId = "";
    EXPECT_EQ(signIn(), 5);
    EXPECT_FALSE(store()->isPlayerLogin());
}

TEST_F(SignInTest, GamesAccountTimeOutGivesFiveAndTheLateStatusIsIgnored) {
    games().script.signInDelay = 100.f;
    login()->initialLogin([this](int code) { results_.push_back(code); });
    settle(0.1);
    advance(30.5f);
    settle(0.1);
    ASSERT_EQ(results_, std::vector<int>{5});
    advance(80.f);
    settle(0.2);
    EXPECT_EQ(results_, std::vector<int>{5});
    EXPECT_TRUE(queries("user.login").empty());
}

TEST_F(SignInTest, ServerTimeOutGivesFiveAndTheLateReplyIsIgnored) {
    script(R"({"method":"user.login","delay":1500})");
    login()->initialLogin([this](int code) { results_.push_back(code); });
    waitFor([] { return engine::Director::getInstance()->getScheduler()->isScheduled(
                         VNLoginManager::kServerTimeoutKey, VNLoginManager::getInstance()); });
    advance(30.5f);
    settle(0.1);
    ASSERT_EQ(results_, std::vector<int>{5});
    settle(2.0);
    EXPECT_EQ(results_, std::vector<int>{5});
}

TEST_F(SignInTest, SecondCallWhileRunningDoesNotDoubleTheWork) {
    games().script.signInDelay = 0.5f;
    std::vector<int> first;
    login()->initialLogin([&first](int code) { first.push_back(code); });
    login()->initialLogin([this](int code) { results_.push_back(code); });
    for (int i = 0; i < 100 && results_.empty(); ++i) {
        advance(0.1f);
        settle(0.05);
    }
    EXPECT_EQ(results_, std::vector<int>{1});
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(games().signInCalls, 1);
    EXPECT_EQ(queries("user.login").size(), 1u);
}

TEST_F(SignInTest, DeleteAllCallbacksCutsTheChainAndItsTimers) {
    games().script.signInDelay = 100.f;
    login()->initialLogin([this](int code) { results_.push_back(code); });
    settle(0.1);
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    EXPECT_TRUE(scheduler->isScheduled(VNLoginManager::kNativeTimeoutKey, login()));
    login()->deleteAllCallbacks();
    EXPECT_FALSE(scheduler->isScheduled(VNLoginManager::kNativeTimeoutKey, login()));
    advance(120.f);
    settle(0.3);
    EXPECT_TRUE(results_.empty());
    EXPECT_FALSE(login()->isSigningIn());
}

TEST_F(SignInTest, SocialAccountMovedElsewhereLogsOutWithoutResettingTheProfile) {
    games().setSignedIn(true);
    store()->setGoogleId("scripted-player");
    store()->setFacebookLoggedIn(true);
    store()->setPlayerName("Keeper");
    EXPECT_EQ(signIn(), 6);
    EXPECT_FALSE(store()->isFacbookLogin());
    const auto updates = queries("user.update");
    ASSERT_FALSE(updates.empty());
    bool reset = false;
    for (const auto& q : updates) {
        if (q.find("profile_category=2") == std::string::npos) continue;
        reset = true;
        EXPECT_EQ(q.find("last_notification_id"), std::string::npos) << q;
        EXPECT_EQ(q.find("coin="), std::string::npos) << q;
    }
    EXPECT_TRUE(reset);
}

class SocialSignInTest : public SignInTest {
protected:
    void SetUp() override {
        SignInTest::SetUp();
        useSocialPlayer();
    }
    std::optional<bool> linkSocial(double seconds = 10.0) {
        std::optional<bool> outcome;
        login()->facebookLogin([&outcome](bool ok) { outcome = ok; });
        waitFor([&outcome] { return outcome.has_value(); }, seconds);
        return outcome;
    }
};

TEST_F(SocialSignInTest, LinksFetchesProfileAndFriends) {
    EXPECT_EQ(linkSocial(), true);
    EXPECT_TRUE(store()->isFacbookLogin());
    EXPECT_EQ(store()->getFacebookPlayerId(), "4242");
    EXPECT_EQ(store()->getPlayerName(), "Social Name");
    EXPECT_EQ(store()->getFacebookAccessToken(), social().script.accessToken);
    ASSERT_EQ(social().logins.size(), 1u);
    EXPECT_EQ(social().logins[0], (std::vector<std::string>{"user_friends", "public_profile"}));
    ASSERT_EQ(queries("user.linkAccount").size(), 1u);
    EXPECT_TRUE(VNFacebookManager::sharedManager()->isUpdatingOnlineStatus());
}

TEST_F(SocialSignInTest, ProfileReplyWithoutIdFailsAndKeepsTheStoredProfile) {
    store()->setFacebookPlayerId("111");
    store()->setPlayerName("Chosen");
    social().script.graphReplies["me"] = R"({"error":{"message":"bad"}})";
    social().script.sendUserInfo = false;
    EXPECT_EQ(linkSocial(), false);
    EXPECT_EQ(store()->getFacebookPlayerId(), "111");
    EXPECT_EQ(store()->getPlayerName(), "Chosen");
    EXPECT_TRUE(queries("user.linkAccount").empty());
}

TEST_F(SocialSignInTest, LoginRefusedFails) {
    social().script.loginOk = false;
    EXPECT_EQ(linkSocial(), false);
    EXPECT_TRUE(social().graphRequests.empty());
}

TEST_F(SocialSignInTest, LoginTimeOutWithoutPopupFailsAndTheLateLoginIsIgnored) {
    social().script.loginDelay = 100.f;
    std::vector<bool> outcomes;
    login()->facebookLogin([&outcomes](bool ok) { outcomes.push_back(ok); });
    settle(0.1);
    advance(30.5f);
    settle(0.1);
    ASSERT_EQ(outcomes, std::vector<bool>{false});
    advance(80.f);
    settle(0.2);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(social().graphRequests.empty());
}

TEST_F(SocialSignInTest, AccountInUseMovesToThisDeviceWithoutPopup) {
    ASSERT_NO_FATAL_FAILURE(accountHeldElsewhere());

    EXPECT_EQ(linkSocial(), true);
    const auto links = queries("user.linkAccount");
    ASSERT_EQ(links.size(), 3u);
    EXPECT_NE(links[2].find("force_link=1"), std::string::npos);
    EXPECT_TRUE(store()->isFacbookLogin());
}

TEST_F(SocialSignInTest, FailedFriendFetchAfterLinkingFails) {
    social().script.friendsOk = false;
    EXPECT_EQ(linkSocial(), false);
    EXPECT_TRUE(store()->isFacbookLogin());
    EXPECT_FALSE(VNFacebookManager::sharedManager()->isUpdatingOnlineStatus());
}

TEST_F(SocialSignInTest, LogoutSendsTheOwnPictureAndTheGender) {
    social().setLoggedIn(true);
    store()->setFacebookLoggedIn(true);
    VNFacebookManager::sharedManager()->logout();
    settle(0.5);
    EXPECT_FALSE(store()->isFacbookLogin());
    EXPECT_EQ(social().logoutCalls, 1);
    const auto updates = queries("user.update");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_NE(updates[0].find("profile_category=2"), std::string::npos) << updates[0];
    EXPECT_NE(updates[0].find("gender=1"), std::string::npos) << updates[0];
    EXPECT_EQ(store()->getPlayerProfilePicPreference(), 1);
}

TEST_F(SignInTest, AchievementsByTheirNames) {
    for (int id = 0; id <= 6; ++id) login()->unlockAchievement(id);
    EXPECT_EQ(games().unlocked, (std::vector<std::string>{"First Steps", "High Five", "The social person",
                                                         "Way to victory", "Donkey King"}));
}

TEST_F(SignInTest, LogoutOfTheGamesAccount) {
    store()->setPlayerLoggedIn(true);
    std::vector<bool> calls;
    login()->nativeLogout([&calls](bool ok) { calls.push_back(ok); });
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_EQ(games().signOutCalls, 1);
    EXPECT_FALSE(store()->isPlayerLogin());
    EXPECT_EQ(store()->getGoogleId(), "NOT_SET");
}

}  // namespace
