// The room-size chooser: its tiles, a tap that joins a random room of the
// size and opens its waiting room, a drag that does not, and a join the
// server refuses.
#include <gtest/gtest.h>

#include <string>

#include "core/CoreTypes.h"
#include "core/VNDataManager.h"
#include "online/ServerHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ui/Text.h"
#include "screens/MainMenuScene.h"
#include "screens/PlayerSelectionNode.h"
#include "screens/RoomSelection.h"
#include "screens/WaitingRoom.h"
#include "tests/screens/RoomScreens.h"
#include "tests/support/GameServerControl.h"
#include "ui/LoadingIndicatorLayer.h"

namespace {

class RoomSelectionTest : public roomtest::RoomScreenTest {
protected:
    // The chooser is opened by its scene type, as the app does it, and one frame makes it the
    // running scene. The cast gives nullptr if another screen came up, which is why the tests
    // assert on the result first.
    RoomSelection* open() {
        VNDataManager::getInstance()->loadScene(SceneTypeRoomSize);
        advance(1.0 / 60.0);
        return dynamic_cast<RoomSelection*>(running());
    }
    // Half the content size is the centre in the node's own space: a node of 200 by 100 gives
    // (100, 50), which is then converted to the world coordinates that touches use.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    }
    // Counts the joins that reached the server, not the taps made on the screen, so it can lag
    // behind a tap and is polled through waitFor.
    std::size_t joins() { return testsupport::GameServerControl(local().server()).queries("room.join").size(); }
};

TEST_F(RoomSelectionTest, OffersRoomsOfThreeToSevenEachWithItsFee) {
    RoomSelection* screen = open();
    ASSERT_NE(screen, nullptr) << "scene type 2 opens the chooser";
    EXPECT_EQ(VNDataManager::getInstance()->getCurrentSceneType(), SceneTypeRoomSize);
    // The loop goes one past each end of the range: 2 and 8 must have no tile, 3 to 7 must have
    // one.
    for (int n = 2; n <= 8; ++n) {
        SCOPED_TRACE(n);
        PlayerSelectionNode* tile = screen->getTile(n);
        if (n < 3 || n > 7) {
            EXPECT_EQ(tile, nullptr);
            continue;
        }
        ASSERT_NE(tile, nullptr);
        auto* title = dynamic_cast<engine::ui::Text*>(tile->findDescendantByName("txtTitle"));
        auto* fee = dynamic_cast<engine::ui::Text*>(tile->findDescendantByName("txtEntryFeeValue"));
        ASSERT_TRUE(title && fee);
        EXPECT_EQ(title->getString(), std::to_string(n) + " Players");
        EXPECT_EQ(fee->getString(), "1000");
        // Each tile carries all five pictures and shows just its own: the tile for 4 has Player4
        // visible and Player3, 5, 6 and 7 hidden.
        for (int other = 3; other <= 7; ++other) {
            engine::Node* picture = tile->findDescendantByName("Player" + std::to_string(other));
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->isVisible(), other == n);
        }
    }
}

TEST_F(RoomSelectionTest, ATapJoinsARoomOfThatSizeAndOpensItsWaitingRoom) {
    RoomSelection* screen = open();
    ASSERT_NE(screen, nullptr);
    // The answer is held back so that the tap's frames cannot already have
    // taken the indicator down when it is looked at.
    const testsupport::GameServerControl control(local().server());
    control.script(R"({"method":"room.join","hold":true})");
    driver.tap(screen->getTile(5)->getTouchPanel());
    EXPECT_TRUE(screen->getLoadingIndicator()->isVisible());
    // The request has to be at the server before its held answer is released.
    ASSERT_TRUE(waitFor([this] { return joins() == 1; }));
    control.call("release", R"({"method":"room.join"})");
    // The room opens some frames after the release, when the answer has travelled back, so the
    // running scene is polled.
    ASSERT_TRUE(waitFor([] { return dynamic_cast<WaitingRoom*>(running()) != nullptr; }));
    auto* room = dynamic_cast<WaitingRoom*>(running());
    EXPECT_EQ(room->getPlayerCount(), 5);
    EXPECT_EQ(room->getTiles().size(), 5u);
    EXPECT_EQ(room->getTitleText()->getString(),
              "Random Player (" + std::to_string(ServerHandler::getInstance()->roomId) + ")");
    EXPECT_EQ(VNDataManager::getInstance()->getPreviousSceneType(), SceneTypeRoomSize);
    ASSERT_EQ(joins(), 1u);
    // The request does not carry the size itself: a room for 5 players is asked for with type 3.
    EXPECT_NE(testsupport::GameServerControl(local().server()).queries("room.join")[0].find("&type=3"),
              std::string::npos);
}

