// The main menu as the player meets it on the device: bot play through the
// level pop-up, the drop-down, the back key, the gates before the online
// features, the header, the tips and the first entry after the splash.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/CoreTypes.h"
#include "core/DisplayText.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "online/PeekNotificationHandler.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "online/VNLoginManager.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/RandomHelper.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Scale9Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Widget.h"
#include "screens/BackgroundFx.h"
#include "screens/BotPlayPopup.h"
#include "screens/MainMenuScene.h"
#include "screens/MenuPopup.h"
#include "screens/PeekNotification.h"
#include "screens/PlayerProfileBasicPopup.h"
#include "tests/screens/MenuFixture.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/ScreenServices.h"

namespace menutest {
namespace {

using engine::ui::NodeFinder;

// The fixture opens the menu with a name already entered and lets the tests act as the player
// does, by button names through driver, by the back key and by the passing of time. Results are
// read from the running scene, from the opened and games records, from host.ads for the banner,
// and from the singletons that outlive a scene. Because the menu reads those singletons as it
// opens, a test sets them before openMenu(). The pending button is the state shared by most of the
// flows: gates store it, and cancelling, the back key or a finished feature clears it.
class MainMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        nameEntered();
    }
    VNDataManager* data() const { return VNDataManager::getInstance(); }
    UserDefaultManager* settings() const { return UserDefaultManager::getInstance(); }
    // The path is relative to the layout of the menu that is running, with "/" between the levels.
    // A menu must be open, since menu() is dereferenced.
    engine::Node* find(const std::string& path) const { return NodeFinder::find(menu()->getLayout(), path); }
    // The level pop-up opened from the bot-play button, its "Appear" played.
    void openLevels() {
        // A failed ASSERT in a helper like this one returns from the helper only; the failure is
        // recorded, but the calling test goes on.
        ASSERT_TRUE(driver.tap("BOT PLAY"));
        pass(0.5f);
        ASSERT_TRUE(menu()->getBotPlayPopup()->isVisible());
    }
    // Keeps the order of the openings, so comparing the whole list also shows that nothing else
    // was opened.
    std::vector<SceneRoute> routes() const {
        std::vector<SceneRoute> out;
        for (const Opened& o : opened) out.push_back(o.route);
        return out;
    }
};

// --- bot play ---

TEST_F(MainMenuTest, TheVeryFirstBotGameIsTheTutorialWhicheverLevelThenTheChosenLevel) {
    // The order matters: the first round must not be the basic level, so that the tutorial is seen
    // to come from this being the first game and not from the level picked.
    const struct {
        const char* button;
        int level;
    } levels[] = {{"INTERMEDIATE", 2}, {"BASIC", 0}, {"ADVANCED", 3}};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.button);
        openMenu();
        // A different value beforehand, so that the check for SceneTypeMainMenu below can only
        // pass if this menu wrote it.
        data()->setPreviousSceneType(SceneTypeSavedRooms);  // left there by another screen
        openLevels();
        ASSERT_TRUE(driver.tap(l.button));
        pass(0.5f);
        EXPECT_EQ(running()->getName(), "table");
        EXPECT_EQ(data()->getPreviousSceneType(), SceneTypeMainMenu);
        EXPECT_TRUE(settings()->isFirstTimeTutorialShown());
    }
    // The second number is the tapped level and the first tells the tutorial apart. INTERMEDIATE
    // comes first and gives {3, 2, 4}; by then the tutorial counts as shown, so BASIC gives {0, 0,
    // 4} and ADVANCED {0, 3, 4}.
    EXPECT_EQ(games, (std::vector<std::tuple<int, int, int>>{{3, 2, 4}, {0, 0, 4}, {0, 3, 4}}));
}

