// The sign-in chains' prompts on a real screen's pop-up, answered by
// touches on its buttons, with the scripted kit and the local game server.
#include <gtest/gtest.h>

#include "core/UserDefaultManager.h"
#include "online/ChannelServices.h"
#include "online/ChatSocketServerHandler.h"
#include "online/VNFacebookManager.h"
#include "online/VNLoginManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "tests/online/OnlineScreen.h"
#include "tests/online/SignInFixture.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/ScreenServices.h"

namespace {

using Screen = onlinetest::BareScreen;

// Puts the sign-in chain on a real screen, so that its questions appear in the screen's pop-up and
// are answered by taps. A test starts the chain, waits for or advances to a prompt, presses a
// button and reads the codes collected in results_. Two clocks matter here: advance moves the
// engine's time, which drives time-outs and clips, while waitFor and settle let real time pass for
// network replies.
class SignInPromptTest : public onlinetest::SignInFixture {
protected:
    void SetUp() override {
        SignInFixture::SetUp();
        onlinetest::useTestView();
        ScreenServices::getInstance()->reset();
        // No chat server here: its step fails at once.
        ChannelServices::getInstance()->reset();
        ChannelServices::getInstance()->socketPort = 1;
        VNFacebookManager::sharedManager()->installServerLinks();
        screen_ = showScreen();
        // The login manager asks on the screen it is given here.
        login()->useScreen(screen_);
    }
    void TearDown() override {
        ChatSocketServerHandler::destroyInstance();
        ChannelServices::getInstance()->reset();
        ScreenServices::getInstance()->reset();
        SignInFixture::TearDown();
    }
    static Screen* showScreen() { return onlinetest::showBareScreen(); }
    // Read through screen_ each time, so after a change of screen it means the new screen's
    // pop-up.
    CommonPopup* popup() const { return screen_->getCommonPopup(); }
    std::string title() const { return popup()->isVisible() ? popup()->getTitleText()->getString() : "<none>"; }
    std::string text() const { return popup()->getDescriptionText()->getString(); }
    std::string busy() const {
        LoadingIndicatorLayer* indicator = screen_->getLoadingIndicator();
        return indicator->isVisible() ? indicator->getText()->getString() : "<none>";
    }
    // Waits (network replies included) until the pop-up shows a message.
    bool prompted(const std::string& expected) {
        waitFor([this, &expected] { return title() == expected; });
        return title() == expected;
    }
    // A finger on the button, then the closing clip.
    void press(const char* path) {
        engine::Node* button = engine::ui::NodeFinder::find(popup(), std::string("center/") + path);
        // A failed assertion leaves only this helper; the test that called it goes on.
        ASSERT_NE(button, nullptr) << path;
        // Gives the pop-up time to finish opening before the tap.
        advance(0.5f);
        onlinetest::tapMiddle(button);
        advance(0.5f);
    }
    // The OKAY button sits in a different group depending on whether the message has one button or
    // two, so the path follows the group now visible.
    void pressOk() { press(popup()->getOneButtonGroup()->isVisible() ? "oneButton/btnOK" : "twoButton/btnOK"); }
    void pressCancel() { press("twoButton/btnCancel"); }
    // Waits until the time-out is scheduled. Engine time advanced before that would not count
    // towards it, and the prompt would not be due at 30.5 seconds.
    bool serverTimeoutArmed() {
        return waitFor([] {
            return engine::Director::getInstance()->getScheduler()->isScheduled(VNLoginManager::kServerTimeoutKey,
                                                                                 VNLoginManager::getInstance());
        });
    }

