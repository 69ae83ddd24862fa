// The main menu's online work against the local game server: random play,
// a feature carried out after the sign-in it waited for, the update check,
// the leaderboard topper, friends' activity, the chat reconnection and the
// first name entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "online/ChannelServices.h"
#include "online/ChatSocketServerHandler.h"
#include "online/PeekNotificationHandler.h"
#include "online/ServerHandler.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/ui/Text.h"
#include "platform/network/HttpClient.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/Widget.h"
#include "screens/MainMenuScene.h"
#include "screens/PeekNotification.h"
#include "screens/PlayerProfileBasicPopup.h"
#include "screens/RandomPlayerNotification.h"
#include "tests/screens/MenuFixture.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"

namespace menutest {
namespace {

// The tests drive the real menu scene against the local server and check three records: the
// screens in opened, the requests the server received, and the state of the scene and its
// singletons. SetUp enters a name, so the name entry stays out of the way until a test withdraws
// it. A test that needs a session calls signIn() before openMenu(), because the menu starts its
// online work as it opens. Time moves in two ways: pass() runs a fixed stretch of menu time, while
// waitFor() runs frames until a reply has had its effect.
class MenuOnlineTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        nameEntered();
    }
    ServerHandler* server() const { return ServerHandler::getInstance(); }
    VNDataManager* data() const { return VNDataManager::getInstance(); }
    // The requests of one method that reached the local server, as query text: size() tells how
    // often it was asked, and find() looks for a parameter such as "&type=2".
    std::vector<std::string> queries(const std::string& method) const { return control().queries(method); }
    // Looks through all recorded openings, not just the last one, so a false result means that
    // none of them had this route.
    bool opens(SceneRoute route) const {
        for (const Opened& o : opened)
            if (o.route == route) return true;
        return false;
    }
    // Frames in real time until the server client has nothing on its way.
    static bool settled() {
        // The count is also zero before a request has been sent, so a test must first let the menu
        // send it. AnEmptyListEndsTheTopperCycle passes 1.1 s, just beyond the topper's 1 s wait,
        // and only then calls this.
        return waitFor([] { return engine::network::HttpClient::getInstance()->pendingCount() == 0; });
    }
};

// --- random play ---

TEST_F(MenuOnlineTest, RandomPlayJoinsARoomOfFourAndOpensTheWaitingRoom) {
    signIn();
    MainMenuScene* scene = openMenu();
    ASSERT_TRUE(driver.tap("RANDOM PLAY"));
    EXPECT_TRUE(scene->getLoadingIndicator()->isVisible());
    ASSERT_TRUE(waitFor([this] { return opens(SceneRoute::WaitingRoom); }));
    // Exactly one join must go out for one tap. The assertion also protects the index 0 in the
    // next line, which would be out of range on an empty list.
    ASSERT_EQ(queries("room.join").size(), 1u);
    EXPECT_NE(queries("room.join")[0].find("&type=2"), std::string::npos) << queries("room.join")[0];
    EXPECT_NE(server()->roomId, 0);
    const Opened& room = opened.back();
    EXPECT_EQ(room.args.title, "Random Player");
    EXPECT_EQ(room.args.seats, 4);
    EXPECT_EQ(data()->getPreviousSceneType(), SceneTypeMainMenu);
}

