// Quick buddy play against the local server and its social network: the
// seats picked from the friend rows or a tag search, the start that opens
// the room's waiting room, the start that gets no room, the saved rooms
// button behind the social-network sign-in, and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/ScreenRoutes.h"
#include "core/BuddyDetail.h"
#include "core/CoreTypes.h"
#include "core/VNDataManager.h"
#include "online/ServerHandler.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/Widget.h"
#include "screens/MainMenuScene.h"
#include "screens/WaitingRoom.h"
#include "screens/WaitingRoomPlayer.h"
#include "screens/friends/BuddyPlayScene.h"
#include "screens/friends/FbFriendListPlayer.h"
#include "tests/screens/friends/FriendScreens.h"
#include "tests/support/MainLoopPump.h"
#include "ui/LoadingIndicatorLayer.h"

namespace {

using engine::ui::NodeFinder;
using friendstest::Friend;

class BuddyPlayTest : public friendstest::FriendScreenTest {
protected:
    BuddyPlayScene* open() {
        openRoute(SceneRoute::BuddyPlay);
        auto* screen = dynamic_cast<BuddyPlayScene*>(running());
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // Four friends who play, signed in with them; the screen open.
    BuddyPlayScene* openWithFriends() {
        friends = {addFriend("201", "Ana"), addFriend("202", "Bo"), addFriend("203", "Cy"), addFriend("204", "Di")};
        if (!signInWithFriends(friends.size())) return nullptr;
        return open();
    }
    // The row's button by its node name, tapped as the host's finger does
    // (the list scrolled to the row first).
    void tapRowButton(BuddyPlayScene* screen, std::uint64_t userId, const char* button) {
        FbFriendListPlayer* row = screen->rowFor(userId);
        ASSERT_NE(row, nullptr);
        const int type = row->getNodeType();
        ASSERT_GE(type, 0);
        engine::Node* node = NodeFinder::find(row->getGroup(type), button);
        ASSERT_NE(node, nullptr) << button;
        engine::ui::ScrollView* list = screen->getScrollView();
        const float inner = list->getInnerContainerSize().height;
        const float view = list->getContentSize().height;
        if (inner > view) {
            const float fromTop = inner - row->getPositionY();
            const float percent = 100.f * std::max(0.f, std::min(1.f, (fromTop - view / 2) / (inner - view)));
            list->jumpToPercentVertical(percent);
        }
        driver.tap(node);
        driver.pass(0.3f);
    }
    static std::vector<std::uint64_t> seated(const BuddyPlayScene* screen) {
        std::vector<std::uint64_t> ids;
        for (const WaitingRoomPlayer* seat : screen->getSeats()) ids.push_back(seat->getDetail()->userId);
        return ids;
    }
    static std::vector<std::uint64_t> rowOrder(const BuddyPlayScene* screen) {
        std::vector<std::uint64_t> ids;
        for (const FbFriendListPlayer* row : screen->getRows()) ids.push_back(row->getPLayerUserID());
        return ids;
    }
    static bool startUsable(const BuddyPlayScene* screen) {
        return screen->getStartButton()->isEnabled() && screen->getStartButton()->isTouchEnabled();
    }
    // The running screen is the one a route opens.
    static bool onRoute(SceneRoute route) {
        engine::Scene* made = createSceneForRoute(route, RouteArgs());
        return made != nullptr && running() != nullptr && typeid(*made) == typeid(*running());
    }
    static void closeKeyboardWith(BuddyPlayScene* screen, const std::string& text) {
        screen->getSearchField()->setString(text);
        screen->getSearchField()->attachWithIME();
        screen->getSearchField()->detachWithIME();
    }
    std::uint64_t id(int i) const { return friends[static_cast<std::size_t>(i)].player.userId; }

    std::vector<Friend> friends;
};

// The local player has the first seat; three friends picked enable the
// start, their rows first in seat order; a fourth is refused with its row
// back to its add button; removing any one disables the start again.
TEST_F(BuddyPlayTest, ThreeFriendsFillTheRoomAndAFourthIsRefused) {
    BuddyPlayScene* screen = openWithFriends();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(seated(screen), std::vector<std::uint64_t>{server()->userId});
    EXPECT_EQ(screen->getMemberCount(), 1);
    EXPECT_EQ(rowOrder(screen), (std::vector<std::uint64_t>{id(0), id(1), id(2), id(3)}));
    EXPECT_FALSE(screen->getSignInButton()->isVisible());
    EXPECT_FALSE(startUsable(screen));

    for (int pick : {2, 0, 3}) tapRowButton(screen, id(pick), "addButton");
    EXPECT_EQ(seated(screen), (std::vector<std::uint64_t>{server()->userId, id(2), id(0), id(3)}));
    EXPECT_EQ(rowOrder(screen), (std::vector<std::uint64_t>{id(2), id(0), id(3), id(1)}));
    EXPECT_TRUE(startUsable(screen));
    EXPECT_EQ(screen->rowFor(id(2))->getNodeType(), FbPlayerNodeTypeDeleteAndMessage);
    EXPECT_TRUE(shows("START")) << driver.screenText();

    tapRowButton(screen, id(1), "addButton");
    EXPECT_EQ(popupTitle(), "Maximum room size");
    EXPECT_EQ(popupText(), "You can add maximum of 3\nplayers in your room");
    EXPECT_EQ(screen->getMemberCount(), 4);
    EXPECT_EQ(screen->rowFor(id(1))->getNodeType(), FbPlayerNodeTypeAddAndMessage);
    EXPECT_EQ(seated(screen).size(), 4u);
    pressPopupOk();

    tapRowButton(screen, id(0), "deleteButton");
    EXPECT_EQ(seated(screen), (std::vector<std::uint64_t>{server()->userId, id(2), id(3)}));
    EXPECT_FALSE(startUsable(screen));
    EXPECT_EQ(rowOrder(screen), (std::vector<std::uint64_t>{id(2), id(3), id(0), id(1)}));
    // The seats stand 205 apart from the placeholder.
    const auto& seats = screen->getSeats();
    EXPECT_FLOAT_EQ(seats[2]->getPositionX() - seats[0]->getPositionX(), 2 * BuddyPlayScene::kSeatPitch);
}

// A second build of the rows (the sign-in's friend event and its fetch
// both come) keeps one row a friend, so nobody can take two seats.
TEST_F(BuddyPlayTest, RowsBuiltAgainKeepOneRowAFriend) {
    BuddyPlayScene* screen = openWithFriends();
    ASSERT_NE(screen, nullptr);
    tapRowButton(screen, id(0), "addButton");
    screen->addFriendsDetails();
    screen->onGetFaceBookFriends(true);
    EXPECT_EQ(screen->getRows().size(), 4u);
    EXPECT_EQ(seated(screen).size(), 2u);
    // A delete of a player on no seat leaves the count alone.
    screen->deletePlayersFromQuickGameList(record(id(3)));
    EXPECT_EQ(screen->getMemberCount(), 2);
}

// The start sends the three friends' ids in the order they were picked,
// without the local player, and opens the room's waiting room.
TEST_F(BuddyPlayTest, TheStartOpensTheRoomsWaitingRoom) {
    BuddyPlayScene* screen = openWithFriends();
    ASSERT_NE(screen, nullptr);
    for (int pick : {1, 3, 0}) tapRowButton(screen, id(pick), "addButton");
    ASSERT_TRUE(press("START"));
    ASSERT_TRUE(waitFor([] { return on<WaitingRoom>(); }));
    const std::vector<std::string> asked = queries("buddyRoom.start");
    ASSERT_EQ(asked.size(), 1u);
    const std::string list = std::to_string(id(1)) + "%2c" + std::to_string(id(3)) + "%2c" + std::to_string(id(0));
    std::string query = asked[0];
    std::transform(query.begin(), query.end(), query.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t at = query.find("user_id_list=");
    ASSERT_NE(at, std::string::npos) << asked[0];
    EXPECT_EQ(query.substr(at + 13, query.find('&', at) - at - 13), list) << asked[0];
    EXPECT_NE(asked[0].find("buddyRoomType=1"), std::string::npos) << asked[0];
    auto* room = dynamic_cast<WaitingRoom*>(running());
    EXPECT_EQ(room->getTitleText()->getString().rfind("Quick Buddy play", 0), 0u) << room->getTitleText()->getString();
    EXPECT_EQ(room->getPlayerCount(), 4);
    EXPECT_EQ(VNDataManager::getInstance()->getPreviousSceneType(), SceneTypeBuddyPlay);
}

// A start that brings no room (a reply without a room id, a failed status
// request) ends with the indicator hidden, a message and the start usable.
TEST_F(BuddyPlayTest, AStartThatGetsNoRoomLeavesTheScreenUsable) {
    const struct Case {
        const char* what;
        const char* script;
    } cases[] = {
        {"no room id", R"({"method":"buddyRoom.start","msg":{}})"},
        {"status refused", R"({"method":"room.getStatus","status":500})"},
    };
    BuddyPlayScene* screen = openWithFriends();
    ASSERT_NE(screen, nullptr);
    for (int pick : {0, 1, 2}) tapRowButton(screen, id(pick), "addButton");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script(c.script);
        ASSERT_TRUE(press("START"));
        EXPECT_TRUE(screen->isStarting());
        EXPECT_TRUE(busy());
        EXPECT_FALSE(screen->getStartButton()->isTouchEnabled());
        // Once the server has answered, the screen waits no longer than its
        // time-out.
        ASSERT_TRUE(waitFor([this] { return server()->roomStartCallback.empty() &&
                                            server()->roomPlayerCountCallback.empty(); }));
        if (screen->isStarting()) driver.pass(ReplyWait::kTimeout + 1.0f);
        EXPECT_FALSE(screen->isStarting());
        EXPECT_FALSE(busy());
        EXPECT_EQ(popupTitle(), "Quick Buddy play");
        EXPECT_TRUE(startUsable(screen));
        EXPECT_TRUE(on<BuddyPlayScene>());
        pressPopupOk();
    }
}

// The start's reply after the screen has gone (another screen took its
// place while it waited) changes nothing.
TEST_F(BuddyPlayTest, ALateStartReplyChangesNothing) {
    BuddyPlayScene* screen = openWithFriends();
    ASSERT_NE(screen, nullptr);
    for (int pick : {0, 1, 2}) tapRowButton(screen, id(pick), "addButton");
    testsupport::LateReply late(testsupport::GameServerControl(local().server()), "buddyRoom.start", 400);
    ASSERT_TRUE(press("START"));
    EXPECT_FALSE(server()->roomStartCallback.empty());
    VNDataManager::getInstance()->openRoute(SceneRoute::MainMenu);
    driver.frame();
    ASSERT_TRUE(on<MainMenuScene>());
    EXPECT_TRUE(server()->roomStartCallback.empty());
    ASSERT_TRUE(late.deliver());
    EXPECT_TRUE(on<MainMenuScene>());
    EXPECT_TRUE(queries("room.getStatus").empty());
}

// A tag search: a friend on a seat shows with the delete group; a player
// who is no friend gets a row without stars, and seats without moving the
// rows.
TEST_F(BuddyPlayTest, APlayerFoundByTag) {
    const testsupport::ServerPlayer zed = addStranger("Zed");
    BuddyPlayScene* screen = openWithFriends();
    ASSERT_NE(screen, nullptr);
    tapRowButton(screen, id(1), "addButton");
    // A whole tag is no local match: the server finds the friend, whose own
    // row shows, with its delete group.
    closeKeyboardWith(screen, BuddyDetail::tagForUserId(id(1)));
    ASSERT_TRUE(waitFor([&] { return screen->getSearchRow() == screen->rowFor(id(1)); }));
    EXPECT_EQ(screen->getSearchRow()->getNodeType(), FbPlayerNodeTypeDeleteAndMessage);
    EXPECT_TRUE(screen->getSearchRow()->isVisible());
    EXPECT_FALSE(screen->rowFor(id(0))->isVisible());
    EXPECT_EQ(screen->getRows().size(), 4u);

    const std::vector<std::uint64_t> before = rowOrder(screen);
    closeKeyboardWith(screen, BuddyDetail::tagForUserId(zed.userId));
    ASSERT_TRUE(waitFor([&] { return screen->getSearchRow() && screen->getSearchRow()->getPLayerUserID() == zed.userId; }));
    FbFriendListPlayer* found = screen->getSearchRow();
    EXPECT_FALSE(found->getStar(true)->isVisible());
    EXPECT_FALSE(found->getStar(false)->isVisible());
    EXPECT_EQ(found->getNodeType(), FbPlayerNodeTypeAddAndMessage);
    EXPECT_EQ(screen->getSignInButton()->getPosition(), screen->getSignInButtonHolder()->getPosition());
    EXPECT_TRUE(shows("Zed (" + BuddyDetail::tagForUserId(zed.userId) + ")")) << driver.screenText();
    driver.tap(NodeFinder::find(found->getGroup(FbPlayerNodeTypeAddAndMessage), "addButton"));
    driver.frame();
    EXPECT_EQ(seated(screen).back(), zed.userId);
    std::vector<std::uint64_t> expected = before;
    expected.push_back(zed.userId);
    EXPECT_EQ(rowOrder(screen), expected) << "the search's seat leaves the order";
}

// The list: the least height 560 up to three rows, then 185 a row with the
// slider; the words for no friends only while not signed in.
TEST_F(BuddyPlayTest, TheListIsSizedForItsRows) {
    ASSERT_TRUE(signIn());
    BuddyPlayScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getSignInButton()->isVisible());
    const struct Case {
        int rows;
        float height;
        bool slider;
    } cases[] = {{0, 560.f, false}, {3, 560.f, false}, {4, 740.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        screen->resizeContainer(c.rows);
        EXPECT_FLOAT_EQ(screen->getScrollView()->getInnerContainerSize().height, c.height);
        EXPECT_EQ(screen->getSlider()->isVisible(), c.slider);
        EXPECT_FLOAT_EQ(screen->getPlaceholder()->getPositionY(), c.height - 85.f);
        EXPECT_EQ(screen->getNoFriendsText()->isVisible(), c.rows == 0);
    }
}

// The saved rooms button: offline it records nothing (a later press still
// works); without the social network it asks for the sign-in, whose
// success carries the pending action out; CANCEL drops it.
TEST_F(BuddyPlayTest, TheSavedRoomsButtonWaitsForTheSocialSignIn) {
    friends = {addFriend("201", "Ana")};
    ASSERT_TRUE(signIn());
    BuddyPlayScene* screen = open();
    ASSERT_NE(screen, nullptr);
    VNDataManager* data = VNDataManager::getInstance();

    host.connected = false;
    ASSERT_TRUE(press("SAVED ROOMS"));
    EXPECT_EQ(data->getPendingButton(), 0);
    pressPopupOk();  // no internet
    host.connected = true;

    ASSERT_TRUE(press("SAVED ROOMS"));
    EXPECT_EQ(data->getPendingButton(), BuddyPlayScene::kPendingSavedRooms);
    EXPECT_EQ(popupTitle(), "Facebook login required");
    pressPopupCancel();
    EXPECT_EQ(data->getPendingButton(), 0);

    ASSERT_TRUE(press("SAVED ROOMS"));
    ASSERT_EQ(popupTitle(), "Facebook login required");
    pressPopupOk();
    ASSERT_TRUE(waitFor([] { return onRoute(SceneRoute::SavedRooms); }, 20.0));
    EXPECT_EQ(data->getPendingButton(), 0);
}

// The sign-in button: the friends come, the button goes; a failed sign-in
// drops the pending action.
TEST_F(BuddyPlayTest, TheSignInButtonBringsTheFriends) {
    friends = {addFriend("201", "Ana"), addFriend("202", "Bo")};
    ASSERT_TRUE(signIn());
    BuddyPlayScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getRows().empty());
    EXPECT_TRUE(screen->getNoFriendsText()->isVisible());
    ASSERT_TRUE(press("FACEBOOK LOGIN"));
    ASSERT_TRUE(waitFor([screen] { return screen->getRows().size() == 2; }, 20.0));
    EXPECT_FALSE(screen->getSignInButton()->isVisible());
    EXPECT_FALSE(screen->getNoFriendsText()->isVisible());
    EXPECT_TRUE(on<BuddyPlayScene>());

