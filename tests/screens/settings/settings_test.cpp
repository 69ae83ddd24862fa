// The settings screen and its chat privacy pop-up on the real sign-in chain
// (the desktop kit, the local server and its social network).
#include <gtest/gtest.h>

#include "core/CoreTypes.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "online/VNLoginManager.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Widget.h"
#include "screens/MainMenuScene.h"
#include "screens/settings/BlockedUserScreen.h"
#include "screens/settings/ChatSettingPopup.h"
#include "screens/settings/GameRuleScene.h"
#include "screens/settings/PrivacyPolicyScene.h"
#include "screens/settings/SettingsScene.h"
#include "screens/settings/SoundSelectionScene.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/ServerScreenTest.h"
#include "ui/LoadingIndicatorLayer.h"

namespace {

using testsupport::ServerScreenTest;

// Drives a shown settings screen with taps, the back key and pop-up buttons, then compares three
// things: the screen's own switches, the flags in the user defaults and the scene that runs.
// SetUp() gives the social network one user and logs that user in, so a sign-in chain has somebody
// to end with. A switch tap acts when its clip ends, which is why flip() also moves the clock.
// Server answers arrive later still and are waited for with waitFor(). Tests that leave the screen
// stop using the pointer from open() and ask running() instead.
class SettingsTest : public ServerScreenTest {
protected:
    void SetUp() override {
        ServerScreenTest::SetUp();
        social().addUser("100", "Ada Love");
        // This id comes back at the far end of the chain: after a social sign-in the store's
        // Facebook player id is expected to be "100".
        social().loginAs("100");
    }
    SettingsScene* open() {
        auto* settings = SettingsScene::createScene();
        show(settings);
        return settings;
    }
    static SettingsScene* settingsScreen() { return dynamic_cast<SettingsScene*>(running()); }
    // A finger on a switch; its callback comes with the end of its clip.
    static void flip(const char* group) {
        // ASSERT_TRUE returns from flip() alone, so the helper has to be void; a missed tap marks
        // the test as failed while the calling test runs on.
        ASSERT_TRUE(tapOnPanel(std::string(group) + "/toggleButton/Knob"));
        advance(0.5f);
    }
    static UserDefaultManager* store() { return UserDefaultManager::getInstance(); }
    // Zero means no request is waiting. While the prompt of the social switch is open the value is
    // kSocialSwitchPending, and it decides whether a finished games sign-in goes on to the social
    // one.
    static int pending() { return VNDataManager::getInstance()->getPendingButton(); }
};

TEST_F(SettingsTest, SignedOutBothSwitchesAreOffAndTheBuildIsShown) {
    SettingsScene* settings = open();
    EXPECT_FALSE(settings->getAccountSwitch()->getState());
    EXPECT_FALSE(settings->getSocialSwitch()->getState());
    EXPECT_FALSE(settings->getBlockedPlayersButton()->isEnabled());
    // Enabled and bright are separate states of a widget, one for touches and one for the look, so
    // both are checked.
    EXPECT_FALSE(settings->getBlockedPlayersButton()->isBright());
    auto* build = engine::ui::NodeFinder::findAs<engine::ui::Text>(settings->getPanel(), "BuildVersion");
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->getString(), "Build Version : 00.03.85");
    EXPECT_EQ(build->getOpacity(), 100);
    EXPECT_TRUE(queries("user.blockedList").empty());  // no user id: nothing asked
}