TEST_F(MenuOnlineTest, AFailedJoinStaysOnTheMenuWithItsButtonAndSaysSo) {
    signIn();
    // Three ways for a join to fail: an error code, a well-formed reply without room data, and a
    // body that cannot be parsed. All of them must end in the same pop-up and the same restored
    // menu.
    const struct {
        const char* name;
        const char* script;
    } replies[] = {{"refused", R"({"method":"room.join","code":3,"msg":false})"},
                   {"no room", R"({"method":"room.join","msg":{}})"},
                   {"broken", R"({"method":"room.join","body":"{not json"})"}};
    for (const auto& r : replies) {
        SCOPED_TRACE(r.name);
        control().script(r.script);
        // A stale nonzero id has to be there for the "no room" case to mean anything: a menu that
        // judged success by roomId alone would take 77 for the joined room and open the waiting
        // room.
        server()->roomId = 77;  // the room of an earlier game
        MainMenuScene* scene = openMenu();
        ASSERT_TRUE(driver.tap("RANDOM PLAY"));
        ASSERT_TRUE(waitFor([this] { return popupShows(); }));
        EXPECT_EQ(popupTitle(), "Random Play");
        EXPECT_EQ(running(), scene);
        EXPECT_FALSE(opens(SceneRoute::WaitingRoom));
        EXPECT_FALSE(scene->getLoadingIndicator()->isVisible());
        auto* button = dynamic_cast<engine::ui::Widget*>(scene->getLayout()->findDescendantByName("btnRandomPlay"));
        EXPECT_TRUE(button->isTouchEnabled());
        // Tapping random play stops this timer and drops the notice listener before the request
        // goes out, so a failed join has to bring both back, or the menu would stay without its
        // chat check and its notices.
        EXPECT_TRUE(scene->isScheduled(MainMenuScene::kChatCheckKey)) << "the menu takes its work back";
        EXPECT_TRUE(static_cast<bool>(PeekNotificationHandler::getInstance()->noticeListener));
        answerPopup(true);
    }
}

TEST_F(MenuOnlineTest, RandomPlayLetsGoOfTheMenusWorkBeforeItAsksForTheRoom) {
    signIn();
    // Holds the answer to room.join back until deliver(), which gives the test a stretch of time
    // in which the request is out and unanswered. It is set up before the tap that sends the
    // request.
    testsupport::LateReply late(control(), "room.join");
    MainMenuScene* scene = openMenu();
    // These two assertions give the later checks their value: a menu that never had the timer or
    // the listener would pass them without letting go of anything.
    ASSERT_TRUE(scene->isScheduled(MainMenuScene::kChatCheckKey));
    ASSERT_TRUE(static_cast<bool>(PeekNotificationHandler::getInstance()->noticeListener));
    // Forgets the banner calls made while the menu opened, so that the comparison below with
    // exactly one "-BannerAd" covers the tap alone.
    host.ads.clear();
    ASSERT_TRUE(driver.tap("RANDOM PLAY"));
    // While the room is on its way, nothing of the menu runs.
    EXPECT_FALSE(scene->isScheduled(MainMenuScene::kChatCheckKey));
    EXPECT_FALSE(scene->isScheduled(MainMenuScene::kTopperFetchKey));
    EXPECT_FALSE(static_cast<bool>(PeekNotificationHandler::getInstance()->noticeListener));
    EXPECT_EQ(host.ads, std::vector<std::string>{"-BannerAd"});
    EXPECT_TRUE(scene->getLoadingIndicator()->isVisible());
    ASSERT_TRUE(late.deliver());
    ASSERT_TRUE(waitFor([this] { return opens(SceneRoute::WaitingRoom); }));
}

TEST_F(MenuOnlineTest, AJoinAnsweredAfterTheMenuLeftOpensNothing) {
    signIn();
    testsupport::LateReply late(control(), "room.join");
    openMenu();
    ASSERT_TRUE(driver.tap("RANDOM PLAY"));
    // Another screen takes the menu's place meanwhile (as a server alert's
    // restart or a push notification's inbox would).
    engine::Director::getInstance()->replaceScene(StandIn::create("elsewhere"));
    // The replacement takes effect in the frames that follow, so they must run before the reply is
    // delivered. The next assertion makes sure that the reply really finds no menu.
    pass(0.1f);
    ASSERT_EQ(menu(), nullptr);
    ASSERT_TRUE(late.deliver());
    EXPECT_FALSE(opens(SceneRoute::WaitingRoom));
}

TEST_F(MenuOnlineTest, RandomPlayAfterTheLoginItNeededJoinsWithoutAnotherTap) {
    // A player the server does not know yet, whose games account can sign in.
    MainMenuScene* scene = openMenu();
    // There was no signIn() before, so this tap ends at the sign-in gate instead of sending
    // room.join.
    ASSERT_TRUE(driver.tap("RANDOM PLAY"));
    pass(0.2f);
    ASSERT_EQ(popupTitle(), "Player login needed");
    // The pending button carries the feature across the login: the gate stores it here, and once
    // the sign-in chain is through, the menu carries it out without a second tap.
    EXPECT_EQ(data()->getPendingButton(), ButtonTypeRandomPlay);
    answerPopup(true);  // LOGIN: the sign-in chain runs on the menu
    // The longer limit covers the whole chain, the login first and the join after it.
    ASSERT_TRUE(waitFor([this] { return opens(SceneRoute::WaitingRoom); }, 20.0));
    EXPECT_NE(server()->userId, 0u);
    EXPECT_EQ(queries("user.login").size(), 1u);
    // One join in all: the stored action is carried out once, however many steps the sign-in chain
    // takes.
    EXPECT_EQ(queries("room.join").size(), 1u);
    (void)scene;
}

// --- the update check ---

TEST_F(MenuOnlineTest, ANewerBuildOnTheServerAsksForTheUpdateAndThePopUpStays) {
    std::vector<std::string> browsed;
    engine::Application::setUrlOpener([&browsed](const std::string& url) {
        browsed.push_back(url);
        return true;
    });
    signIn();
    control().call("config", R"({"androidBuildVersion":"9.9.9"})");
    MainMenuScene* scene = openMenu();
    ASSERT_TRUE(waitFor([this] { return popupShows(); }));
    EXPECT_EQ(popupTitle(), "Update..!");
    EXPECT_EQ(scene->getCommonPopup()->getRecentPopupType(), CommonPopupTypeUpdateRequired);
    // Answered twice on purpose. The pop-up must survive each answer, so both open the address and
    // browsed ends with two entries.
    answerPopup(true);
    answerPopup(true);
    EXPECT_TRUE(popupShows());
    EXPECT_EQ(browsed.size(), 2u);
    // The opener holds a reference to the local browsed, so it is taken out before that vector
    // goes out of scope.
    engine::Application::setUrlOpener(nullptr);

    // The installed build: nothing to ask.
    control().call("config", R"({"androidBuildVersion":"00.03.85"})");
    openMenu();
    // That no pop-up shows means something only after the server has answered: first the requests
    // finish, then 0.1 s gives a pop-up the time to appear.
    ASSERT_TRUE(settled());
    pass(0.1f);
    EXPECT_FALSE(popupShows());
}

// --- the leaderboard topper ---

TEST_F(MenuOnlineTest, TheTopperCardShowsTheBestOfEachListInTurnForTenSeconds) {
    // With 90000 coins against the signed-in player's 10, this player is the best of the list and
    // must be the one on the card.
    control().call("player", R"({"name":"Top Tina","coin":90000})");
    signIn(R"({"name":"Menu Player","coin":10})");
    MainMenuScene* scene = openMenu();
    RandomPlayerNotification* card = scene->getTopperCard();
    // The two lists take turns and the test does not assume which comes first. It reads the toggle
    // before the first request and expects the other list on the second.
    const bool friendsFirst = scene->getTopperToggle();
    // Requests counted by the server client's tickets: a control call would
    // run frames of its own while it waits.
    auto sent = [this] { return server()->nextTicket(); };
    const auto atStart = sent();
    // 0.95 s and then 1.05 s lie on either side of the 1 s wait, so both a request that is too
    // early and one that is too late would fail.
    pass(0.95f);
    EXPECT_EQ(sent(), atStart) << "asked only 1 s after the sign-in continuation";
    pass(0.1f);
    EXPECT_EQ(sent(), atStart + 1);
    ASSERT_TRUE(waitFor([card] { return !card->getRankText()->getString().empty(); }));
    EXPECT_EQ(card->getNameText()->getString(), "Top Tina");
    // A player without friends is asked the global list either way; the
    // card says which list it stands for.
    EXPECT_EQ(card->getRankText()->getString(), friendsFirst ? "Friends: 1" : "Global: 1");
    // Emptied so that the wait for the second showing cannot end at once on the text of the first.
    card->getRankText()->setString("");
    const auto shown = sent();
    // Counted from the card's showing, the steps reach 9.9 s (still up), 10.1 s (hidden), 10.9 s
    // (nothing asked yet) and 11.0 s (the next request).
    pass(9.9f);
    EXPECT_TRUE(scene->isScheduled(MainMenuScene::kTopperHideKey));
    pass(0.2f);  // hidden at 10 s
    EXPECT_FALSE(scene->isScheduled(MainMenuScene::kTopperHideKey));
    EXPECT_EQ(sent(), shown);
    pass(0.8f);
    EXPECT_EQ(sent(), shown);
    pass(0.1f);  // asked again 1 s later
    EXPECT_EQ(sent(), shown + 1);
    ASSERT_TRUE(waitFor([card] { return !card->getRankText()->getString().empty(); }));
    EXPECT_EQ(card->getRankText()->getString(), friendsFirst ? "Global: 1" : "Friends: 1");
    const std::vector<std::string> asked = queries("leaderboard.global");
    ASSERT_EQ(asked.size(), 2u);
    for (const std::string& query : asked) EXPECT_NE(query.find("&limit=1"), std::string::npos) << query;
}

TEST_F(MenuOnlineTest, TheFirstMenuAfterTheSplashAsksForTheTopperOnlyAfterFourSeconds) {
    signIn();
    // Has to be set before openMenu(), since the menu takes up this flag as it opens.
    data()->setFirstMenuAfterLaunch(true);
    openMenu();
    auto sent = [this] { return server()->nextTicket(); };
    const auto atStart = sent();
    // 3.9 s and 4.1 s enclose the 4 s wait that replaces the usual 1 s on the first entry.
    pass(3.9f);
    EXPECT_EQ(sent(), atStart);
    pass(0.2f);
    EXPECT_EQ(sent(), atStart + 1) << "the topper's request";
}

TEST_F(MenuOnlineTest, AnEmptyListEndsTheTopperCycle) {
    signIn();
    control().script(R"({"method":"leaderboard.global","msg":{"leaderboard":[]}})");
    MainMenuScene* scene = openMenu();
    pass(1.1f);
    ASSERT_TRUE(settled());
    // Longer than a full turn of the card, 10 s shown plus 1 s until the next request, so a single
    // query afterwards means that the cycle has ended and is not merely waiting.
    pass(15.0f);
    EXPECT_EQ(queries("leaderboard.global").size(), 1u);
    EXPECT_TRUE(scene->getTopperCard()->getRankText()->getString().empty());
}

// --- friends' activity ---

TEST_F(MenuOnlineTest, AFriendsActivityFromTheServersNotificationsShowsOnTheStrip) {
    signIn();
    MainMenuScene* scene = openMenu();
    PeekNotification* strip = scene->getPeekNotification();
    ASSERT_FALSE(strip->isShowing());
    // The notification is addressed to the id the server gave this player, so signIn() must come
    // first. The text arrives on the strip with "- " in front of it.
    control().call("notify", "{\"user_id\":\"" + std::to_string(server()->userId) +
                                 R"(","notification_type":6,"message":"A friend just logged in"})");
    server()->startListeningForNotification();
    ASSERT_TRUE(waitFor([strip] { return strip->getFirstText()->getString() == "- A friend just logged in"; }));
    // Coming up (the strip's own 5 s tick may take it down again soon after).
    EXPECT_TRUE(strip->isAppearing() || strip->isShowing());
    server()->stopListeningForNotification();
}