TEST_F(MainMenuTest, BotPlayOpensWhileASignInStillRunsAndTheBlanketFreesItAtOnce) {
    openMenu();
    // A gate's LOGIN left its pending action while the chain runs (and may
    // never call back): bot play needs no network and opens all the same.
    data()->setPendingButton(ButtonTypeRandomPlay);
    openLevels();
    // Bot play puts its own action in place of the one left by the gate, so random play is no
    // longer waiting to be carried out.
    EXPECT_EQ(data()->getPendingButton(), ButtonTypeBotPlay);
    // Tapped again while open, nothing more happens.
    ASSERT_TRUE(driver.tap("BOT PLAY"));
    // The busy state is what makes the second tap harmless while the level pop-up is open.
    EXPECT_TRUE(menu()->isLevelPopupBusy());
    ASSERT_TRUE(driver.tap("blanket"));
    pass(0.5f);
    EXPECT_FALSE(menu()->getBotPlayPopup()->isVisible());
    EXPECT_EQ(data()->getPendingButton(), ButtonTypeNone);
    EXPECT_FALSE(menu()->isLevelPopupBusy());
    // Opening once more proves the release: had the busy state stayed after the blanket, this tap
    // would have no effect.
    openLevels();
}

TEST_F(MainMenuTest, WithoutATableTheMenuStaysAndKeepsWorking) {
    // Without this factory there is no table scene to change to, so the menu must notice that
    // before it gives itself up.
    ScreenServices::getInstance()->createGameScene = nullptr;
    MainMenuScene* scene = openMenu();
    openLevels();
    ASSERT_TRUE(driver.tap("BASIC"));
    pass(0.5f);
    EXPECT_EQ(running(), scene);
    // It stays whole: its chat check runs again and its drop-down opens.
    EXPECT_TRUE(scene->isScheduled(MainMenuScene::kChatCheckKey));
    ASSERT_TRUE(driver.tap("MENU"));
    EXPECT_TRUE(scene->getMenuPopup()->isShown());
}

// --- the drop-down and the screens without a gate ---

TEST_F(MainMenuTest, SettingsOpenWithoutAnyGateEvenOffline) {
    host.network = false;
    openMenu();
    ASSERT_TRUE(driver.tap("MENU"));
    pass(0.5f);
    ASSERT_TRUE(driver.tap("SETTINGS"));
    pass(0.1f);
    EXPECT_EQ(routes(), std::vector<SceneRoute>{SceneRoute::Settings});
    EXPECT_EQ(running()->getName(), "settings");
}

TEST_F(MainMenuTest, AScreenThatIsNotThereYetLeavesTheMenuAsItWas) {
    // Routes listed in missing have no scene to open. The same menu is then tried again with the
    // list emptied.
    missing = {SceneRoute::PlayerProfile};
    MainMenuScene* scene = openMenu();
    auto* panel = dynamic_cast<engine::ui::Widget*>(find("topLeft/touchPanel"));
    ASSERT_TRUE(driver.tap("touchPanel"));
    pass(0.1f);
    EXPECT_EQ(running(), scene);
    // The panel must accept touches again after the failed opening, since the second tap below
    // goes to the same panel of the same menu.
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_TRUE(scene->isScheduled(MainMenuScene::kChatCheckKey));
    missing.clear();
    ASSERT_TRUE(driver.tap("touchPanel"));
    pass(0.1f);
    EXPECT_EQ(running()->getName(), "player profile");
}

// --- the back key ---