// The social switch needs the games account first; CANCEL leaves nothing
// pending, so a later sign-in from the account switch stops there.
TEST_F(SettingsTest, TheSocialSwitchAsksForTheSignInAndCancelForgetsTheRequest) {
    SettingsScene* settings = open();
    flip("social");
    EXPECT_EQ(popupTitle(), "Player login needed");
    EXPECT_EQ(popupText(), "This feature is exclusively available\nwith Google Play Sign in");
    // The tap alone does not turn the switch on; it stays off until a sign-in has really
    // succeeded.
    EXPECT_FALSE(settings->getSocialSwitch()->getState());
    EXPECT_EQ(pending(), SettingsScene::kSocialSwitchPending);
    pressPopupCancel();
    EXPECT_EQ(pending(), 0);

    flip("account");
    // This pop-up marks the end of the chain at the games account. With the request still pending
    // the chain would run on to the social sign-in and show that one's text instead.
    ASSERT_TRUE(waitFor([] { return popupTitle() == "Success"; }));
    EXPECT_EQ(popupText(), "You have logged in with Google Play");
    EXPECT_TRUE(settings->getAccountSwitch()->getState());
    EXPECT_FALSE(settings->getSocialSwitch()->getState());
    EXPECT_FALSE(store()->isFacbookLogin());
}

// LOGIN, then the social sign-in follows at once (no "Success" for the games
// account), and only once.
TEST_F(SettingsTest, LoginFromThePromptGoesStraightOnToTheSocialSignIn) {
    SettingsScene* settings = open();
    flip("social");
    pressPopupOk();
    ASSERT_TRUE(waitFor([] { return store()->isFacbookLogin(); }));
    // A time-out here does not stop the test; the assert below then fails and prints the text of
    // whatever pop-up is open.
    waitFor([] { return popupTitle() == "Success"; });
    ASSERT_EQ(popupTitle(), "Success") << popupText();
    EXPECT_EQ(popupText(), "You have logged in with facebook");
    EXPECT_TRUE(settings->getAccountSwitch()->getState());
    EXPECT_TRUE(settings->getSocialSwitch()->getState());
    // The request was used up by the chain, so a later games sign-in does not start the social one
    // again.
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(store()->getFacebookPlayerId(), "100");
}

TEST_F(SettingsTest, SigningOutOfTheGamesAccountAlsoSignsOutOfTheSocialNetwork) {
    ASSERT_TRUE(signIn(true));
    SettingsScene* settings = open();
    // Both switches have to be on before the sign-out, otherwise finding them off afterwards would
    // prove nothing.
    ASSERT_TRUE(settings->getAccountSwitch()->getState());
    ASSERT_TRUE(settings->getSocialSwitch()->getState());

    flip("account");
    EXPECT_EQ(popupTitle(), "Confirmation");
    EXPECT_EQ(popupText(), "Are you sure you want to logout?");
    pressPopupCancel();  // NO
    // After NO the switch stands on again although the finger had flipped it, and the stored login
    // is untouched.
    EXPECT_TRUE(settings->getAccountSwitch()->getState());
    EXPECT_TRUE(store()->isPlayerLogin());

    flip("account");
    pressPopupOk();  // YES
    // Checked straight after the YES with no wait: both sign-outs are complete when the press
    // returns, and no busy indicator is left up.
    EXPECT_FALSE(store()->isPlayerLogin());
    EXPECT_FALSE(store()->isFacbookLogin());
    EXPECT_FALSE(settings->getAccountSwitch()->getState());
    EXPECT_FALSE(settings->getSocialSwitch()->getState());
    EXPECT_FALSE(busy());
}

TEST_F(SettingsTest, TheSocialSwitchSignsOutAfterAYes) {
    ASSERT_TRUE(signIn(true));
    SettingsScene* settings = open();
    flip("social");
    pressPopupCancel();
    EXPECT_TRUE(settings->getSocialSwitch()->getState());
    EXPECT_TRUE(store()->isFacbookLogin());
    flip("social");
    pressPopupOk();
    EXPECT_FALSE(store()->isFacbookLogin());
    // The link goes one way: leaving the social network keeps the games account, while leaving the
    // games account ends both.
    EXPECT_TRUE(store()->isPlayerLogin());
}

