// The leaderboard screen against the local server's leaderboards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/UserDefaultManager.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "screens/MainMenuScene.h"
#include "screens/ReplyWait.h"
#include "screens/player/LeadeboardScreen.h"
#include "screens/player/LeaderboardPlayerNode.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/ServerScreenTest.h"
#include "ui/LoadingIndicatorLayer.h"

namespace {

using testsupport::ServerScreenTest;

// Each test sets up the server's players or scripts its next reply, opens a real LeadeboardScreen,
// and then checks both sides: the rows, texts and styles on the screen, and the requests the
// server recorded. A script has to be in place before the action that sends its request. The
// static helpers turn rows into plain strings, so a failed comparison prints readable text.
class LeaderboardTest : public ServerScreenTest {
protected:
    // Opens the screen and waits for its first list.
    LeadeboardScreen* open() {
        // The screen asks for the global list without a tap, so a script or player meant for it
        // must be set before this call. The wait ends when the loading indicator has gone, which
        // is also so when the request failed.
        auto* board = LeadeboardScreen::createScene();
        show(board);
        waitFor([] { return !busy(); });
        return board;
    }
    // Signed in to the server; the social network's "100" has the friend
    // Bo, who plays, and logs in at the gate.
    bool signInWithAFriend() {
        // The two users name each other as friends. Bo's facebook_id below is the same "200",
        // which ties the server's player to the social user.
        social().addUser("100", "Ada Love", R"(["200"])");
        social().addUser("200", "Bo Plays", R"(["100"])");
        social().loginAs("100");
        // The false makes Bo another player and not the local one; signIn then handles the local
        // player.
        addPlayer(R"({"name":"Bo","facebook_id":"200","coin":50})", false);
        return signIn();
    }
    // The next leaderboard reply holds these rows.
    void nextRows(const std::string& method, const std::string& rowsJson) {
        // The rows are pasted into the reply as they are, so rowsJson must be a complete JSON
        // array, brackets included. The method must match the request's, as in
        // "leaderboard.friends".
        script(R"({"method":")" + method + R"(","msg":{"leaderboard":)" + rowsJson + "}}");
    }
    // Builds n rows with consecutive ranks and falling scores. rows(2) gives P1 with user_id 1001
    // and score 9999, then P2 with 1002 and 9998; rows(0) gives "[]".
    static std::string rows(int n, int fromRank = 1) {
        std::string out = "[";
        for (int i = 0; i < n; ++i) {
            if (i > 0) out += ",";
            const int rank = fromRank + i;
            out += R"({"user_id":)" + std::to_string(1000 + rank) + R"(,"name":"P)" + std::to_string(rank) +
                   R"(","normal_rank":)" + std::to_string(rank) + R"(,"total_score":)" +
                   std::to_string(10000 - rank) + "}";
        }
        return out + "]";
    }
    // An entry that is not a player row counts as a header, so one list of strings can show both
    // the order of the rows and where the headers stand.
    static std::string rankOf(engine::Node* entry) {
        auto* row = dynamic_cast<LeaderboardPlayerNode*>(entry);
        return row != nullptr ? row->getRankText()->getString() : "header";
    }
    static std::vector<std::string> ranks(const LeadeboardScreen* board) {
        std::vector<std::string> out;
        for (engine::Node* entry : board->getEntries()) out.push_back(rankOf(entry));
        return out;
    }
    // A band that is missing and one that is there but hidden both give false.
    static bool bandShown(engine::Node* entry, const char* band) {
        engine::Node* node = engine::ui::NodeFinder::find(entry, band);
        return node != nullptr && node->isVisible();
    }
    static std::string text(engine::Node* root, const char* path) {
        auto* label = engine::ui::NodeFinder::findAs<engine::ui::Text>(root, path);
        return label != nullptr ? label->getString() : "<none>";
    }
};

