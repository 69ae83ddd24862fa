// The table's layout as phones of every shape frame it: once fitted, each
// room's seats, the local seat, the hand and the corner controls lie inside
// the visible area, and the felt covers all of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ResolutionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "tests/support/PlainScreen.h"
#include "tests/table/screens/TableScreenFixture.h"
#include "ui/UIMangaer.h"

namespace {

// Edges in world units, with left <= right and bottom <= top; the comparisons in inside() rely on
// that order.
struct Box {
    float left, bottom, right, top;
};

// The world box of a node's rectangle from `from` to `to` in its own units.
Box worldBox(const engine::Node* node, engine::Vec2 from, engine::Vec2 to) {
    // The corners pass through the transforms of the node and its parents, so any scale the
    // fitting put on a panel is counted. Taking min and max keeps the edges in order even if a
    // scale is negative. Two opposite corners describe the whole box as long as nothing is turned
    // at an odd angle.
    const engine::Vec2 a = node->convertToWorldSpace(from);
    const engine::Vec2 b = node->convertToWorldSpace(to);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Box ownBox(const engine::Node* node) {
    // The rectangle starts at (0, 0) in the node's own units, so its anchor point and its position
    // need no handling here.
    const engine::Size s = node->getContentSize();
    return worldBox(node, engine::Vec2(0, 0), engine::Vec2(s.width, s.height));
}

// A seat around its place: the 170-unit icon, the card count at its right,
// the name under it.
Box seatBox(const engine::Node* place) { return worldBox(place, engine::Vec2(-85, -120), engine::Vec2(130, 85)); }

Box visibleArea() {
    const engine::Director* director = engine::Director::getInstance();
    // The origin is not assumed to be zero: an origin of (100, 0) with a size of 1000 x 640 gives
    // a right edge of 1100, not 1000.
    const engine::Vec2 o = director->getVisibleOrigin();
    const engine::Size s = director->getVisibleSize();
    return {o.x, o.y, o.x + s.width, o.y + s.height};
}

::testing::AssertionResult inside(const std::string& what, const Box& b, const Box& area) {
    // Half a unit absorbs float rounding from the scaling: against a left edge of 0, a box
    // starting at -0.4 passes and one at -0.6 fails.
    constexpr float kSlack = 0.5f;
    if (b.left >= area.left - kSlack && b.bottom >= area.bottom - kSlack && b.right <= area.right + kSlack &&
        b.top <= area.top + kSlack)
        return ::testing::AssertionSuccess();
    // Both boxes go into the message, so a failure shows which edge is crossed and by how much.
    return ::testing::AssertionFailure() << what << " spans (" << b.left << ", " << b.bottom << ") - (" << b.right
                                         << ", " << b.top << "), outside the visible (" << area.left << ", "
                                         << area.bottom << ") - (" << area.right << ", " << area.top << ")";
}

struct Frame {
    const char* name;
    float width, height;
};

class TableFramingTest : public TableScreenFixture {};

TEST_F(TableFramingTest, EveryFrameShowsTheWholeTableOnItsFelt) {
    const Frame frames[] = {
        {"the desktop host's 960 x 640", 960, 640},  {"4:3, small", 1024, 768}, {"19.5:9, small", 1080, 498},
        {"4:3, large", 2048, 1536},                 {"19.5:9, large", 2340, 1080}, {"2495 x 1152", 2495, 1152},
    };
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.name);
        // The frame is set first, so that the search paths, the layout and the fit that follow are
        // worked out for this size.
        testsupport::useTestFrame(frame.width, frame.height);
        ResolutionManager::getInstance()->addSearchPaths();  // as at launch: the felt's picture is in CSB/
        engine::Node* root = engine::LayoutLoader::createNode("GameRoom.csb");
        ASSERT_NE(root, nullptr);
        // The root is given no parent here, so the test holds its own reference for as long as it
        // measures; the release at the end of the pass gives it back.
        root->retain();
        auto fitter = UIMangaer::create(root);
        fitter->basicLayerSetup();
        // Read after the fit, so that the area and the boxes compared with it come from the same
        // state.
        const Box area = visibleArea();

        engine::Node* centre = root->getChildByName("centerPanel")->getChildByName("center");
        // Seat 0 is left out of the rooms, because its place lies under bottomLeft and is checked
        // once below. room_4, for example, is asked for places 1, 2 and 3.
        for (int seats = 2; seats <= 7; ++seats) {
            engine::Node* room = centre->getChildByName("room_" + std::to_string(seats));
            ASSERT_NE(room, nullptr) << seats;
            for (int i = 1; i < seats; ++i) {
                const std::string name = "player_placeholder_" + std::to_string(i);
                engine::Node* place = room->getChildByName(name);
                ASSERT_NE(place, nullptr) << room->getName() << "/" << name;
                EXPECT_TRUE(inside(room->getName() + "/" + name, seatBox(place), area));
            }
        }
        EXPECT_TRUE(inside("the local seat",
                           seatBox(root->getChildByName("bottomLeft")->getChildByName("player_placeholder_0")), area));
        EXPECT_TRUE(inside("the hand", ownBox(centre->getChildByName("playerCardsPanel")), area));
        EXPECT_TRUE(inside("the cards played", ownBox(centre->getChildByName("currentRoundCardPanel")), area));
        for (const char* control : {"btnExit", "btnPause", "coinAmountBg_B", "coinIcon", "txtCoins", "btnAutoArrange",
                                    "btnBroadCast", "btnCheckGroupChat", "btnPlayCut", "btnPlayWin", "BannerAd"}) {
            // Searched at any depth, so a control may move to another panel without breaking the
            // test as long as it keeps its name.
            engine::Node* node = root->findDescendantByName(control);
            ASSERT_NE(node, nullptr) << control;
            EXPECT_TRUE(inside(control, ownBox(node), area));
        }

        engine::Node* felt = root->getChildByName("Background")->getChildByName("tableFelt");
        ASSERT_NE(felt, nullptr);
        const Box covered = ownBox(felt);
        // The test turns round here: the felt must reach or pass each edge of the area. No slack
        // is given, since even a thin strip without felt would show.
        EXPECT_TRUE(covered.left <= area.left && covered.bottom <= area.bottom && covered.right >= area.right &&
                    covered.top >= area.top)
            << "the felt spans (" << covered.left << ", " << covered.bottom << ") - (" << covered.right << ", "
            << covered.top << ")";
        root->release();
    }
}

}  // namespace