TEST_F(MainMenuTest, TheBackKeyAsksBeforeTheGameEndsAndWaitsWhileTheIndicatorShows) {
    MainMenuScene* scene = openMenu();
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // While the indicator is up the back key must do nothing at all, not even ask the question
    // later: after 0.1 s there is still no pop-up.
    scene->getLoadingIndicator()->show("busy");
    events->injectBackKey();
    pass(0.1f);
    EXPECT_FALSE(popupShows());
    scene->getLoadingIndicator()->hide();

    // Left over as if by a gate. Asking to exit must drop it, so that a NO returns to a menu with
    // nothing waiting.
    data()->setPendingButton(ButtonTypeLeaderboard);
    events->injectBackKey();
    pass(0.1f);
    EXPECT_EQ(popupTitle(), "Exit?");
    EXPECT_EQ(data()->getPendingButton(), ButtonTypeNone);
    answerPopup(false);
    EXPECT_FALSE(popupShows());
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    events->injectBackKey();
    pass(0.1f);
    answerPopup(true);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

// The back key takes away what lies on top first: the gate's question,
// then the drop-down under it, and only then asks to exit; on that question
// it answers NO. The level pop-up goes as by its blanket.
TEST_F(MainMenuTest, TheBackKeyClosesThePopUpOnTopBeforeItAsksToExit) {
    openMenu();
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // Builds the pile from the bottom up: the menu, the drop-down over it, and the gate's question
    // on top. Each back key below may remove one layer only, which is why the layer underneath is
    // checked as well.
    ASSERT_TRUE(driver.tap("MENU"));
    pass(0.5f);
    ASSERT_TRUE(driver.tap("LEADERBOARD"));
    pass(0.3f);
    ASSERT_EQ(popupTitle(), "Player login needed");
    ASSERT_EQ(data()->getPendingButton(), ButtonTypeLeaderboard);

    events->injectBackKey();
    pass(0.5f);
    EXPECT_FALSE(popupShows());
    EXPECT_EQ(data()->getPendingButton(), ButtonTypeNone);  // as by CANCEL
    EXPECT_TRUE(menu()->getMenuPopup()->isShown());

    events->injectBackKey();
    pass(0.5f);
    EXPECT_FALSE(menu()->getMenuPopup()->isShown());
    EXPECT_FALSE(popupShows());

    events->injectBackKey();
    pass(0.5f);
    EXPECT_EQ(popupTitle(), "Exit?");
    // The key answers the exit question with NO, so pressing it again and again never ends the
    // game by itself; isEnded() confirms that.
    events->injectBackKey();
    pass(0.5f);
    EXPECT_FALSE(popupShows());
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());

    openLevels();
    events->injectBackKey();
    pass(0.5f);
    EXPECT_FALSE(menu()->getBotPlayPopup()->isVisible());
    // As with the blanket, closing the level pop-up also clears bot play's pending action, and no
    // exit question follows the same key press.
    EXPECT_EQ(data()->getPendingButton(), ButtonTypeNone);
    EXPECT_FALSE(popupShows());
    EXPECT_EQ(running(), menu());
}

// --- the gates ---

struct GateCase {
    // Becomes part of the generated test's name, with its spaces taken out, so it must differ from
    // row to row.
    const char* name;
    const char* dropDownItem;  // or null: a button of the layout
    // The counterpart of dropDownItem: each row fills one of the two and leaves the other null,
    // and press() decides by dropDownItem.
    const char* button;
    // The action the sign-in gate must store for this feature while the player logs in.
    int pending;
};

// Every row runs through each TEST_P of GateTest, so a feature added here is checked offline,
// signed out and inside the network-changed window without further code.
const GateCase kGates[] = {
    {"buddy play", nullptr, "BUDDY PLAY", ButtonTypeBuddyPlay},
    {"random play", nullptr, "RANDOM PLAY", ButtonTypeRandomPlay},
    {"inbox", nullptr, "INBOX", ButtonTypeInbox},
    {"buddies", "BUDDIES", nullptr, ButtonTypeBuddies},
    {"leaderboard", "LEADERBOARD", nullptr, ButtonTypeLeaderboard},
    {"achievements", "ACHIEVEMENTS", nullptr, ButtonTypeAchievements},
};

// Takes the parameter through WithParamInterface because MainMenuTest already brings the test base
// class; TestWithParam would add a second one.
class GateTest : public MainMenuTest, public testing::WithParamInterface<GateCase> {
protected:
    void press() {
        const GateCase& c = GetParam();
        if (c.dropDownItem != nullptr) {
            // The drop-down may still be open from an earlier press() in the same test, so MENU is
            // tapped only when it is not shown.
            if (!menu()->getMenuPopup()->isShown()) {
                ASSERT_TRUE(driver.tap("MENU"));
                pass(0.5f);
            }
            ASSERT_TRUE(driver.tap(c.dropDownItem));
        } else {
            ASSERT_TRUE(driver.tap(c.button));
        }
        pass(0.3f);
    }
};

TEST_P(GateTest, OfflineTheInternetGateStopsTheFeatureAndRetryClearsThePendingAction) {
    host.network = false;
    openMenu();
    // A marker that no row of kGates uses. Reading it back shows that the internet gate neither
    // stored the feature's own action nor cleared the old one.
    data()->setPendingButton(ButtonTypeSavedRooms);
    press();
    EXPECT_EQ(popupTitle(), "Internet not connected");
    EXPECT_EQ(data()->getPendingButton(), ButtonTypeSavedRooms) << "the internet gate leaves it";
    EXPECT_TRUE(opened.empty());
    answerPopup(false);  // OKAY only closes
    EXPECT_EQ(data()->getPendingButton(), ButtonTypeSavedRooms);
    press();
    // Unlike OKAY, RETRY starts the sign-in over, and the old action must not be carried out at
    // its end: it is cleared and nothing opens.
    answerPopup(true);  // RETRY signs in again
    EXPECT_EQ(data()->getPendingButton(), ButtonTypeNone);
    EXPECT_TRUE(opened.empty());
}