TEST_F(LeaderboardTest, AGlobalListOfAHundredIsBandedAndMarksTheOwnRank) {
    // 100 players, the local player at position 31 by coins.
    std::uint64_t me = 0;
    // The coins fall by one with each rank, from 99999 for rank 1 to 99900 for rank 100. There are
    // no ties, so the server's order by coins is the loop's order, and "Me" with 99969 coins is
    // 31st.
    for (int rank = 1; rank <= 100; ++rank) {
        const std::string name = rank == 31 ? "Me" : "Player " + std::to_string(rank);
        const testsupport::ServerPlayer p =
            addPlayer(R"({"name":")" + name + R"(","coin":)" + std::to_string(100000 - rank) + "}", rank == 31);
        if (rank == 31) me = p.userId;
    }
    ASSERT_NE(me, 0u);
    // The stored rank 10 differs from the real 31 on purpose: it lies in the gold band, the real
    // one in the silver, so the checks on the own row can tell which of the two was used.
    UserDefaultManager::getInstance()->setPlayerStatistics(LEADERBOARD_RANK, 10);
    LeadeboardScreen* board = open();
    EXPECT_EQ(queries("leaderboard.global").size(), 1u);
    EXPECT_NE(queries("leaderboard.global")[0].find("&limit=100"), std::string::npos);

    const auto& entries = board->getEntries();
    // 100 rows and three headers, for gold, silver and bronze.
    ASSERT_EQ(entries.size(), 103u);
    // 103 entries of 167 each make 17201.
    EXPECT_FLOAT_EQ(board->getScrollView()->getInnerContainerSize().height, 17201.0f);
    EXPECT_TRUE(board->getSlider()->isVisible());
    // A rank's entry index is the rank less one plus the headers above it: rank 25 has one header
    // and is entry 25, rank 31 has two and is entry 32, rank 51 has three and is entry 53. The
    // cases take both sides of the silver and bronze headers.
    struct Band {
        std::size_t entry;
        const char* shown;  // header band or row style node
        const char* rank;
    } bands[] = {{0, "sprGold", "header"},   {1, "gold", "1."},       {25, "gold", "25."},
                 {26, "sprSilver", "header"}, {32, "silver", "31."},  {52, "sprBronze", "header"},
                 {53, "bronze", "51."},       {102, "bronze", "100."}};
    for (const Band& b : bands) {
        SCOPED_TRACE(b.entry);
        EXPECT_TRUE(bandShown(entries[b.entry], b.shown));
        EXPECT_EQ(rankOf(entries[b.entry]), b.rank);
    }
    EXPECT_EQ(text(entries[32], "playerName"), "Me");
    // The own row shows the rank found, in the gold style it was made with.
    EXPECT_EQ(board->getOwnRow()->getRankText()->getString(), "31.");
    // Rank 31 would be silver in the list; the arriving list changes the own row's number but not
    // its style.
    EXPECT_EQ(board->getOwnRow()->getStyle(), LeaderboardListTypeGold);
    // Entries run downwards from the top of the container, so the earlier one has the larger y.
    EXPECT_FLOAT_EQ(entries[1]->getPositionY() - entries[2]->getPositionY(), 167.0f);
    EXPECT_FLOAT_EQ(entries[0]->getPositionY(), 17201.0f - 75.0f);
}

// The list may come before the screen is on stage: its indicator is
// hidden all the same.
TEST_F(LeaderboardTest, AListThatComesBeforeTheScreenShowsLeavesNoIndicator) {
    addPlayer(R"({"name":"Me"})");
    LeadeboardScreen* board = LeadeboardScreen::createScene();
    // The wait below runs the loop while the screen is not yet on stage. This reference keeps the
    // screen alive until show has taken it, and the release after that gives it back.
    board->retain();
    ASSERT_TRUE(waitFor([board] { return !board->getEntries().empty(); }));
    show(board);
    board->release();
    EXPECT_FALSE(busy());
}

TEST_F(LeaderboardTest, ShortListsKeepTheMinimumHeightAndHideTheSlider) {
    // The height is 167 for each entry, header included, but at least 770. Three players make 4
    // entries and 668, which is raised to 770; four make 5 entries and 835, the first height that
    // needs the slider.
    struct Case {
        int players;
        float height;
        bool slider;
    } cases[] = {{0, 770.0f, false}, {3, 770.0f, false}, {4, 835.0f, true}};
    addPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        nextRows("leaderboard.global", rows(c.players));
        LeadeboardScreen* board = open();
        // An empty list has no header either; otherwise the one gold header adds one to the
        // players.
        EXPECT_EQ(board->getEntries().size(), c.players == 0 ? 0u : static_cast<std::size_t>(c.players) + 1);
        EXPECT_FLOAT_EQ(board->getScrollView()->getInnerContainerSize().height, c.height);
        EXPECT_EQ(board->getSlider()->isVisible(), c.slider);
    }
}