// --- the chat reconnection ---

TEST_F(MenuOnlineTest, ThemenuTriesTheChatChannelAtMostFourTimesAndANewMenuTriesAgain) {
    signIn();
    // The chat channel's server is not there: every attempt fails.
    ChannelServices::getInstance()->socketPort = 1;
    MainMenuScene* scene = openMenu();
    EXPECT_EQ(scene->getChatReconnections(), 1) << "the sign-in continuation's attempt";
    // Six rounds offer more occasions than are left: one attempt at the opening and three more
    // make 4, and the remaining rounds must not add to it.
    for (int check = 0; check < 6; ++check) {
        pass(3.0f);
        waitFor([] { return ChatSocketServerHandler::getInstance()->socketState != 1; }, 5.0);
    }
    EXPECT_EQ(scene->getChatReconnections(), 4);
    EXPECT_FALSE(ChatSocketServerHandler::getInstance()->socketConnected);
    // The count belongs to the scene and not to the chat handler, so a new menu begins again with
    // its own first attempt.
    MainMenuScene* again = openMenu();
    EXPECT_EQ(again->getChatReconnections(), 1);
}

// --- the first name entry ---

TEST_F(MenuOnlineTest, AnOffensiveNameKeepsTheEntryOpenAndAGoodOneIsSavedOnTheServer) {
    // Withdraws what SetUp entered, before the menu opens, so that the menu brings up the name
    // entry.
    data()->setBasicProfileUpdated(false);
    signIn(R"({"name":""})");
    MainMenuScene* scene = openMenu();
    PlayerProfileBasicPopup* entry = scene->getNamePopup();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(driver.tap("EULA_CheckBox"));
    entry->getNameField()->setString("offensive words");
    ASSERT_TRUE(driver.tap("SAVE"));
    ASSERT_TRUE(waitFor([this] { return popupShows(); }));
    EXPECT_EQ(popupTitle(), "Player Name!");
    EXPECT_EQ(scene->getCommonPopup()->getRecentPopupType(), CommonPopupTypeOffensiveName);
    EXPECT_TRUE(entry->isVisible());
    // The refused name must give the button back, because the second try below goes through the
    // same entry and the same button.
    EXPECT_TRUE(entry->getSaveButton()->isTouchEnabled());
    answerPopup(true);

    entry->getNameField()->setString("Gentle Gina");
    ASSERT_TRUE(driver.tap("SAVE"));
    ASSERT_TRUE(waitFor([entry] { return !entry->isVisible(); }));
    EXPECT_EQ(UserDefaultManager::getInstance()->getPlayerName(), "Gentle Gina");
    EXPECT_TRUE(data()->getBasicProfileUpdated());
    EXPECT_EQ(scene->getNameText()->getString(), "Gentle Gina");
    // Among the other updates (the entry's gender, ...), the name's.
    const std::vector<std::string> updates = queries("user.update");
    // Several updates are sent, so the test searches all of them and relies on no order. The three
    // parameters must stand together in one query, with the space of the name written as %20.
    EXPECT_TRUE(std::any_of(updates.begin(), updates.end(), [](const std::string& query) {
        return query.find("&name=Gentle%20Gina&profile_category=2&gender=1") != std::string::npos;
    }));
}

}  // namespace
}  // namespace menutest