TEST_P(GateTest, NotSignedInTheSignInGateKeepsTheFeatureForAfterTheLoginAndCancelDropsIt) {
    openMenu();
    press();
    EXPECT_EQ(popupTitle(), "Player login needed");
    // Here the gate does store the feature, in contrast to the internet gate, because a successful
    // login is meant to continue with it.
    EXPECT_EQ(data()->getPendingButton(), GetParam().pending);
    answerPopup(false);
    EXPECT_EQ(data()->getPendingButton(), ButtonTypeNone);
    EXPECT_TRUE(opened.empty());
    // The stored flag and the games account are not enough: the server
    // client must hold a session too.
    settings()->setPlayerLoggedIn(true);
    kit->gamesAccount().setSignedIn(true);
    press();
    // Two of the three signs of a login are now in place, and the gate must still ask, since the
    // server client holds no session.
    EXPECT_EQ(popupTitle(), "Player login needed");
}

TEST_P(GateTest, InsideTheNetworkChangedWindowTheGateFailsWithoutAPopUpOfItsOwn) {
    signIn();
    openMenu();
    // The player is signed in and the test leaves the network on, so this call is the one thing
    // that can make the gate fail.
    ServerHandler::getInstance()->onNetworkChanged();
    pass(0.5f);
    if (popupShows()) answerPopup(true);  // the server client's own countdown, when it shows one
    const std::string before = popupTitle();
    press();
    EXPECT_NE(popupTitle(), "Internet not connected");
    EXPECT_TRUE(opened.empty());
    // A feature stopped here is not kept for later; the player has to tap it again.
    EXPECT_EQ(data()->getPendingButton(), ButtonTypeNone);
    (void)before;
}

INSTANTIATE_TEST_SUITE_P(Features, GateTest, testing::ValuesIn(kGates), [](const testing::TestParamInfo<GateCase>& info) {
    std::string name = info.param.name;
    // Test names generated by the library may not contain spaces, so "buddy play" becomes
    // "buddyplay". remove() only moves the kept characters forward; erase() then cuts off the
    // rest.
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
});

TEST_F(MainMenuTest, TheBuddiesAskForTheSocialLoginButTheInboxButtonDoesNot) {
    signIn();
    openMenu();
    ASSERT_TRUE(driver.tap("MENU"));
    pass(0.5f);
    ASSERT_TRUE(driver.tap("BUDDIES"));
    pass(0.3f);
    EXPECT_EQ(popupTitle(), "Facebook login required");
    // The social gate keeps its feature in the same way as the sign-in gate, and CANCEL drops it
    // again.
    EXPECT_EQ(data()->getPendingButton(), ButtonTypeBuddies);
    answerPopup(false);
    EXPECT_EQ(data()->getPendingButton(), ButtonTypeNone);
    ASSERT_TRUE(driver.tap("INBOX"));
    pass(0.1f);
    // One entry only: the cancelled BUDDIES opened nothing, and INBOX went straight through
    // without the social login.
    EXPECT_EQ(routes(), std::vector<SceneRoute>{SceneRoute::ChatInbox});
}

TEST_F(MainMenuTest, TheAchievementsShowOverTheMenuWhichKeepsRunning) {
    signIn();
    MainMenuScene* scene = openMenu();
    ASSERT_TRUE(driver.tap("MENU"));
    pass(0.5f);
    ASSERT_TRUE(driver.tap("ACHIEVEMENTS"));
    pass(0.1f);
    EXPECT_EQ(kit->gamesAccount().showAchievementsCalls, 1);
    // The achievements are a view of the games account and not a scene of the game, so the menu
    // stays the running scene and its chat check must not have been stopped.
    EXPECT_EQ(running(), scene);
    EXPECT_TRUE(scene->isScheduled(MainMenuScene::kChatCheckKey));
    // Signed out in the achievements view: the stored flag follows.
    ASSERT_TRUE(static_cast<bool>(VNLoginManager::getInstance()->statusCallback));
    // Stands for the sign-out inside that view. The status reaches the menu's side through
    // statusCallback, which is why the line before makes sure that one is set.
    VNLoginManager::getInstance()->onConnectionStatusChanged(kit::GamesAccount::kSignInFailed);
    EXPECT_FALSE(settings()->isPlayerLogin());
}

