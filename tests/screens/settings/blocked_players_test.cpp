// The blocked players screen against the local server's blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "screens/ReplyWait.h"
#include "screens/settings/BlockedUserNode.h"
#include "screens/settings/BlockedUserScreen.h"
#include "screens/settings/SettingsScene.h"
#include "tests/support/GameServerControl.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/ServerScreenTest.h"
#include "ui/LoadingIndicatorLayer.h"

namespace {

using testsupport::ServerScreenTest;

class BlockedPlayersTest : public ServerScreenTest {
protected:
    // Returns once the indicator is down, which is when the list has been answered and the rows
    // can be read.
    BlockedUserScreen* open() {
        auto* blocked = BlockedUserScreen::createScene();
        show(blocked);
        waitFor([] { return !busy(); });
        return blocked;
    }
    // The local player, signed in, who blocked the named players.
    void blockPlayers(const std::vector<std::string>& names) {
        std::vector<testsupport::ServerPlayer> others;
        // The others are added first and "Me" last, so that the block requests below go out in the
        // name of "Me".
        for (const std::string& name : names) others.push_back(addPlayer(R"({"name":")" + name + R"("})", false));
        addPlayer(R"({"name":"Me"})");
        for (const auto& other : others) {
            bool done = false;
            // The last argument 1 blocks; the unblock tests look for type 2 in the same request.
            // Each block is answered before the next is sent, so the server gets them in the order
            // of names: {"Pest", "Bore"} puts Pest in row 0.
            server()->blockUser(other.userId, [&done](bool) { done = true; }, 1);
            ASSERT_TRUE(waitFor([&done] { return done; }));
        }
    }
    // Each row becomes its serial, a space and its name, as in "1. Pest". A row without a name
    // label gives "?" instead of failing.
    static std::vector<std::string> shown(const BlockedUserScreen* screen) {
        std::vector<std::string> out;
        for (BlockedUserNode* row : screen->getRows()) {
            auto* name = engine::ui::NodeFinder::findAs<engine::ui::Text>(row, "playerName");
            out.push_back(row->getSerialText()->getString() + " " + (name ? name->getString() : "?"));
        }
        return out;
    }
    static BlockedUserScreen* blockedScreen() { return dynamic_cast<BlockedUserScreen*>(running()); }
    // Only brings up the question; nothing is sent until the popup is confirmed.
    static void unblock(BlockedUserNode* row) { tapNode(engine::ui::NodeFinder::find(row, "btnUnblock")); }
};

TEST_F(BlockedPlayersTest, TheListStacksItsRowsAndScrollsFromFiveOn) {
    struct Case {
        int players;
        float height;
        bool slider;
    } cases[] = {{0, 770.0f, false}, {4, 770.0f, false}, {5, 835.0f, true}};
    addPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        // Two players give [{"user_id":50,"name":"B0"},{"user_id":51,"name":"B1"}]; with none the
        // text closes to an empty array.
        std::string rows = "[";
        for (int i = 0; i < c.players; ++i)
            rows += std::string(i ? "," : "") + R"({"user_id":)" + std::to_string(50 + i) + R"(,"name":"B)" +
                    std::to_string(i) + R"("})";
        // Scripted before the screen is made, since creating and showing it is what asks for the
        // list.
        script(R"({"method":"user.blockedList","msg":{"player_list":)" + rows + "]}}");
        BlockedUserScreen* screen = open();
        EXPECT_EQ(screen->getRows().size(), static_cast<std::size_t>(c.players));
        EXPECT_FLOAT_EQ(screen->getScrollView()->getInnerContainerSize().height, c.height);
        EXPECT_EQ(screen->getSlider()->isVisible(), c.slider);
        if (c.players > 1) {
            // The y axis points up, so the first row has the larger y and the difference is
            // positive.
            EXPECT_FLOAT_EQ(screen->getRows()[0]->getPositionY() - screen->getRows()[1]->getPositionY(), 167.0f);
        }
    }
}

// The list may come before the screen is on stage (the first frames of a
// quick server): the screen's indicator is hidden all the same.
TEST_F(BlockedPlayersTest, AListThatComesBeforeTheScreenShowsLeavesNoIndicator) {
    blockPlayers({"Pest"});
    BlockedUserScreen* screen = BlockedUserScreen::createScene();
    // The screen is not on stage yet, so this reference keeps it alive through the frames that the
    // wait pumps. It is given back after show, when the stage holds the screen.
    screen->retain();
    ASSERT_TRUE(waitFor([screen] { return screen->getRows().size() == 1; }));
    show(screen);
    screen->release();
    EXPECT_FALSE(busy());
}

TEST_F(BlockedPlayersTest, ANamelessPlayerIsLeftOutWithItsSerialAndPicturesNeedASocialId) {
    addPlayer();
    script(R"({"method":"user.blockedList","msg":{"player_list":[
        {"user_id":5,"name":""},{"user_id":6,"name":"Bo","facebook_id":0},{"user_id":7,"name":"Cy","facebook_id":99}]}})");
    BlockedUserScreen* screen = open();
    // The serial counts places in the server's list, not rows shown: the nameless player uses up
    // number 1, so the first row reads "2. Bo".
    EXPECT_EQ(shown(screen), (std::vector<std::string>{"2. Bo", "3. Cy"}));
    advance(1.0f / 60);
    engine::Node* bo = engine::ui::NodeFinder::find(screen->getRows()[0], "profileBaseNode");
    engine::Node* cy = engine::ui::NodeFinder::find(screen->getRows()[1], "profileBaseNode");
    // Bo's id of 0 counts as no social id, so the default icon stays and the picture holder is
    // empty. Cy's 99 hides the icon and puts one child in the holder.
    EXPECT_TRUE(bo->getChildByName("Player_icon_Male")->isVisible());
    EXPECT_EQ(bo->getChildByName("profilePicPH")->getChildrenCount(), 0u);
    EXPECT_FALSE(cy->getChildByName("Player_icon_Male")->isVisible());
    EXPECT_EQ(cy->getChildByName("profilePicPH")->getChildrenCount(), 1u);
}