TEST_F(RoomSelectionTest, ADragAcrossTheTilesJoinsNothing) {
    struct Case {
        const char* name;
        engine::Vec2 by;  // from the tile's centre to where the finger lifts
    };
    // A tile accepts sideways travel up to kDragSlack as a tap, while upward travel of a single
    // point already makes it a drag. The cases sit on both sides of that rule.
    const Case cases[] = {{"sideways by 3", {3.f, 0.f}}, {"up by one", {0.f, 1.f}}, {"sideways by 2", {2.f, 0.f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomSelection* screen = open();
        ASSERT_NE(screen, nullptr);
        const engine::Vec2 from = centreOf(screen->getTile(4)->getTouchPanel());
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        // All three events carry touch id 1, which makes them one finger. They go straight to the
        // dispatcher so that the distance travelled is exactly the case's.
        events->injectTouchBegan(1, from);
        events->injectTouchMoved(1, from + c.by);
        events->injectTouchEnded(1, from + c.by);
        advance(0.1);
        // The expectation is worked out from the screen's own constant: (0, 1) fails on y whatever
        // the slack is, and (2, 0) is a tap if the slack is 2 or more.
        const bool tap = c.by.y == 0.f && c.by.x <= RoomSelection::kDragSlack;
        EXPECT_EQ(screen->hasMoved(), !tap);
        // Zero means that no size was chosen; a tap on this tile chooses 4.
        EXPECT_EQ(screen->getChosenPlayerCount(), tap ? 4 : 0);
    }
}

TEST_F(RoomSelectionTest, ARefusedJoinStaysWithAMessage) {
    RoomSelection* screen = open();
    ASSERT_NE(screen, nullptr);
    // A room id set beforehand shows whether the refusal touches it: 4321 must still be there at
    // the end.
    const int earlier = ServerHandler::getInstance()->roomId = 4321;
    // The refusal is an answer with an empty msg, one that names no room.
    testsupport::GameServerControl(local().server()).script(R"({"method":"room.join","msg":{}})");
    driver.tap(screen->getTile(6)->getTouchPanel());
    // The indicator going down marks the moment the answer was handled. The second that follows
    // gives a wrongly opened waiting room time to appear before the running scene is checked.
    ASSERT_TRUE(waitFor([&] { return !screen->getLoadingIndicator()->isVisible(); }));
    advance(1.0);
    EXPECT_EQ(running(), screen) << "no waiting room for a room we do not have";
    EXPECT_EQ(ServerHandler::getInstance()->roomId, earlier);
    EXPECT_EQ(popupTitle(), "Random Player");
    EXPECT_FALSE(popupText().empty());
}

TEST_F(RoomSelectionTest, AJoinAnsweredAfterTheScreenLeftOpensNothing) {
    RoomSelection* screen = open();
    ASSERT_NE(screen, nullptr);
    const testsupport::GameServerControl control(local().server());
    // The answer is held from before the tap, so it cannot arrive while the chooser is still up.
    control.script(R"({"method":"room.join","hold":true})");
    driver.tap(screen->getTile(3)->getTouchPanel());
    // The indicator is hidden by hand because it would otherwise take the touch meant for the back
    // button.
    screen->getLoadingIndicator()->hide();
    driver.tap(screen->findDescendantByName("btnBack"));
    advance(0.1);
    ASSERT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
    ASSERT_TRUE(waitFor([this] { return joins() == 1; }));
    // This is the room id before the held answer is released. A change from it proves that the
    // late answer was received and handled; without that wait the last check could pass simply
    // because nothing had come yet.
    const int joined = ServerHandler::getInstance()->roomId;
    control.call("release", R"({"method":"room.join"})");
    ASSERT_TRUE(waitFor([joined] { return ServerHandler::getInstance()->roomId != joined; }));
    advance(1.0);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
}

}  // namespace