// A row without a name is left out with its rank; a header due there stays.
TEST_F(LeaderboardTest, ANamelessPlayerGivesNoRowButItsHeaderStays) {
    // The scripted rows carry no normal_rank, so the ranks expected below come from the place in
    // the reply. The nameless first row still uses up rank 1, and the list begins with the header
    // and "2.".
    addPlayer();
    nextRows("leaderboard.global",
             R"([{"user_id":5,"name":""},{"user_id":6,"name":"Bo","gender":2,"profile_category":2,"facebook_id":77},
                 {"user_id":7,"name":"Cy","facebook_id":0},{"user_id":8,"name":"Di","facebook_id":88}])");
    LeadeboardScreen* board = open();
    EXPECT_EQ(ranks(board), (std::vector<std::string>{"header", "2.", "3.", "4."}));
    advance(1.0f / 60);  // the pictures come one frame later
    // Entry 0 is the header, so 1 to 3 are Bo, Cy and Di. Bo has a facebook_id, but her
    // profile_category of 2 comes with the female icon; Cy's id of 0 gives the male icon; Di, with
    // an id and no category, gets the social picture.
    struct Case {
        std::size_t entry;
        const char* icon;  // null: the social picture
    } cases[] = {{1, "Player_icon_Female"}, {2, "Player_icon_Male"}, {3, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        engine::Node* base = engine::ui::NodeFinder::find(board->getEntries()[c.entry], "profileBaseNode");
        engine::Node* holder = engine::ui::NodeFinder::find(base, "profilePicPH");
        // The holder gets a child for the social picture only; with an icon it stays empty.
        EXPECT_EQ(holder->getChildrenCount(), c.icon == nullptr ? 1u : 0u);
        for (const char* icon : {"Player_icon_Male", "Player_icon_Female"})
            EXPECT_EQ(base->getChildByName(icon)->isVisible(), c.icon != nullptr && std::string(c.icon) == icon);
    }
}