// The list is asked again only once the unblock was answered, so a slow
// unblock still leaves the player out of the new list.
TEST_F(BlockedPlayersTest, UnblockingTheLastPlayerReturnsToTheSettings) {
    blockPlayers({"Pest"});
    BlockedUserScreen* screen = open();
    ASSERT_EQ(shown(screen), std::vector<std::string>{"1. Pest"});
    script(R"({"method":"user.block","delay":300})");
    unblock(screen->getRows()[0]);
    EXPECT_EQ(popupTitle(), "UNBLOCK USER");
    EXPECT_EQ(popupText(), "Are you want to unblock the \nPest");
    pressPopupOk();
    ASSERT_TRUE(waitFor([] { return dynamic_cast<SettingsScene*>(running()) != nullptr; }));
    // The latest request is looked at because the set-up already sent a user.block of its own,
    // with type 1.
    EXPECT_NE(queries("user.block").back().find("&type=2"), std::string::npos);
}

TEST_F(BlockedPlayersTest, UnblockingOneOfTwoShowsANewListWithTheOther) {
    blockPlayers({"Pest", "Bore"});
    BlockedUserScreen* first = open();
    ASSERT_EQ(first->getRows().size(), 2u);
    unblock(first->getRows()[1]);
    pressPopupOk();
    // The new list comes in a new screen, not in the old one filled again. The old pointer is
    // compared but not followed, since that screen may be gone.
    ASSERT_TRUE(waitFor([first] { return blockedScreen() != nullptr && blockedScreen() != first; }));
    // The new screen asks for its own list, so its rows can be read only after a second wait.
    ASSERT_TRUE(waitFor([] { return !busy(); }));
    EXPECT_EQ(shown(blockedScreen()).size(), 1u);
}

TEST_F(BlockedPlayersTest, OneConfirmationAtATimeAndNoSendsNothing) {
    blockPlayers({"Pest", "Bore"});
    BlockedUserScreen* screen = open();
    unblock(screen->getRows()[0]);
    advance(0.5f);
    unblock(screen->getRows()[1]);  // the first question is still up
    // The text still names Pest, which shows that the tap on the second row did not replace the
    // open question.
    EXPECT_EQ(popupText(), "Are you want to unblock the \nPest");
    pressPopupCancel();
    EXPECT_EQ(popupTitle(), "<none>");
    unblock(screen->getRows()[1]);
    EXPECT_EQ(popupText(), "Are you want to unblock the \nBore");
    pressPopupCancel();
    // Gives a request sent by mistake time to reach the server before the count is taken.
    testsupport::pumpFor(0.2);
    EXPECT_EQ(queries("user.block").size(), 2u);  // the two blocks of the set-up only
    EXPECT_EQ(running(), screen);
}

TEST_F(BlockedPlayersTest, BackReturnsToTheSettingsOnceTheListCameOrTheWaitTimedOut) {
    addPlayer();
    // The failed answer brings no list, so the indicator stays up until the reply wait times out.
    script(R"({"method":"user.blockedList","status":500})");
    auto* screen = BlockedUserScreen::createScene();
    show(screen);
    ASSERT_TRUE(waitFor([this] { return !queries("user.blockedList").empty(); }));
    testsupport::pumpFor(0.2);
    ASSERT_TRUE(busy());
    ASSERT_TRUE(tapOnPanel("btnBck"));  // the indicator takes the touch
    // The back key is ignored during the wait just like the button; the frame after it would show
    // a change of screen.
    backKey();
    advance(1.0f / 60);
    EXPECT_EQ(running(), screen);
    // The wait began before this line, so moving on by the full timeout takes it past its end.
    advance(ReplyWait::kTimeout);
    EXPECT_FALSE(busy());
    EXPECT_EQ(popupTitle(), "Blocked players");
    // The message has to be closed first so that the button below gets the touch.
    pressPopupOk();
    ASSERT_TRUE(tapOnPanel("btnBck"));
    advance(1.0f / 60);
    EXPECT_NE(dynamic_cast<SettingsScene*>(running()), nullptr);
}

TEST_F(BlockedPlayersTest, ALateListAfterTheScreenLeftChangesNothing) {
    blockPlayers({"Pest"});
    testsupport::GameServerControl control(local().server());
    // In place before the screen is created, so that the screen's first list request is the one
    // held back.
    testsupport::LateReply late(control, "user.blockedList");
    show(BlockedUserScreen::createScene());
    // The request must be out before the screen leaves, or there would be no late answer to
    // deliver.
    ASSERT_TRUE(waitFor([this] { return queries("user.blockedList").size() == 1; }));
    // While the indicator is up the back key does nothing, as the test above shows, so it is
    // hidden by hand to let the screen leave early.
    dynamic_cast<VNScene*>(running())->getLoadingIndicator()->hide();
    backKey();
    advance(1.0f / 60);
    auto* settings = dynamic_cast<SettingsScene*>(running());
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(late.deliver());
    EXPECT_EQ(running(), settings);
}

}  // namespace