// --- the header ---

TEST_F(MainMenuTest, TheHeaderFitsTheNameToTheLogoAndWidensTheCoinBoxesByTheExcessOnce) {
    // The coin figure comes from two sources, and in both rows the larger one is shown: 900
    // against 40, and 1234567 against 0. The second is shortened in units of 100000: 1234567 /
    // 100000 = 12.34567, shown as "12.35L".
    const struct {
        const char* name;
        int coinsStat, coinTotal;
        const char* coins;
        bool scaled;
    } cases[] = {
        {"Ann", 40, 900, "900", false},
        {"Wolfeschlegelsteinhausenbergerdorff the Elder", 1234567, 0, "12.35L", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings()->setPlayerName(c.name);
        settings()->setPlayerStatistics(COINS_EARNED, c.coinsStat);
        data()->setCoinTotal(c.coinTotal);
        MainMenuScene* scene = openMenu();
        engine::ui::Text* name = scene->getNameText();
        EXPECT_EQ(name->getString(), getValidName(c.name, MainMenuScene::kNameLength));
        engine::Node* topLeft = find("topLeft");
        engine::Node* logo = find("topCenter/GameLogo");
        // The width left for the name: the distance from the name's own position, which is
        // relative to topLeft, to the centre group, less 0.65 of the logo's scaled width.
        const float room = find("topCenter")->getPositionX() - topLeft->getPositionX() - name->getPositionX() -
                           0.65f * logo->getContentSize().width * logo->getScaleX();
        // A name that is too long is shrunk until it just fills that room, while a short one keeps
        // its scale of 1 and is not stretched.
        if (c.scaled) EXPECT_NEAR(name->getContentSize().width * name->getScaleX(), room, 0.01f);
        else EXPECT_FLOAT_EQ(name->getScaleX(), 1.0f);

        EXPECT_EQ(scene->getCoinText()->getString(), c.coins);
        // If the coin text is 20 wider than its room, the boxes must measure 290 and 320. If it is
        // narrower, max() gives 0 and they keep 270 and 300.
        const float excess = std::max(0.0f, scene->getCoinText()->getContentSize().width - MainMenuScene::kCoinTextRoom);
        engine::Node* blue = find("topRight/coinAmountBg_B");
        engine::Node* yellow = find("topRight/coinAmountBg_Y");
        EXPECT_FLOAT_EQ(blue->getContentSize().width, 270.0f + excess);
        EXPECT_FLOAT_EQ(yellow->getContentSize().width, 300.0f + excess);
        // The widths must be worked out from the original ones each time. With an excess of 20,
        // widening the current width again would give 310 instead of 290.
        scene->setPlayerDetails();  // a second fill does not widen them again
        EXPECT_FLOAT_EQ(blue->getContentSize().width, 270.0f + excess);
    }
}

TEST_F(MainMenuTest, ANewNameIsFittedAgainWhenItComes) {
    settings()->setPlayerName("Wolfeschlegelsteinhausenbergerdorff");
    MainMenuScene* scene = openMenu();
    // The long name must really have been shrunk, or the scale of 1 at the end would prove
    // nothing.
    ASSERT_LT(scene->getNameText()->getScaleX(), 1.0f);
    settings()->setPlayerName("Bo");
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(MainMenuScene::kNameUpdatedEvent);
    EXPECT_EQ(scene->getNameText()->getString(), "Bo");
    // The new fit starts from the full scale; if the scale of the long name were kept, "Bo" would
    // show too small.
    EXPECT_FLOAT_EQ(scene->getNameText()->getScaleX(), 1.0f);
}

TEST_F(MainMenuTest, ThePictureFollowsTheStoredChoice) {
    const struct {
        int choice;
        const char* shows;
    } cases[] = {{1, "Player_icon_Male"}, {2, "Player_icon_Female"}, {3, "picture"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        settings()->setPlayerProfilePicPreference(c.choice);
        // An id is stored for all three choices, so that the picture in the third row is due to
        // the stored choice and not to the presence of an id.
        settings()->setFacebookPlayerId("4242");
        MainMenuScene* scene = openMenu();
        engine::Node* icon = find("topLeft/touchPanel/playerIcon");
        EXPECT_EQ(NodeFinder::find(icon, "Player_icon_Male")->isVisible(), std::string(c.shows) == "Player_icon_Male");
        EXPECT_EQ(NodeFinder::find(icon, "Player_icon_Female")->isVisible(),
                  std::string(c.shows) == "Player_icon_Female");
        engine::Node* place = NodeFinder::find(icon, "Player_Profile_PH");
        // The picture sits in a clipping node that must be the first child of its placeholder; the
        // cast gives null for any other node, and the assertion then stops the test.
        auto* clip = dynamic_cast<engine::ClippingNode*>(place->getChildren().at(0));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->isVisible(), std::string(c.shows) == "picture");
        scene->setPlayerDetails();
        // After a second fill there may be one picture or still none, but not a second one laid
        // over the first.
        EXPECT_LE(clip->getChildrenCount(), 1u) << "one picture at a time";
    }
}

TEST_F(MainMenuTest, TheUnreadDotShowsWhenAFriendHasANewMessageAndNeverHidesItself) {
    auto friendOf = [](bool unread) {
        auto f = std::make_shared<BuddyDetail>();
        f->hasNewMessage = unread;
        return f;
    };
    VNFacebookManager::sharedManager()->friendList = {friendOf(false)};
    MainMenuScene* scene = openMenu();
    EXPECT_FALSE(scene->getUnreadDot()->isVisible());
    // The newline belongs to the search: it makes sure that nothing such as "(unread)" follows the
    // button's name.
    EXPECT_NE(driver.screenText().find("INBOX\n"), std::string::npos) << driver.screenText();
    VNFacebookManager::sharedManager()->friendList = {friendOf(false), friendOf(true)};
    // The callback gets no message here; it is the friend list, changed just before, that decides
    // about the dot.
    scene->newChatMsgCallback(nullptr);
    EXPECT_TRUE(scene->getUnreadDot()->isVisible());
    // The terminal tells it on the button.
    EXPECT_NE(driver.screenText().find("INBOX (unread)\n"), std::string::npos) << driver.screenText();
    VNFacebookManager::sharedManager()->friendList = {friendOf(false)};
    // No friend has a new message any more, yet the dot stays: the callback may turn it on but
    // does not turn it off.
    scene->newChatMsgCallback(nullptr);
    EXPECT_TRUE(scene->getUnreadDot()->isVisible());
    VNFacebookManager::sharedManager()->friendList = {friendOf(true)};
    // A new menu reads the list as it opens, so the dot shows without any callback.
    EXPECT_TRUE(openMenu()->getUnreadDot()->isVisible());
}

// --- the tips ---

TEST_F(MainMenuTest, ATipRisesEveryElevenSecondsNeverTheSameTwiceWithTheBannerHiddenWhileItIsUp) {
    // A fixed seed makes the drawn tips the same in each run, so a failure can be repeated.
    engine::RandomHelper::seed(5);
    MainMenuScene* scene = openMenu();
    // Opening the menu already shows the banner, so the record is emptied to leave only the calls
    // made by the tips.
    host.ads.clear();
    engine::ui::Scale9Sprite* box = scene->getTipBox();
    ASSERT_NE(box, nullptr);
    const float hidden = box->getPositionY();
    pass(4.9f);
    // -1 means that no tip has been shown yet; 4.9 s is just short of the first one at 5 s.
    EXPECT_EQ(scene->getLastTipIndex(), -1);
    EXPECT_TRUE(host.ads.empty());
    int last = -1;
    // The steps of one round add up to 0.2 + 1.0 + 4.7 + 0.4 + 1.0 + 3.7 = 11 s, a full cycle.
    // Each round therefore begins 0.1 s before its tip rises: at 4.9 s, 15.9 s, 26.9 s and so on.
    // Whoever changes one step must balance it in another.
    for (int cycle = 0; cycle < 6; ++cycle) {
        SCOPED_TRACE(cycle);
        pass(0.2f);  // 5.1 s into the cycle's wait
        const int index = scene->getLastTipIndex();
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 16);
        EXPECT_NE(index, last);
        last = index;
        EXPECT_EQ(host.ads.back(), "-BannerAd");
        EXPECT_FALSE(scene->getTipLabel()->getString().empty());
        pass(1.0f);
        EXPECT_FLOAT_EQ(box->getPositionY(), 0.0f) << "up after 1 s";
        pass(4.7f);  // 5.8 s after it began to rise: still up
        EXPECT_FLOAT_EQ(box->getPositionY(), 0.0f);
        EXPECT_EQ(host.ads.back(), "-BannerAd");
        pass(0.4f);  // 6.2 s: going down, the banner back
        EXPECT_EQ(host.ads.back(), "+BannerAd");
        pass(1.0f);
        EXPECT_LT(box->getPositionY(), 0.0f) << "down after 1 s";
        pass(3.7f);  // to 10.9 s, just before the next tip
    }
    (void)hidden;
}

