// The waiting room and the room-size chooser visited 50 times in a row
// through the desktop host's touch path leave no engine object behind; a
// server answer that comes after either has gone changes nothing.
#include <gtest/gtest.h>

#include "app/ScreenRoutes.h"
#include "core/CoreTypes.h"
#include "core/VNDataManager.h"
#include "online/ServerHandler.h"
#include "platform/engine/Director.h"
#include "screens/RoomSelection.h"
#include "screens/WaitingRoom.h"
#include "screens/WaitingRoomPlayer.h"
#include "tests/screens/RoomScreens.h"
#include "tests/support/GameServerControl.h"
#include "tests/support/PlainScreen.h"
#include "tests/support/ScreenDriver.h"

namespace {

// Replaces the app's scene opener with one that counts its calls, so a test can tell that a late
// answer asked for no screen at all, even one that would have failed to open.
class RoomVisitsTest : public roomtest::RoomScreenTest {
protected:
    void SetUp() override {
        // The base set-up goes first: it starts the app and installs its routes, and the opener
        // set below has to come after that to be the one in use.
        RoomScreenTest::SetUp();
        // The room screens open for real; every other route a plain screen,
        // so that a visit is these screens alone.
        VNDataManager::getInstance()->setSceneOpener([this](SceneRoute route, const RouteArgs& args) {
            // Counted before the scene is made, so a route that yields no scene still counts.
            ++opened;
            engine::Scene* next = route == SceneRoute::RoomSize || route == SceneRoute::WaitingRoom
                                      ? createSceneForRoute(route, args)
                                      : testsupport::PlainScreen::create();
            // A route without a scene leaves the running one in place.
            if (next) engine::Director::getInstance()->replaceScene(next);
        });
    }
    // Leaves without going through the opener, so opened does not change. The scene type is
    // therefore set by hand to match a main menu.
    void leaveForAPlainScreen() {
        VNDataManager::getInstance()->setCurrentSceneType(SceneTypeMainMenu);
        ASSERT_TRUE(testsupport::showScene(testsupport::PlainScreen::create()));
        driver.pass(0.1f);
    }
    testsupport::GameServerControl server() const { return testsupport::GameServerControl(local().server()); }
    int opened = 0;
};

TEST_F(RoomVisitsTest, FiftyVisitsOfTheWaitingRoomLeaveNothingBehind) {
    // The room is joined once, outside the counted visits; each visit then opens the waiting room
    // by its route with no further join. The 4 in the route repeats the size joined here.
    ASSERT_NE(joinRandomRoom(4), 0);
    const auto visit = [this] {
        VNDataManager::getInstance()->setPreviousSceneType(SceneTypeMainMenu);
        VNDataManager::getInstance()->openRoute(SceneRoute::WaitingRoom, RouteArgs{"Random Player", 4, false});
        driver.frame();
        auto* room = dynamic_cast<WaitingRoom*>(running());
        ASSERT_NE(room, nullptr);
        // The room's status came: the local player sits at the first tile.
        ASSERT_TRUE(waitFor([room] { return room->getTiles()[0]->isTaken(); }));
        ASSERT_TRUE(driver.tap("BACK"));
        driver.pass(0.1f);
        ASSERT_EQ(dynamic_cast<WaitingRoom*>(running()), nullptr) << "back leaves the room";
        leaveForAPlainScreen();
    };
    EXPECT_TRUE(testsupport::visitsLeaveNoObjects(50, visit));
}

TEST_F(RoomVisitsTest, FiftyVisitsOfTheRoomSizeChooserLeaveNothingBehind) {
    const auto visit = [this] {
        // One visit passes through the chooser twice, since it can be left in two ways: first
        // through a join into the waiting room, then by its own BACK.
        VNDataManager::getInstance()->loadScene(SceneTypeRoomSize);
        driver.frame();
        auto* chooser = dynamic_cast<RoomSelection*>(running());
        ASSERT_NE(chooser, nullptr);
        // A tile joins its room and opens its waiting room; back from there.
        ASSERT_TRUE(driver.tap("3 Players"));
        ASSERT_TRUE(waitFor([] { return dynamic_cast<WaitingRoom*>(running()) != nullptr; }));
        ASSERT_TRUE(driver.tap("BACK"));
        driver.pass(0.1f);
        // Whatever screen BACK led to is replaced, so the second pass starts from the same plain
        // screen as the first.
        leaveForAPlainScreen();
        VNDataManager::getInstance()->loadScene(SceneTypeRoomSize);
        driver.frame();
        ASSERT_TRUE(driver.tap("BACK"));
        driver.pass(0.1f);
        ASSERT_EQ(dynamic_cast<RoomSelection*>(running()), nullptr) << "back leaves the chooser";
        leaveForAPlainScreen();
    };
    EXPECT_TRUE(testsupport::visitsLeaveNoObjects(50, visit));
}

TEST_F(RoomVisitsTest, AStatusAnswerAfterTheWaitingRoomWentChangesNothing) {
    ASSERT_NE(joinRandomRoom(4), 0);
    const testsupport::GameServerControl control = server();
    // The late reply is set up before the route opens, because the screen's status request has to
    // find it in place.
    testsupport::LateReply late(control, "room.getStatus");
    VNDataManager::getInstance()->openRoute(SceneRoute::WaitingRoom, RouteArgs{"Random Player", 4, false});
    driver.frame();
    ASSERT_NE(dynamic_cast<WaitingRoom*>(running()), nullptr);
    leaveForAPlainScreen();
    // Scene and route count are noted after the screen has left and before the answer comes, so
    // any difference below is the answer's doing.
    engine::Scene* after = running();
    const int routes = opened;
    // The delivery itself must succeed, or the checks after it would pass with no answer having
    // come.
    EXPECT_TRUE(late.deliver());
    EXPECT_EQ(running(), after);
    EXPECT_EQ(opened, routes);
    EXPECT_EQ(VNDataManager::getInstance()->getCurrentSceneType(), SceneTypeMainMenu);
}

TEST_F(RoomVisitsTest, AJoinAnswerAfterTheChooserWentOpensNoRoom) {
    const testsupport::GameServerControl control = server();
    testsupport::LateReply late(control, "room.join");
    VNDataManager::getInstance()->loadScene(SceneTypeRoomSize);
    driver.frame();
    ASSERT_TRUE(driver.tap("5 Players"));
    // The chooser leaves while its join is still unanswered, which is the state this test is
    // about.
    leaveForAPlainScreen();
    engine::Scene* after = running();
    const int routes = opened;
    EXPECT_TRUE(late.deliver());
    EXPECT_EQ(running(), after);
    // A waiting room opened by the answer would go through the opener and raise the count, even if
    // another scene replaced it at once.
    EXPECT_EQ(opened, routes) << "no waiting room was opened";
}

}  // namespace