TEST_F(LeaderboardTest, TheOwnRowsStyleFollowsTheStoredRank) {
    // The bands are the list's own: gold up to 25, silver from 26, bronze from 51. A stored rank
    // of 0 is shown as "0." and counts as gold.
    struct Case {
        int rank;
        LeaderboardListType style;
        const char* shown;
    } cases[] = {{0, LeaderboardListTypeGold, "0."},
                 {25, LeaderboardListTypeGold, "25."},
                 {26, LeaderboardListTypeSilver, "26."},
                 {51, LeaderboardListTypeBronze, "51."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        UserDefaultManager::getInstance()->setPlayerStatistics(LEADERBOARD_RANK, c.rank);
        // The row is read straight after show, without open's wait, because the arriving list
        // would replace the stored rank with the one it finds.
        LeadeboardScreen* board = LeadeboardScreen::createScene();
        show(board);
        EXPECT_EQ(board->getOwnRow()->getStyle(), c.style);
        EXPECT_EQ(board->getOwnRow()->getRankText()->getString(), c.shown);
    }
}

// The friends' list needs the social network: the gate's pop-up first, the
// request after a login from it; the friends' rows have one style and no
// headers.
TEST_F(LeaderboardTest, TheFriendsListWaitsForASocialLoginFromTheGate) {
    ASSERT_TRUE(signInWithAFriend());
    LeadeboardScreen* board = open();
    ASSERT_TRUE(tapOnPanel("btnFriends"));
    EXPECT_EQ(popupTitle(), "Facebook login required");
    EXPECT_EQ(popupText(), "This feature is exclusively available\nwith Facebook login only");
    EXPECT_EQ(board->getShownList(), LeaderboardTypeGlobal);
    EXPECT_TRUE(queries("leaderboard.friends").empty());

    // Scripted before OK is pressed, since the login from the pop-up sends the friends request by
    // itself, with no second tap on the button.
    nextRows("leaderboard.friends", rows(10));
    pressPopupOk();
    // The request, the switch of the shown list and the end of the indicator come at different
    // moments, so all three are awaited before the rows are read.
    ASSERT_TRUE(waitFor([this, board] {
        return !queries("leaderboard.friends").empty() && board->getShownList() == LeaderboardTypeFriends && !busy();
    }));
    EXPECT_EQ(ranks(board), (std::vector<std::string>{"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "9.", "10."}));
    for (engine::Node* entry : board->getEntries()) EXPECT_TRUE(bandShown(entry, "friends"));
    EXPECT_EQ(text(board->getPanel(), "txtSubTitle"), "Friends :");
    // The button names the list a tap would lead to, not the one on screen.
    EXPECT_EQ(text(board->getPanel(), "btnFriends/btnTxt"), "GLOBAL");
    // The player's own social id goes first, then the friend's; %2c is the encoded comma between
    // them.
    EXPECT_NE(queries("leaderboard.friends")[0].find("&fb_friends_id=100%2c200&limit=100"), std::string::npos)
        << queries("leaderboard.friends")[0];

    // The way back to the global list needs no gate. It asks the server again instead of reusing
    // the first list, hence two global requests.
    ASSERT_TRUE(tapOnPanel("btnFriends"));
    ASSERT_TRUE(waitFor([this] { return queries("leaderboard.global").size() == 2 && !busy(); }));
    EXPECT_EQ(board->getShownList(), LeaderboardTypeGlobal);
    EXPECT_EQ(text(board->getPanel(), "txtSubTitle"), "Global :");
    EXPECT_EQ(text(board->getPanel(), "btnFriends/btnTxt"), "FRIENDS");
}

// No reply: the indicator holds the screen for the time-out only, then a
// pop-up says so and back works; the late reply changes nothing.
TEST_F(LeaderboardTest, AListThatNeverComesEndsTheWaitAfterTheTimeOut) {
    addPlayer();
    script(R"({"method":"leaderboard.global","body":"not json"})");
    LeadeboardScreen* board = LeadeboardScreen::createScene();
    show(board);
    ASSERT_TRUE(waitFor([this] { return !queries("leaderboard.global").empty(); }));
    testsupport::pumpFor(0.2);  // the broken reply came and called nothing back
    ASSERT_TRUE(busy());
    // While the indicator is up, the back key must leave the screen where it is.
    backKey();
    advance(1.0f / 60);
    EXPECT_EQ(running(), board);
    advance(ReplyWait::kTimeout);
    EXPECT_FALSE(busy());
    EXPECT_EQ(popupTitle(), "Leaderboard");
    // The time-out also clears the callback, so a reply that still came would find nobody to call.
    EXPECT_TRUE(server()->leaderboardCallback.empty());
    pressPopupOk();
    backKey();
    advance(1.0f / 60);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
}

// A friends' list that never comes leaves the global list on screen, and
// the switch with it: the next tap asks for the friends again.
TEST_F(LeaderboardTest, AFriendsListThatNeverComesLeavesTheSwitchOnTheGlobalList) {
    ASSERT_TRUE(signInWithAFriend());
    LeadeboardScreen* board = open();
    ASSERT_TRUE(tapOnPanel("btnFriends"));
    // The tap has only opened the gate's pop-up and sent nothing yet, so the script is still in
    // time for the request that follows OK.
    script(R"({"method":"leaderboard.friends","body":"not json"})");
    pressPopupOk();  // the social login of the gate
    ASSERT_TRUE(waitFor([this] { return queries("leaderboard.friends").size() == 1; }));
    testsupport::pumpFor(0.2);  // the broken reply came and called nothing back
    advance(ReplyWait::kTimeout);
    ASSERT_FALSE(busy());
    EXPECT_EQ(popupTitle(), "Leaderboard");
    pressPopupOk();
    EXPECT_EQ(board->getShownList(), LeaderboardTypeGlobal);
    EXPECT_EQ(text(board->getPanel(), "btnFriends/btnTxt"), "FRIENDS");

    // The player is logged in by now, so the next tap sends the request without the pop-up.
    nextRows("leaderboard.friends", rows(3));
    ASSERT_TRUE(tapOnPanel("btnFriends"));
    ASSERT_TRUE(waitFor([this] { return queries("leaderboard.friends").size() == 2 && !busy(); }));
    // Still only the request from open: the failed switch did not load the global list anew.
    EXPECT_EQ(queries("leaderboard.global").size(), 1u);
    EXPECT_EQ(board->getShownList(), LeaderboardTypeFriends);
    EXPECT_EQ(text(board->getPanel(), "btnFriends/btnTxt"), "GLOBAL");
}

TEST_F(LeaderboardTest, ARefusedRequestEndsTheWaitAtOnce) {
    server()->configure("", 0, "60718");  // no server host: every request is refused
    LeadeboardScreen* board = LeadeboardScreen::createScene();
    show(board);
    // There is no wait before this check: the refusal has to end the indicator by the time show
    // returns, not after the time-out.
    EXPECT_FALSE(busy());
    EXPECT_EQ(popupTitle(), "Leaderboard");
    EXPECT_TRUE(board->getEntries().empty());
}

TEST_F(LeaderboardTest, ALateReplyAfterTheScreenLeftChangesNothing) {
    addPlayer();
    script(R"({"method":"leaderboard.global","delay":300})");
    LeadeboardScreen* board = LeadeboardScreen::createScene();
    show(board);
    ASSERT_TRUE(waitFor([this] { return !queries("leaderboard.global").empty(); }));
    // Back does nothing while the indicator is up, so it is hidden by hand to let the screen leave
    // with its request still unanswered.
    board->getLoadingIndicator()->hide();
    backKey();
    advance(1.0f / 60);
    ASSERT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
    EXPECT_TRUE(server()->leaderboardCallback.empty());
    // Gives the held-back reply time to arrive. Nothing is checked afterwards; the test is that
    // the reply does not reach the screen that has gone.
    testsupport::pumpFor(0.5);
}

}  // namespace