TEST_F(SettingsTest, TheChatPopupShowsTheStoredChoiceAndStoresEachTapAtOnce) {
    // Stored before the screen is opened, so the pop-up has a choice other than the first box to
    // show.
    store()->setChatPrefrences(ChatPrefrencesBuddies);
    SettingsScene* settings = open();
    ChatSettingPopup* chat = settings->getChatPopup();
    ASSERT_NE(chat, nullptr);
    EXPECT_FALSE(chat->isVisible());
    ASSERT_TRUE(tapOnPanel("buttonNode/btnChatSetting"));
    advance(0.5f);
    ASSERT_TRUE(chat->isVisible());
    const auto& boxes = chat->getCheckBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    // Reads the boxes anew at each call, in box order: none, buddies, all. The stored Buddies
    // therefore reads as {false, true, false}.
    const auto selected = [&boxes] {
        std::vector<bool> out;
        for (const auto* box : boxes) out.push_back(box->isSelected());
        return out;
    };
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, false}));

    struct Case {
        int box;
        int stored;
        std::vector<bool> shown;
    } cases[] = {{0, ChatPrefrencesNone, {true, false, false}},
                 {0, ChatPrefrencesNone, {true, false, false}},  // the chosen box stays chosen
                 {2, ChatPrefrencesAll, {false, false, true}}};
    // The cases build on one another and must keep their order: the choice goes from Buddies to
    // None, stays None on the second tap of box 0, then becomes All.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        tapNode(boxes[static_cast<std::size_t>(c.box)]);
        // Looked at before OK is pressed, so the tap itself has to write the value.
        EXPECT_EQ(store()->getChatPrefrences(), c.stored);
        EXPECT_EQ(selected(), c.shown);
    }
    ASSERT_TRUE(tap("center/btnOk", chat));
    // The pop-up turns invisible at the end of its way out, so the clock has to pass that point
    // first.
    advance(0.6f);
    EXPECT_FALSE(chat->isVisible());
    EXPECT_EQ(store()->getChatPrefrences(), ChatPrefrencesAll);
}

TEST_F(SettingsTest, TheBlockedPlayersButtonFollowsTheServersList) {
    const testsupport::ServerPlayer other = addPlayer(R"({"name":"Pest"})", false);
    addPlayer(R"({"name":"Me"})");
    SettingsScene* empty = open();
    // With a player added the screen has a user id and asks for the list, which it does not do
    // when signed out.
    ASSERT_TRUE(waitFor([this] { return !queries("user.blockedList").empty(); }));
    // The query being seen does not mean its answer was handled. Without this time the check below
    // could pass merely because the button starts disabled.
    testsupport::pumpFor(0.2);
    EXPECT_FALSE(empty->getBlockedPlayersButton()->isEnabled());

    bool blocked = false;
    server()->blockUser(other.userId, [&blocked](bool ok) { blocked = ok; }, 1);
    // The block must have reached the server before the next screen opens, since a screen asks for
    // the list as it opens.
    ASSERT_TRUE(waitFor([&blocked] { return blocked; }));
    SettingsScene* some = open();
    ASSERT_TRUE(waitFor([some] { return some->getBlockedPlayersButton()->isEnabled(); }));
    EXPECT_TRUE(some->getBlockedPlayersButton()->isBright());
    ASSERT_TRUE(tapOnPanel("buttonNode/btnUnblockUser"));
    // One frame lets the scene change take effect before running() is read.
    advance(1.0f / 60);
    EXPECT_NE(dynamic_cast<BlockedUserScreen*>(running()), nullptr);
}

// A reply that comes after the screen went reaches nobody.
TEST_F(SettingsTest, ALateBlockedListFindsNoScreen) {
    addPlayer(R"({"name":"Me"})");
    // Set before open(), because opening sends the request. The 300 ms delay outlasts the tap on
    // back and ends within the half second pumped at the end.
    script(R"({"method":"user.blockedList","delay":300})");
    open();
    // The request has to be under way before the screen is left, or there would be no late reply
    // to test.
    ASSERT_TRUE(waitFor([this] { return !queries("user.blockedList").empty(); }));
    ASSERT_TRUE(tap("centerPanel/btnBack"));
    advance(1.0f / 60);
    ASSERT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
    // The callback is dropped by the leaving itself, checked here while the reply is still on its
    // way.
    EXPECT_TRUE(server()->blockedListCallback.empty());
    testsupport::pumpFor(0.5);  // the reply comes and finds nothing to call
}

