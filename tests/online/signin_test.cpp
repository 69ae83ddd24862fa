// The sign-in chain and the social-network sign-in against the local game
// server, with a scripted plug-in kit and no prompt pop-up (each failure
// then reports its code at once).
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "core/BuddyDetail.h"
#include "core/CoreTypes.h"
#include "core/VNSoundManager.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerCustom.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/SimpleAudioEngine.h"
#include "tests/online/SignInFixture.h"

namespace {

// Each test scripts the kit and the server's replies, starts a sign-in on the shared login
// manager, then compares the reported codes, the stored player state and the requests the server
// received. Two kinds of waiting are combined: settle and waitFor let real replies arrive, while
// advance jumps over scripted delays and time-outs that would take far too long to sit through.
// The managers are singletons, so state outlives a test, and the loops put back what each round
// changed. The social and friend-list fixtures further down extend this one with their own
// starting state.
class SignInTest : public onlinetest::SignInFixture {
protected:
    // Starts the chain and waits for its one result.
    std::optional<int> signIn(double seconds = 10.0) {
        startChain();
        waitFor([this] { return !results_.empty(); }, seconds);
        // An empty optional means that no code came in time, which is itself an expected outcome
        // in one test. Only the first code is returned, so tests that must rule out a second
        // report compare the whole of results_ instead.
        if (results_.empty()) return std::nullopt;
        return results_.front();
    }
};

TEST_F(SignInTest, NoInternetGivesFourAndAsksNobody) {
    host.connected = false;
    // Stored as signed in beforehand, so that the false read after the chain shows that the chain
    // cleared the flag.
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
    // Checked first because two zeros would make the comparison below pass with nothing stored.
    ASSERT_NE(server()->userId, 0u);
    EXPECT_EQ(store()->getMyBuddyDetail()->userId, server()->userId);
    ASSERT_EQ(queries("user.login").size(), 1u);
}

TEST_F(SignInTest, SignedInGamesAccountWithStoredIdSkipsItsStep) {
    // Both halves are needed for the skip: the kit's account is signed in, and its id is already
    // stored. The server step still follows, hence the result 1.
    games().setSignedIn(true);
    store()->setGoogleId("scripted-player");
    // With this flag true the same arrangement ends with 6 instead, as the test of the moved
    // social account shows.
    store()->setFacebookLoggedIn(false);
    EXPECT_EQ(signIn(), 1);
    EXPECT_EQ(games().signInCalls, 0);
}

TEST_F(SignInTest, GamesAccountFailuresEndWithFive) {
    for (int status : {1001, 1002, 1003}) {
        SCOPED_TRACE(status);
        // Signed out again in each round, so that the kit is really asked and the scripted status
        // takes effect.
        games().setSignedIn(false);
        games().script.signInStatus = status;
        int statusCalls = 0;
        login()->statusCallback = [&statusCalls](bool ok) {
            EXPECT_FALSE(ok);
            ++statusCalls;
        };
        EXPECT_EQ(signIn(), 5);
        // All three statuses end the chain with 5, but they differ here: 1001 also calls
        // statusCallback once with false, while 1002 and 1003 leave it alone.
        EXPECT_EQ(statusCalls, status == 1001 ? 1 : 0);
        // The callback holds a reference to this round's statusCalls, so it must be gone before
        // that variable is.
        login()->statusCallback = nullptr;
    }
    EXPECT_TRUE(queries("user.login").empty());
}

TEST_F(SignInTest, UnknownStatusDoesNothing) {
    games().script.signInStatus = 999;
    // The wait is cut to one second because the expected outcome is silence, and silence uses up
    // the whole wait.
    EXPECT_EQ(signIn(1.0), std::nullopt);
    EXPECT_FALSE(store()->isPlayerLogin());
}

TEST_F(SignInTest, SignedInWithoutPlayerIdIsNotRecordedAsSignedIn) {
    // The kit's sign-in goes through but brings an empty id. The chain treats that like a failed
    // sign-in and ends with 5.
    games().script.playerId = "";
    EXPECT_EQ(signIn(), 5);
    EXPECT_FALSE(store()->isPlayerLogin());
}

TEST_F(SignInTest, GamesAccountTimeOutGivesFiveAndTheLateStatusIsIgnored) {
    games().script.signInDelay = 100.f;
    // Started directly, not through signIn, because the test has to step the time itself between
    // the time-out and the late status.
    login()->initialLogin([this](int code) { results_.push_back(code); });
    settle(0.1);
    // Just enough to run out the time-out, while the kit's answer is still about 70 seconds away.
    advance(30.5f);
    settle(0.1);
    ASSERT_EQ(results_, std::vector<int>{5});
    // 30.5 and 80 make 110.5 seconds, past the scripted 100, so the kit's status has now arrived.
    // A chain that still listened would add a second code or ask the server.
    advance(80.f);
    settle(0.2);
    EXPECT_EQ(results_, std::vector<int>{5});
    EXPECT_TRUE(queries("user.login").empty());
}

TEST_F(SignInTest, ServerTimeOutGivesFiveAndTheLateReplyIsIgnored) {
    script(R"({"method":"user.login","delay":1500})");
    login()->initialLogin([this](int code) { results_.push_back(code); });
    // The server's timer exists only once the chain has reached that step. Advancing earlier would
    // spend the 30.5 seconds before the timer started, and the time-out would not fall due.
    waitFor([] { return engine::Director::getInstance()->getScheduler()->isScheduled(
                         VNLoginManager::kServerTimeoutKey, VNLoginManager::getInstance()); });
    advance(30.5f);
    settle(0.1);
    ASSERT_EQ(results_, std::vector<int>{5});
    // Long enough in real time for the delayed reply to come in, since advance does not hurry the
    // server.
    settle(2.0);
    EXPECT_EQ(results_, std::vector<int>{5});
}

TEST_F(SignInTest, SecondCallWhileRunningDoesNotDoubleTheWork) {
    // Keeps the first call waiting at the kit when the second one arrives.
    games().script.signInDelay = 0.5f;
    std::vector<int> first;
    login()->initialLogin([&first](int code) { first.push_back(code); });
    login()->initialLogin([this](int code) { results_.push_back(code); });
    // Engine time and real time are stepped in turn, because the chain needs both: the kit's delay
    // is over after about five steps of 0.1, and the server's reply then needs the settles. The
    // bound of 100 rounds ends the loop if no result comes.
    for (int i = 0; i < 100 && results_.empty(); ++i) {
        advance(0.1f);
        settle(0.05);
    }
    EXPECT_EQ(results_, std::vector<int>{1});
    // The second call replaces the first one's callback, so the earlier caller hears nothing,
    // while the kit and the server are still asked once each.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(games().signInCalls, 1);
    EXPECT_EQ(queries("user.login").size(), 1u);
}

TEST_F(SignInTest, DeleteAllCallbacksCutsTheChainAndItsTimers) {
    games().script.signInDelay = 100.f;
    login()->initialLogin([this](int code) { results_.push_back(code); });
    settle(0.1);
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    // Shows that the timer was there at all, without which finding none after the cut would prove
    // nothing.
    EXPECT_TRUE(scheduler->isScheduled(VNLoginManager::kNativeTimeoutKey, login()));
    login()->deleteAllCallbacks();
    EXPECT_FALSE(scheduler->isScheduled(VNLoginManager::kNativeTimeoutKey, login()));
    // Goes past both the time-out and the kit's answer at 100 seconds, the two events that could
    // still have produced a code.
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
    // Records that at least one matching update was seen. The checks inside the loop would also
    // pass if there were none.
    bool reset = false;
    for (const auto& q : updates) {
        // Other updates may be sent on the way and are passed over. Those of category 2 must leave
        // out the notification id and the coins, so that the server's values for them are not
        // overwritten.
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
        // Runs after the base set-up, on top of the state that it prepares.
        useSocialPlayer();
    }
    std::optional<bool> linkSocial(double seconds = 10.0) {
        // Keeps "no answer" apart from "answered false", so a test that expects false does not
        // pass when the callback never came.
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
    // The order counts as well, since the whole list is compared.
    EXPECT_EQ(social().logins[0], (std::vector<std::string>{"user_friends", "public_profile"}));
    ASSERT_EQ(queries("user.linkAccount").size(), 1u);
    // The online-status updates start at the end of a complete sign-in. When the friend fetch
    // fails they stay off, as a later test checks.
    EXPECT_TRUE(VNFacebookManager::sharedManager()->isUpdatingOnlineStatus());
}

TEST_F(SocialSignInTest, ProfileReplyWithoutIdFailsAndKeepsTheStoredProfile) {
    // Known values are stored first, so that a half-applied profile would show as a change.
    store()->setFacebookPlayerId("111");
    store()->setPlayerName("Chosen");
    // Valid JSON but without an id, so it is the missing field and not a parse error that has to
    // end the sign-in, before any link request is sent.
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
    // The chain stops at the login: the profile is not asked for.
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
    // The time now stands past the 100 seconds of the scripted login. Its late success must
    // neither report a second outcome nor start the profile request.
    advance(80.f);
    settle(0.2);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(social().graphRequests.empty());
}

TEST_F(SocialSignInTest, AccountInUseMovesToThisDeviceWithoutPopup) {
    // The macro is needed because a failed ASSERT inside the helper only leaves the helper, and
    // the test would go on without its arrangement.
    ASSERT_NO_FATAL_FAILURE(accountHeldElsewhere());

    EXPECT_EQ(linkSocial(), true);
    const auto links = queries("user.linkAccount");
    ASSERT_EQ(links.size(), 3u);
    // The forced link has to be the last of the three requests recorded by then, hence index 2.
    EXPECT_NE(links[2].find("force_link=1"), std::string::npos);
    EXPECT_TRUE(store()->isFacbookLogin());
}

TEST_F(SocialSignInTest, FailedFriendFetchAfterLinkingFails) {
    social().script.friendsOk = false;
    EXPECT_EQ(linkSocial(), false);
    // The link itself went through and stays stored. The false outcome speaks for the whole chain,
    // which includes the friends.
    EXPECT_TRUE(store()->isFacbookLogin());
    EXPECT_FALSE(VNFacebookManager::sharedManager()->isUpdatingOnlineStatus());
}

// A step whose answer never comes gives up after its time-out, the chain
// reports false once, and the next sign-in runs in full instead of finding
// the last one still "running".
TEST_F(SocialSignInTest, AStepThatNeverAnswersFailsOnceAndTheNextSignInRuns) {
    // Each case silences a different step. What arrange changes for good, such as the host or the
    // friends' delay, restore has to put back before the second sign-in.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> restore;
    };
    // Enough where only a server reply is scripted: such a reply is used up by the request it
    // answers, so the second sign-in gets the server's own.
    const auto nothing = [] {};
    const Case cases[] = {
        {"link reply unreadable", [this] { script(R"({"method":"user.linkAccount","body":"not json"})"); }, nothing},
        {"link reply with another code", [this] { script(R"({"method":"user.linkAccount","code":17})"); },
         nothing},
        {"forced link answered 228",
         [this] {
             // The two scripted replies serve the link requests in turn: the plain link is left to
             // the server, and the forced one then meets 228 again.
             ASSERT_NO_FATAL_FAILURE(accountHeldElsewhere());
             script(R"({"method":"user.linkAccount"})");  // the first link: 228, as the server says
             script(R"({"method":"user.linkAccount","code":228})");
         },
         nothing},
        {"no game server host", [] { server()->configure("", testServer().port(), "60718"); },
         [] { server()->configure("127.0.0.1", testServer().port(), "60718"); }},
        {"friend fetch never answered", [this] { social().script.friendsDelay = 1000.f; },
         [this] { social().script.friendsDelay = 0.f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The kit's login and the stored flag are both cleared, so that each round goes through
        // the login step again.
        social().setLoggedIn(false);
        store()->setFacebookLoggedIn(false);
        c.arrange();
        std::vector<bool> outcomes;
        login()->facebookLogin([&outcomes](bool ok) { outcomes.push_back(ok); });
        settle(0.5);
        // Still silent here: a bad reply does not end the chain by itself, the step's time-out
        // does.
        EXPECT_TRUE(outcomes.empty());
        advance(30.5f);
        settle(0.1);
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        // If this stayed true, the next call would only take over the outcome of the dead attempt
        // instead of starting its own.
        EXPECT_FALSE(login()->isLinking());
        c.restore();
        EXPECT_EQ(linkSocial(), true);
        settle(0.3);  // nothing of the first attempt is reported again
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        // Drops what is left of this round before the server is reset and the local outcomes goes
        // out of scope.
        login()->deleteAllCallbacks();
        control("reset", "{}");
        addPlayer(R"({"name":"Me"})");
        // The token follows the new player's id, so a player with id 7 gets "token-7".
        social().script.accessToken = "token-" + std::to_string(server()->userId);
    }
}

TEST_F(SocialSignInTest, ASecondCallWhileOneRunsTakesOverItsOutcome) {
    // Holds the first sign-in at the kit's login, so that the call made by linkSocial finds it
    // running.
    social().script.loginDelay = 1.0f;
    std::vector<bool> first;
    login()->facebookLogin([&first](bool ok) { first.push_back(ok); });
    EXPECT_EQ(linkSocial(), true);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(social().logins.size(), 1u);
    EXPECT_EQ(queries("user.linkAccount").size(), 1u);
    // Together with the two counts above, this shows that one chain ran, not two with one of them
    // muted.
    EXPECT_EQ(social().fetchFriendsCalls, 1);
}

TEST_F(SocialSignInTest, TheSoundIsOffOnlyWhileTheKitLogsIn) {
    // The menu's track, as a file the engine finds.
    std::ofstream(work.file("Vornel_Dashboard.mp3")) << "music";
    engine::FileUtils::getInstance()->addSearchPath(work.path(), true);
    auto* audio = engine::SimpleAudioEngine::getInstance();
    // Goes to the menu's tag by way of another one, so it is a real change of tag whatever an
    // earlier test left in the singleton.
    VNSoundManager::getInstance()->setCurrentBGMtag(BGMtagGamePlay, false);
    VNSoundManager::getInstance()->setCurrentBGMtag(BGMtagMainMenu, false);
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    social().script.loginDelay = 1.0f;
    std::vector<bool> calls;
    VNFacebookManager::sharedManager()->loginToFaceBook([&calls](bool ok) { calls.push_back(ok); });
    // Read before any time is stepped: the music stops within the call itself, not when the kit
    // answers.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    advance(1.5f);
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Logged in already: true at once, the music untouched.
    VNFacebookManager::sharedManager()->loginToFaceBook([&calls](bool ok) { calls.push_back(ok); });
    // No time is stepped before this check either, so the second true has come from within the
    // call.
    EXPECT_EQ(calls, (std::vector<bool>{true, true}));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(social().logins.size(), 1u);
}

TEST_F(SocialSignInTest, TheProfileReplyUpdatesTheServerOnlyForANewName) {
    struct Case {
        const char* stored;
        bool updated;
    };
    for (const Case& c : {Case{"Social Name", false}, Case{"Chosen", true}}) {
        SCOPED_TRACE(c.stored);
        // Clears the server's record, so that the second round does not count requests of the
        // first.
        control("reset", "{}");
        addPlayer(R"({"name":"Me"})");
        store()->setPlayerName(c.stored);
        int events = 0;
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        auto* listener = dispatcher->addCustomEventListener(VNFacebookManager::kNameUpdatedEvent,
                                                            [&events](engine::EventCustom*) { ++events; });
        std::vector<bool> calls;
        VNFacebookManager::sharedManager()->getPlayerFacebookDetails([&calls](bool ok) { calls.push_back(ok); });
        waitFor([&calls] { return !calls.empty(); });
        // An update could still be on its way when the callback comes. Counting at once might miss
        // it and let the "no update" case pass wrongly.
        settle(0.5);
        // The listener refers to this round's events counter and has to go before the round ends.
        dispatcher->removeEventListener(listener);
        EXPECT_EQ(calls, std::vector<bool>{true});
        // The event is sent in both cases, even when the name was the same and the server is not
        // told.
        EXPECT_EQ(events, 1);
        EXPECT_EQ(store()->getPlayerName(), "Social Name");
        const auto updates = queries("user.update");
        ASSERT_EQ(updates.size(), c.updated ? 1u : 0u);
        if (c.updated) {
            // Compared in full, so an extra field would fail too. The space travels as %20, and
            // the category is 1, where a logout sends 2.
            EXPECT_EQ(afterPrefix(updates[0]), "&methodName=user.update&name=Social%20Name&profile_category=1");
        }
    }
}

TEST_F(SocialSignInTest, LogoutSendsTheOwnPictureAndTheGender) {
    social().setLoggedIn(true);
    store()->setFacebookLoggedIn(true);
    VNFacebookManager::sharedManager()->logout();
    settle(0.5);
    EXPECT_FALSE(store()->isFacbookLogin());
    EXPECT_EQ(social().logoutCalls, 1);
    const auto updates = queries("user.update");
    // Stops the test before updates[0] is read from an empty list.
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_NE(updates[0].find("profile_category=2"), std::string::npos) << updates[0];
    EXPECT_NE(updates[0].find("gender=1"), std::string::npos) << updates[0];
    EXPECT_EQ(store()->getPlayerProfilePicPreference(), 1);
}

// The friend list's refresh against the local server, the kit's friends
// scripted.
class FriendRefreshTest : public SignInTest {
protected:
    void SetUp() override {
        SignInTest::SetUp();
        // The manager outlives each test, so its lists, its id string and its first-refresh flag
        // are put back by hand. The flag decides whether favourites are moved to the front.
        facebook()->fetchedFriends.clear();
        facebook()->friendIdList.clear();
        facebook()->firstRefreshDone = false;
        facebook()->installServerLinks();
        addPlayer(R"({"name":"Me"})");
        // Signed in to the server: its friend-list replies are taken.
        server()->requestStatus[ServerRequestTypeSignIn] = ServerRequestStatusRunning;
        social().setLoggedIn(true);
    }
    static VNFacebookManager* facebook() { return VNFacebookManager::sharedManager(); }
    // A friend who plays: the server's player with that social id.
    std::uint64_t plays(const std::string& socialId, const std::string& name) {
        // The JSON is put together by plain concatenation, so neither argument may contain a quote
        // or a backslash.
        return addPlayer(R"({"name":")" + name + R"(","facebook_id":")" + socialId + R"("})", false).userId;
    }
    void fetch(std::vector<kit::KitUser> friends) {
        social().script.friends = std::move(friends);
        std::vector<bool> calls;
        facebook()->fetchFaceBookFriends([&calls](bool ok) { calls.push_back(ok); });
        // A failed ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(waitFor([&calls] { return !calls.empty(); }));
        EXPECT_EQ(calls, std::vector<bool>{true});
    }
    // Runs one refresh and waits for its reply.
    void refresh() {
        // Counted beforehand, so that the wait ends with this refresh's request and not with an
        // earlier one.
        const std::size_t before = queries("buddyRoom.getUserList").size();
        facebook()->refreshFriendList();
        waitFor([this, before] { return queries("buddyRoom.getUserList").size() > before; });
        // The server records a request before its reply has been handled here. This pause lets the
        // list be rebuilt.
        settle(0.3);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& record : facebook()->friendList) out.push_back(record->name);
        return out;
    }
};

TEST_F(FriendRefreshTest, FavouritesLeadOnlyAfterTheFirstRefreshAndAnEmptyFetchKeepsTheList) {
    // A 17-digit id does not fit a double: the refresh must still find it.
    const std::string longId = "12345678901234567";
    const std::uint64_t ann = plays(longId, "Ann");
    plays("200", "Ben");
    const std::uint64_t cat = plays("300", "Cat");
    // The favourite is stored under the server's user id, not the social id, despite the method's
    // name.
    store()->setFavoriteStateForFacbookId(cat, true);
    int events = 0;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* listener = dispatcher->addCustomEventListener(VNFacebookManager::kFriendsUpdatedEvent,
                                                        [&events](engine::EventCustom*) { ++events; });
    // The fetch refreshes once itself; Dan does not play.
    fetch({{longId, "Ann"}, {"200", "Ben"}, {"400", "Dan"}, {"300", "Cat"}});
    // Holds the fetched ids in the kit's order, Dan's included. Only friends known to the server
    // become records, so four ids lead to three entries.
    EXPECT_EQ(facebook()->friendIdList, longId + ",200,400,300");
    ASSERT_TRUE(waitFor([] { return facebook()->friendList.size() == 3u; }));
    settle(0.3);
    EXPECT_EQ(names()[0], "Cat");
    ASSERT_NE(facebook()->getBuddyDetailByUserId(ann), nullptr);
    // Between 2^53 and 2^54 a double holds only even integers, so this odd id would come back as
    // 12345678901234568.
    EXPECT_EQ(facebook()->getBuddyDetailByUserId(ann)->facebookId, 12345678901234567ull);
    EXPECT_EQ(facebook()->fetchedFriends.size(), 3u);

    refresh();
    ASSERT_EQ(facebook()->friendList.size(), 3u);
    // The second refresh returns to the fetched order Ann, Ben, Cat, so the favourite drops from
    // first place to last.
    EXPECT_EQ(facebook()->friendList[0]->userId, ann);
    EXPECT_EQ(facebook()->friendList[2]->userId, cat);
    EXPECT_EQ(events, 2);

    const std::size_t asked = queries("buddyRoom.getUserList").size();
    fetch({});
    settle(0.3);
    EXPECT_TRUE(facebook()->friendIdList.empty());
    // With no ids there is nothing to ask: no request goes out, no event is sent, and the three
    // records stay although the id string is now empty.
    EXPECT_EQ(queries("buddyRoom.getUserList").size(), asked);
    EXPECT_EQ(facebook()->friendList.size(), 3u);
    EXPECT_EQ(events, 2);
    dispatcher->removeEventListener(listener);
}

// A chat partner who is no friend (added by a chat lookup) keeps its place
// through the refreshes, or the inbox would lose the conversation; a partner
// who turns out to be a friend is listed once.
TEST_F(FriendRefreshTest, ChatPartnersWhoAreNoFriendsOutliveTheRefresh) {
    const std::uint64_t ben = plays("200", "Ben");
    fetch({{"200", "Ben"}});
    ASSERT_TRUE(waitFor([] { return facebook()->friendList.size() == 1u; }));
    auto partner = [](std::uint64_t id, const std::string& name) {
        auto record = std::make_shared<BuddyDetail>();
        record->userId = id;
        record->name = name;
        record->isFacebookFriend = false;
        return record;
    };
    facebook()->addNewBuddyDetail(partner(9001, "Tag Found"));
    // Carries the user id of a friend already listed, to show that records are matched by id and
    // not by name.
    facebook()->addNewBuddyDetail(partner(ben, "Ben again"));
    refresh();
    // The second run shows that the partner is also carried over from a list that a refresh has
    // built.
    refresh();
    // Friends come first and the partner after them. Ben keeps the server's name, not the one from
    // the duplicate record.
    EXPECT_EQ(names(), (std::vector<std::string>{"Ben", "Tag Found"}));
    ASSERT_NE(facebook()->getBuddyDetailByUserId(9001), nullptr);
    EXPECT_FALSE(facebook()->getBuddyDetailByUserId(9001)->isFacebookFriend);
}

// A detail request that fails is sent again by a later refresh, until the
// friend's details have come once; then none is sent.
TEST_F(FriendRefreshTest, AFriendsLostDetailRequestIsSentAgain) {
    const std::uint64_t ben = plays("200", "Ben");
    script(R"({"method":"user.getDetail","body":"not json"})");
    // The kit's name differs from the server's "Ben", so the name checked at the end shows that
    // the details were applied.
    fetch({{"200", "Ben Social"}});
    ASSERT_TRUE(waitFor([this] { return queries("user.getDetail").size() == 1u; }));
    settle(0.3);
    ASSERT_NE(facebook()->getBuddyDetailByUserId(ben), nullptr);
    EXPECT_FALSE(facebook()->getBuddyDetailByUserId(ben)->isDetailsFetched);
    facebook()->startUpdateOnlineStatus();
    // Leaves room for the repeat and for more refreshes after it, which must not ask again.
    for (int i = 0; i < 16; ++i) {
        advance(VNFacebookManager::kRefreshInterval);
        settle(0.15);
    }
    const auto record = facebook()->getBuddyDetailByUserId(ben);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isDetailsFetched);
    EXPECT_EQ(record->name, "Ben");
    // The lost request and one repeat. The remaining refreshes add none, because the details are
    // marked as fetched.
    EXPECT_EQ(queries("user.getDetail").size(), 2u);
}

TEST_F(SignInTest, AchievementsByTheirNames) {
    // Seven ids give five names, so two of them unlock nothing.
    for (int id = 0; id <= 6; ++id) login()->unlockAchievement(id);
    EXPECT_EQ(games().unlocked, (std::vector<std::string>{"First Steps", "High Five", "The social person",
                                                         "Way to victory", "Donkey King"}));
}

TEST_F(SignInTest, LogoutOfTheGamesAccount) {
    store()->setPlayerLoggedIn(true);
    std::vector<bool> calls;
    login()->nativeLogout([&calls](bool ok) { calls.push_back(ok); });
    // The callback receives false on an ordinary logout, and before the call returns, since
    // nothing is waited for here.
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_EQ(games().signOutCalls, 1);
    EXPECT_FALSE(store()->isPlayerLogin());
    // A cleared id is stored as this word, not as an empty string, so code that tests for a
    // missing id has to compare with it.
    EXPECT_EQ(store()->getGoogleId(), "NOT_SET");
}

}  // namespace