TEST_F(MainMenuTest, ATipListOfOneTipStillCyclesAndAnEvenTipOffersTheStrip) {
    // A tips file of a single tip, found before the game's own.
    const std::string dir = work.path() + "/tips/";
    engine::FileUtils::getInstance()->createDirectory(dir + "Plist");
    std::ofstream(dir + "Plist/TipsAndHint.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>TipsAndHints</key>"
           "<array><string>The only tip.</string></array></dict></plist>";
    // Must happen before the menu opens, and with true, so that this directory is searched ahead
    // of the others.
    engine::FileUtils::getInstance()->addSearchPath(dir, true);
    PeekNotificationWithType* notice = PeekNotificationWithType::createWithType(PeekNotificationTypeFriendJoinedGame);
    // The test keeps a reference of its own, because the same notice is added again in each cycle
    // while frames run in between. The release() at the end matches it.
    notice->retain();
    MainMenuScene* scene = openMenu();
    for (int cycle = 0; cycle < 3; ++cycle) {
        // A notice waits each time the tip comes; the even tip shows it.
        PeekNotificationHandler::getInstance()->addNotification(notice);
        // The first tip comes after 5 s and the later ones 11 s apart, so the checks fall at 5.1
        // s, 16.1 s and 27.1 s.
        pass(cycle == 0 ? 5.1f : 11.0f);
        // With one tip the rule against repeating the last cannot be kept: a draw repeated until
        // it differs would never end. Index 0 comes each time, and being even, it offers the
        // strip.
        EXPECT_EQ(scene->getLastTipIndex(), 0);
        EXPECT_EQ(scene->getTipLabel()->getString(), "The only tip.");
    }
    pass(0.5f);
    EXPECT_TRUE(scene->getPeekNotification()->isShowing() || scene->getPeekNotification()->isAppearing());
    notice->release();
}

TEST_F(MainMenuTest, AStripThatHasSunkIsNoLongerReadAndTheTipsStillRiseInSight) {
    PeekNotificationWithType* notice = PeekNotificationWithType::createWithType(PeekNotificationTypeFriendLoggedIn);
    notice->text = "- Ann just logged in";
    PeekNotificationHandler::getInstance()->addNotification(notice);
    openMenu();
    pass(1.0f);
    EXPECT_NE(driver.screenText().find("- Ann just logged in"), std::string::npos) << driver.screenText();
    pass(5.0f);  // the tick hides the strip with its single notice
    ASSERT_FALSE(menu()->getPeekNotification()->isShowing());
    // Searched without the leading "- ", so a message shown in another form would be found too.
    EXPECT_EQ(driver.screenText().find("Ann just logged in"), std::string::npos) << driver.screenText();
    // The tips still rise where they can be read: the strip's bar, which
    // carries their place, stays when the message sinks.
    const std::string tip = menu()->getTipLabel()->getString();
    // Needed for the search that follows: find() with an empty string succeeds in any text, so a
    // missing tip would pass unnoticed.
    ASSERT_FALSE(tip.empty());
    EXPECT_NE(driver.screenText().find(tip), std::string::npos) << driver.screenText();
}

// --- the first entry after the splash ---

TEST_F(MainMenuTest, TheFirstEntryFadesInAndStartsTheEffectsAfterFourSeconds) {
    data()->setFirstMenuAfterLaunch(true);
    // The third choice is the picture; with an icon chosen, the clipping node would stay hidden
    // and its reveal could not be seen.
    settings()->setPlayerProfilePicPreference(3);
    MainMenuScene* scene = openMenu();
    EXPECT_TRUE(scene->wasFirstEntry());
    EXPECT_FALSE(data()->isFirstMenuAfterLaunch());
    engine::Sprite* background = scene->getBackground();
    // Looks at the children anew on each call, so the same question can be asked before and after
    // the effects start.
    auto effects = [background] {
        for (engine::Node* child : background->getChildren())
            if (dynamic_cast<BackgroundFx*>(child) != nullptr) return true;
        return false;
    };
    engine::Node* clip = find("topLeft/touchPanel/playerIcon/Player_Profile_PH")->getChildren().at(0);
    EXPECT_EQ(background->getOpacity(), 0);
    // The samples enclose the fade: still 0 at 1.9 s, somewhere between at 3.1 s, and the full 255
    // at 4.1 s. The effects and the banner must wait until the last of them.
    pass(1.9f);
    EXPECT_EQ(background->getOpacity(), 0);
    EXPECT_FALSE(clip->isVisible());
    pass(1.2f);  // 3.1 s: the picture is revealed, the fade half done
    EXPECT_TRUE(clip->isVisible());
    EXPECT_GT(background->getOpacity(), 0);
    EXPECT_LT(background->getOpacity(), 255);
    EXPECT_FALSE(effects());
    EXPECT_EQ(std::count(host.ads.begin(), host.ads.end(), "+BannerAd"), 0);
    pass(1.0f);  // 4.1 s
    EXPECT_EQ(background->getOpacity(), 255);
    EXPECT_TRUE(effects());
    EXPECT_EQ(std::count(host.ads.begin(), host.ads.end(), "+BannerAd"), 1);

    // Another entry: the effects and the banner at once.
    host.ads.clear();
    MainMenuScene* again = openMenu();
    EXPECT_FALSE(again->wasFirstEntry());
    EXPECT_EQ(again->getBackground()->getOpacity(), 255);
    bool started = false;
    for (engine::Node* child : again->getBackground()->getChildren())
        started = started || dynamic_cast<BackgroundFx*>(child) != nullptr;
    EXPECT_TRUE(started);
    EXPECT_EQ(host.ads.front(), "+BannerAd");
}

// --- the first name entry ---

TEST_F(MainMenuTest, AFirstTimePlayerGetsOneNameEntryHoweverOftenTheSignInContinues) {
    data()->setBasicProfileUpdated(false);
    MainMenuScene* scene = openMenu();
    PlayerProfileBasicPopup* entry = scene->getNamePopup();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
    // Called directly, twice, in place of sign-ins that continue. Neither call may add a second
    // entry or replace the one that is open, which might already hold typed text.
    scene->setServerCallbacks(0);
    scene->setServerCallbacks(0);
    int entries = 0;
    // The comparison counts as 1 for each child that is a name entry and as 0 for the others.
    for (engine::Node* child : scene->getChildren()) entries += dynamic_cast<PlayerProfileBasicPopup*>(child) != nullptr;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(scene->getNamePopup(), entry);
}

TEST_F(MainMenuTest, AnOfflineFirstPlayerSavesTheNameHereAndTheMenuShowsIt) {
    host.network = false;
    data()->setBasicProfileUpdated(false);
    MainMenuScene* scene = openMenu();
    ASSERT_TRUE(scene->getNamePopup()->isVisible());
    scene->getNamePopup()->getNameField()->setString("Offline Olga");
    // The box is ticked before SAVE, as in the online test of the name entry.
    ASSERT_TRUE(driver.tap("EULA_CheckBox"));
    ASSERT_TRUE(driver.tap("SAVE"));
    pass(0.6f);
    EXPECT_FALSE(scene->getNamePopup()->isVisible());
    // No server can be reached, so the name has to be stored on the device, and the profile counts
    // as updated all the same.
    EXPECT_EQ(settings()->getPlayerName(), "Offline Olga");
    EXPECT_TRUE(data()->getBasicProfileUpdated());
    EXPECT_EQ(scene->getNameText()->getString(), "Offline Olga");
}

}  // namespace
}  // namespace menutest