// Leaving by any button cuts the sign-in chain off the screen.
TEST_F(SettingsTest, EveryWayOutDropsTheSignInCallbacks) {
    // One way out per row: `leave` calls the handler on the screen and `arrived` tells whether the
    // expected scene runs a frame later.
    struct Case {
        const char* name;
        std::function<void(SettingsScene*)> leave;
        std::function<bool()> arrived;
    } cases[] = {
        {"rules", [](SettingsScene* s) { s->onGameRulesButtonPressed(); },
         [] { return dynamic_cast<GameRuleScene*>(running()) != nullptr; }},
        {"privacy", [](SettingsScene* s) { s->onPrivacyPolicyButtonPressed(); },
         [] { return dynamic_cast<PrivacyPolicyScene*>(running()) != nullptr; }},
        {"sound", [](SettingsScene* s) { s->openAudioScreen(); },
         [] { return dynamic_cast<SoundSelectionScene*>(running()) != nullptr; }},
        {"blocked players", [](SettingsScene* s) { s->onUnBlockUserButtonPressed(); },
         [] { return dynamic_cast<BlockedUserScreen*>(running()) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The account switch must start off in each round: a tap on a switch that is on asks about
        // logging out and starts no sign-in.
        store()->setPlayerLoggedIn(false);
        script(R"({"method":"user.login","delay":400})");
        open();
        flip("account");  // the sign-in starts and waits for the server
        ASSERT_TRUE(waitFor([this] { return !queries("user.login").empty(); }));
        ASSERT_TRUE(VNLoginManager::getInstance()->isSigningIn());
        // The busy indicator takes every touch while the chain runs: the
        // button's own handler stands in for the finger.
        c.leave(dynamic_cast<SettingsScene*>(running()));
        advance(1.0f / 60);
        ASSERT_TRUE(c.arrived());
        // The login reply is still held back by its 400 ms delay, so it is the leaving that ended
        // the sign-in, not an answer.
        EXPECT_FALSE(VNLoginManager::getInstance()->isSigningIn());
        testsupport::pumpFor(0.6);  // the login's reply reaches no screen
        // The next round waits for a user.login query of its own, so the one recorded in this
        // round must not count any more.
        control("reset", "{}");
    }
}

// With the chat pop-up open the back key closes it, as its OK does, and
// the screen stays; the next one leaves.
TEST_F(SettingsTest, TheBackKeyClosesTheChatPopupFirst) {
    SettingsScene* settings = open();
    ChatSettingPopup* chat = settings->getChatPopup();
    ASSERT_TRUE(tapOnPanel("buttonNode/btnChatSetting"));
    advance(0.5f);
    ASSERT_TRUE(chat->isVisible());
    backKey();
    advance(0.6f);
    EXPECT_FALSE(chat->isVisible());
    // The same scene object still runs, so the first key press was spent on the pop-up and did not
    // also leave the screen.
    EXPECT_EQ(running(), settings);
    backKey();
    advance(1.0f / 60);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
}

TEST_F(SettingsTest, BackGoesToTheMenuButWaitsWhileTheIndicatorShows) {
    SettingsScene* settings = open();
    settings->getLoadingIndicator()->show("");
    // Both ways back are tried under the indicator, the key and the button, and neither may change
    // the scene.
    backKey();
    ASSERT_TRUE(tap("centerPanel/btnBack"));
    advance(1.0f / 60);
    EXPECT_EQ(running(), settings);
    settings->getLoadingIndicator()->hide();
    // The same key now leaves, which shows that the indicator alone had held it back.
    backKey();
    advance(1.0f / 60);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
}

}  // namespace