    VNDataManager::getInstance()->setPendingButton(BuddyPlayScene::kPendingSavedRooms);
    screen->fbLoggedInCallback(false);
    EXPECT_EQ(VNDataManager::getInstance()->getPendingButton(), 0);
    VNDataManager::getInstance()->setPendingButton(BuddyPlayScene::kPendingSavedRooms);
    screen->onGetFaceBookFriends(false);
    EXPECT_EQ(VNDataManager::getInstance()->getPendingButton(), 0);
}

// Back: straight to the main menu with only the local player; with friends
// picked "QUICK GAME" comes first. The key waits while the screen is busy.
TEST_F(BuddyPlayTest, BackWarnsOfPickedFriends) {
    BuddyPlayScene* screen = openWithFriends();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(press("BACK"));
    EXPECT_TRUE(on<MainMenuScene>());

    screen = open();
    ASSERT_NE(screen, nullptr);
    tapRowButton(screen, id(0), "addButton");
    screen->getLoadingIndicator()->show("");
    backKey();
    driver.frame();
    EXPECT_TRUE(on<BuddyPlayScene>());
    EXPECT_EQ(popupTitle(), "<none>");
    screen->getLoadingIndicator()->hide();
    backKey();
    driver.frame();
    EXPECT_EQ(popupTitle(), "QUICK GAME");
    EXPECT_EQ(popupText(), "Current selected players have\nnot been saved to the Quick Game.");
    EXPECT_TRUE(on<BuddyPlayScene>());
    pressPopupOk();
    driver.frame();
    EXPECT_TRUE(on<MainMenuScene>());
}

}  // namespace