    Screen* screen_ = nullptr;
};

// Each failure of the chain: its prompt, no result before OKAY, its code after.
TEST_F(SignInPromptTest, EachFailureAsksAndItsOkayGivesTheCode) {
    // One failure: arrange brings it about after the common reset, title and text are what the
    // pop-up shows, and code is the single result expected after OKAY.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* title;
        const char* text;
        int code;
    };
    const Case cases[] = {
        {"no internet", [this] { host.connected = false; }, "No internet",
         "Internet not connected", 4},
        {"games account refused", [this] { games().script.signInStatus = 1002; },
         "Sign in Error", "We are not able to sign in\nYou can play bot mode of game", 5},
        {"server refused", [this] { script(R"({"method":"user.login","code":500})"); },
         "Server Error", "Server not responding\nYou can play bot mode of game", 5},
        {"friends refused",
         [this] {
             // The player exists on the server with this Facebook id but is not signed in on the
             // client; the chain does that itself.
             addPlayer(R"({"name":"Me","facebook_id":"4242"})", false);
             games().script.playerId = "g1000";
             store()->setFacebookLoggedIn(true);
             social().script.friendsOk = false;
         },
         "Facebook server issue", "Server taking to long time than expected", 7},
        {"account moved elsewhere",
         [this] {
             // The stored flag and the kit both say logged in, but unlike the case before, no
             // server player with a Facebook id is added.
             store()->setFacebookLoggedIn(true);
             social().setLoggedIn(true);
         },
         "Another Device logged In",
         "Your fb account is logged in\non another device,\nat a time multiple facebook login\nis not "
         "allowed\nso you are logged out here,\nyou can login again from settings",
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share one fixture, so everything a previous arrange may have changed is put back
        // first: the connection, both kits' scripts and the stored ids and flags.
        control("reset", "{}");
        host.connected = true;
        games().script = {};
        games().setSignedIn(false);
        social().script = {};
        store()->setGoogleId("NOT_SET");
        store()->setFacebookLoggedIn(false);
        c.arrange();
        startChain();
        ASSERT_TRUE(prompted(c.title)) << title();
        EXPECT_EQ(text(), c.text);
        // Leaves time for a result that would come with the prompt instead of after OKAY.
        settle(0.2);
        EXPECT_TRUE(results_.empty());
        pressOk();
        // Read without another wait for the network: the code is there once the press is done.
        EXPECT_EQ(results_, std::vector<int>{c.code});
        EXPECT_FALSE(popup()->isVisible());
        // Ends this case's chain. The screen is handed over again so that the next case can show
        // its prompts.
        login()->deleteAllCallbacks();
        login()->useScreen(screen_);
    }
}

TEST_F(SignInPromptTest, ServerTimeOutWaitKeepsTheRequestAndItsLateReplyGoesOn) {
    script(R"({"method":"user.login","delay":1500})");
    startChain();
    ASSERT_TRUE(serverTimeoutArmed());
    // Moves engine time past the time-out in an instant, while the reply is still up to 1.5 real
    // seconds away.
    advance(30.5f);
    ASSERT_EQ(title(), "Server error");
    EXPECT_EQ(text(), "Server taking more time than expected\nPlease wait or continue with offline mode");
    EXPECT_EQ(popup()->getTwoButtonOkLabel()->getString(), "WAIT");
    EXPECT_EQ(popup()->getCancelLabel()->getString(), "CONTINUE");
    // The OKAY button reads WAIT here. It asks nothing new of the server: the first request stays
    // open and its reply gives the result.
    pressOk();
    EXPECT_EQ(busy(), "Logging to server");
    ASSERT_TRUE(waitFor([this] { return !results_.empty(); }));
    EXPECT_EQ(results_, std::vector<int>{1});
}

TEST_F(SignInPromptTest, ServerTimeOutContinueEndsOfflineAndTheLateReplyIsIgnored) {
    script(R"({"method":"user.login","delay":1000})");
    startChain();
    ASSERT_TRUE(serverTimeoutArmed());
    advance(30.5f);
    ASSERT_EQ(title(), "Server error");
    // CONTINUE leads to a second message, the ordinary server failure. The two titles differ only
    // in the case of the E, so each check tells which one is showing.
    pressCancel();
    ASSERT_EQ(title(), "Server Error");
    pressOk();
    EXPECT_EQ(results_, std::vector<int>{5});
    // Outlasts the reply delayed by 1000 ms, which must neither add a second code nor open the
    // pop-up.
    settle(1.5);
    EXPECT_EQ(results_, std::vector<int>{5});
    EXPECT_FALSE(popup()->isVisible());
}

TEST_F(SignInPromptTest, GamesAccountTimeOutAsksTwiceThenEndsOffline) {
    // This delay runs on engine time: the 30.5 seconds below pass the time-out, and the later 80
    // bring the total over 100, when the late status is due.
    games().script.signInDelay = 100.f;
    startChain();
    // Lets the chain reach the games account step before the engine's time is moved.
    settle(0.1);
    advance(30.5f);
    ASSERT_EQ(title(), "Native login error");
    EXPECT_EQ(text(), "Not able to Link your account");
    // The first message only reports the time-out; its OKAY brings the sign-in error, whose OKAY
    // gives the code.
    pressOk();
    ASSERT_EQ(title(), "Sign in Error");
    pressOk();
    EXPECT_EQ(results_, std::vector<int>{5});
    advance(80.f);  // the late status finds nothing to call
    settle(0.2);
    EXPECT_EQ(results_, std::vector<int>{5});
}

TEST_F(SignInPromptTest, APopupThatRefusesMessagesGivesTheResultAtOnce) {
    for (int type : {CommonPopupTypeAlert, CommonPopupTypeNoInternet}) {
        SCOPED_TRACE(type);
        // Fills the pop-up with a message of a type that does not give way. The chain's own prompt
        // cannot be shown, so code 4 arrives without a press and the held title stays.
        popup()->show(1, "Server alert", "held", "OK", "", nullptr, nullptr, 0.f);
        popup()->setRecentPopupType(type);
        host.connected = false;
        startChain();
        EXPECT_EQ(results_, std::vector<int>{4});
        EXPECT_EQ(title(), "Server alert");
        // Without this the refusing type would still be set when the pop-up is next used.
        popup()->setRecentPopupType(CommonPopupTypeNone);
        popup()->hide();
        advance(0.5f);
    }
}

TEST_F(SignInPromptTest, ATimeOutAfterTheScreenWentFindsNoPopup) {
    script(R"({"method":"user.login","delay":1500})");
    startChain();
    ASSERT_TRUE(serverTimeoutArmed());
    // The screen is replaced without cutting the chain off.
    CommonPopup* old = popup();
    // The login manager is not told of the new screen, so the chain still belongs to the old one.
    screen_ = showScreen();
    advance(1.0f);
    EXPECT_FALSE(old->isRunning());
    // With the second above this makes 31 seconds, past the time-out. With no pop-up to ask on,
    // the chain ends by itself with the offline code.
    advance(30.f);
    EXPECT_EQ(results_, std::vector<int>{5});
    EXPECT_FALSE(old->isVisible());
    EXPECT_FALSE(popup()->isVisible());  // the new screen was not asked
}

// The own record that never comes (no reply in time, or a reply nothing is
// read from) ends "Getting your progress" at the time-out with the server's
// failure; a reply without a record ends it at once. A late record is then
// ignored.
TEST_F(SignInPromptTest, TheOwnRecordThatDoesNotComeEndsTheSignIn) {
    // timesOut tells whether the failure shows only once the time-out has passed, or straight from
    // the reply.
    struct Case {
        const char* name;
        const char* script;
        bool timesOut;
    };
    const Case cases[] = {
        {"no answer in time", R"({"method":"user.getDetail","delay":1500})", true},
        {"unreadable answer", R"({"method":"user.getDetail","body":"not json"})", true},
        {"answer without a record", R"({"method":"user.getDetail","msg":{"name":"x"}})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control("reset", "{}");
        // The games account is already signed in and its id stored, so the chain goes on to asking
        // for the own record.
        games().setSignedIn(true);
        store()->setGoogleId("scripted-player");
        store()->setFacebookLoggedIn(false);
        script(c.script);
        startChain();
        if (c.timesOut) {
            // The record must have been asked for before time is moved, or an earlier step's
            // time-out would run out instead.
            ASSERT_TRUE(waitFor([this] { return !queries("user.getDetail").empty(); }));
            settle(0.2);
            EXPECT_EQ(busy(), "Getting your progress");
            EXPECT_EQ(title(), "<none>");
            advance(30.5f);
        }
        ASSERT_TRUE(prompted("Server Error")) << title();
        EXPECT_EQ(busy(), "<none>");
        pressOk();
        EXPECT_EQ(results_, std::vector<int>{5});
        // Long enough for the first case's record, delayed by 1500 ms, to arrive after the sign-in
        // has ended.
        settle(1.5);
        EXPECT_EQ(results_, std::vector<int>{5});
        EXPECT_FALSE(popup()->isVisible());
        login()->deleteAllCallbacks();
        login()->useScreen(screen_);
    }
}

// The same screen and pop-up, used for linking a Facebook account instead of the sign-in chain.
// Its yes-or-no results are collected in outcomes_, so a test can also see that none came early or
// twice.
class SocialPromptTest : public SignInPromptTest {
protected:
    void SetUp() override {
        SignInPromptTest::SetUp();
        useSocialPlayer();
    }
    void startLink() {
        outcomes_.clear();
        login()->facebookLogin([this](bool ok) { outcomes_.push_back(ok); });
    }
    std::vector<bool> outcomes_;
};

TEST_F(SocialPromptTest, AccountInUseOkayMovesItHere) {
    accountHeldElsewhere();
    startLink();
    ASSERT_TRUE(prompted("Info"));
    EXPECT_EQ(text(), "Your Facebook account already in use\non other device,\nClick Okay to logout old\nand link "
                      "this device");
    // OKAY sends the link request once more with force_link=1. It is the third: the cancelled case
    // below shows that two were sent by the time of the question.
    pressOk();
    // The chat is not there: its prompt, then the link still succeeds.
    ASSERT_TRUE(prompted("Chat server issue"));
    pressOk();
    EXPECT_EQ(outcomes_, std::vector<bool>{true});
    const auto links = queries("user.linkAccount");
    ASSERT_EQ(links.size(), 3u);
    EXPECT_NE(links[2].find("force_link=1"), std::string::npos);
}

TEST_F(SocialPromptTest, AccountInUseCancelLogsOutAndFails) {
    accountHeldElsewhere();
    startLink();
    ASSERT_TRUE(prompted("Info"));
    pressCancel();
    ASSERT_TRUE(prompted("Facebook Linking error"));
    EXPECT_EQ(text(), "Not able to Link your account");
    // Cancelling is not yet the result; the link fails only after the error message is answered.
    EXPECT_TRUE(outcomes_.empty());
    pressOk();
    EXPECT_EQ(outcomes_, std::vector<bool>{false});
    EXPECT_EQ(social().logoutCalls, 1);
    EXPECT_EQ(queries("user.linkAccount").size(), 2u);  // no forced link
}

TEST_F(SocialPromptTest, LoginTimeOutWaitThenTheLoginCompletes) {
    // On engine time: 30.5 seconds reach the time-out first, and the 10 after WAIT, with the
    // presses' own time, carry it past 40.
    social().script.loginDelay = 40.f;
    startLink();
    settle(0.1);
    advance(30.5f);
    ASSERT_EQ(title(), "Facebook error");
    EXPECT_EQ(text(), "Facebook Server taking more time\nthan expected, Please wait or continue\nwithout facebook login");
    pressOk();
    EXPECT_EQ(busy(), "Logging to facebook");
    advance(10.f);  // the kit's login lands
    ASSERT_TRUE(prompted("Chat server issue"));
    pressOk();
    EXPECT_EQ(outcomes_, std::vector<bool>{true});
    EXPECT_TRUE(store()->isFacbookLogin());
}

TEST_F(SocialPromptTest, LoginTimeOutContinueFailsAndTheLateLoginIsIgnored) {
    social().script.loginDelay = 40.f;
    startLink();
    settle(0.1);
    advance(30.5f);
    ASSERT_EQ(title(), "Facebook error");
    pressCancel();
    ASSERT_EQ(title(), "Facebook login error");
    EXPECT_EQ(text(), "Login issue with facebook");
    pressOk();
    EXPECT_EQ(outcomes_, std::vector<bool>{false});
    // Brings the delayed login in after the link was given up. No graph request may follow it.
    advance(20.f);
    settle(0.3);
    EXPECT_EQ(outcomes_, std::vector<bool>{false});
    EXPECT_TRUE(social().graphRequests.empty());
}

// WAIT while an earlier session left "IsFacebookLoggedIn" set shows no busy
// text but still comes back to the question, so the login can be given up.
TEST_F(SocialPromptTest, WaitWithTheSocialFlagSetAsksAgainAndContinueFails) {
    store()->setFacebookLoggedIn(true);
    // Far beyond the two time-outs of this test, so the login never lands during it.
    social().script.loginDelay = 1000.f;
    startLink();
    settle(0.1);
    advance(30.5f);
    ASSERT_EQ(title(), "Facebook error");
    pressOk();
    EXPECT_EQ(busy(), "<none>");
    // WAIT starts the time-out again, so another full period is needed before the question
    // returns.
    advance(30.5f);
    ASSERT_EQ(title(), "Facebook error");
    pressCancel();
    ASSERT_EQ(title(), "Facebook login error");
    pressOk();
    EXPECT_EQ(outcomes_, std::vector<bool>{false});
    EXPECT_FALSE(login()->isLinking());
}

// The own record after linking that never comes ends the link as failed.
TEST_F(SocialPromptTest, TheOwnRecordThatDoesNotComeFailsTheLink) {
    script(R"({"method":"user.getDetail","delay":1500})");
    startLink();
    // Linking itself is through by now; advancing sooner could run out another step's time-out.
    ASSERT_TRUE(waitFor([this] { return !queries("user.getDetail").empty(); }));
    settle(0.2);
    EXPECT_EQ(busy(), "Getting your progress");
    advance(30.5f);
    ASSERT_TRUE(prompted("Facebook Linking error"));
    pressOk();
    EXPECT_EQ(outcomes_, std::vector<bool>{false});
    // The record arrives in this time and must not add a second outcome or start fetching friends.
    settle(1.5);
    EXPECT_EQ(outcomes_, std::vector<bool>{false});
    EXPECT_EQ(social().fetchFriendsCalls, 0);
}

TEST_F(SocialPromptTest, ChatThatDoesNotAnswerAsksThenTheLinkStillSucceeds) {
    startLink();
    ASSERT_TRUE(prompted("Chat server issue"));
    EXPECT_EQ(text(), "Facebook is connected but\nchat server is not responding");
    // The account is linked already, but success is reported only after the chat message has been
    // answered.
    EXPECT_TRUE(outcomes_.empty());
    pressOk();
    EXPECT_EQ(outcomes_, std::vector<bool>{true});
}

}  // namespace
