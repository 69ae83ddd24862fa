/*
 * Drives a ScrollView by calls, by touches and by time, and reads the result from the inner
 * container's position and the scrolled percent. The two run together: with y pointing up, the
 * container's y is lowest when the top of the list shows and 0 when the bottom does. The view, its
 * content size and a counter of move events are set up once for all tests. Touches go in through
 * the fixture's dispatcher, so buttons inside the view compete with it for them as they would on
 * screen.
 */
#include <string>
#include <vector>

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollView.h"
#include "tests/platform/engine/ui/UiFixture.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::ScrollEventType;
using engine::ui::ScrollView;
using engine::ui::TouchEventType;

namespace {

class ScrollViewTest : public uitest::UiTest {
protected:
    // The view is 500 high and its content 1500, which leaves 1000 to scroll: y goes from -1000 at
    // the top to 0 at the bottom. The listener is added after the sizes are set, so moves made by
    // that are not counted.
    void SetUp() override {
        UiTest::SetUp();
        view = ScrollView::create();
        view->setContentSize(Size(400, 500));
        view->setPosition(Vec2(100, 100));
        view->setInnerContainerSize(Size(400, 1500));
        view->addEventListener([this](engine::Ref*, ScrollEventType t) {
            if (t == ScrollEventType::ContainerMoved) ++moves;
        });
        scene->addChild(view);
    }
    ScrollView* view = nullptr;
    int moves = 0;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndJumpsByPercent) {
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -1000.0f);
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0.0f);
    // The position follows y = -1000 * (1 - percent / 100), so 25 gives -750. Values outside 0 to
    // 100 are held at the nearer end.
    struct Case {
        float percent;
        float y;
    } cases[] = {{100, 0}, {50, -500}, {25, -750}, {0, -1000}, {150, 0}, {-20, -1000}};
    for (const Case& c : cases) {
        view->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, c.y) << c.percent;
        const float expected = c.percent < 0 ? 0 : c.percent > 100 ? 100 : c.percent;
        EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), expected) << c.percent;
    }
    // Each jump in the table lands on a different y from the one before it, so six jumps make six
    // events.
    EXPECT_EQ(moves, 6);
}

TEST_F(ScrollViewTest, ResizingKeepsTheTopAndNeverShrinksBelowTheView) {
    view->jumpToPercentVertical(0);
    view->setInnerContainerSize(Size(400, 2000));
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0.0f);
    // With 2000 of content the range is 2000 - 500 = 1500. Keeping the old y of -1000 would have
    // shown the list a third of the way down.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -1500.0f);
    view->setInnerContainerSize(Size(100, 100));
    EXPECT_EQ(view->getInnerContainerSize(), Size(400, 500));
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0.0f);
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheInnerContainer) {
    engine::Node* row = engine::Node::create();
    row->setName("startPosition_PH");
    view->addChild(row, 10);
    EXPECT_EQ(row->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByName("startPosition_PH"), row);
    view->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(view->getChildrenCount(), 0u);
    // Clearing the view empties the inner container but must leave it attached, or rows added
    // later would have nowhere to show.
    EXPECT_NE(view->getInnerContainer()->getParent(), nullptr);
}

TEST_F(ScrollViewTest, DraggingMovesTheContentWithinBounds) {
    down(300, 200);
    move(300, 500);  // content follows the finger up: 300 further down the list
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -700.0f);
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 30.0f);
    // Far past the end: the content stops at 0 and leaves no gap below the last row.
    move(300, 2000);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0.0f);
    up(300, 2000);
}

TEST_F(ScrollViewTest, DragStartingOnAButtonScrollsAndCancelsThePress) {
    Button* b = Button::create();
    b->setContentSize(Size(200, 100));
    // On screen this is x = 100 + 200 = 300 and y = 100 - 1000 + 1450 = 550, which is where the
    // touches below land.
    b->setPosition(Vec2(200, 1450));  // near the top of the content, on screen
    view->addChild(b);
    std::vector<TouchEventType> seen;
    b->addTouchEventListener([&](engine::Ref*, TouchEventType t) { seen.push_back(t); });

    tap(300, 550);  // a plain tap still presses it
    EXPECT_EQ(seen.back(), TouchEventType::Ended);

    seen.clear();
    down(300, 550);
    move(300, 560);  // a small wobble is not a scroll
    EXPECT_TRUE(b->isHighlighted());
    // Now 150 from the start, the drag belongs to the view. The button loses its highlight at once
    // and hears Canceled at the end, so no press is acted on.
    move(300, 700);
    EXPECT_FALSE(b->isHighlighted());
    up(300, 700);
    EXPECT_EQ(seen.back(), TouchEventType::Canceled);
    EXPECT_GT(view->getScrolledPercentVertical(), 0.0f);
}

TEST_F(ScrollViewTest, ContentOutsideTheWindowTakesNoTouches) {
    Button* b = Button::create();
    b->setContentSize(Size(200, 100));
    b->setPosition(Vec2(200, 50));  // the bottom of the content, scrolled away
    view->addChild(b);
    int presses = 0;
    b->addClickEventListener([&](engine::Ref*) { ++presses; });
    // On screen the button would sit at y = 100 - 1000 + 50: below the window.
    tap(300, -850);
    EXPECT_EQ(presses, 0);
    // At the bottom the container's y is 0, so the same button now sits at y = 100 + 50 = 150,
    // inside the window.
    view->jumpToBottom();
    tap(300, 150);
    EXPECT_EQ(presses, 1);
}

TEST_F(ScrollViewTest, TimedScrollArrivesAfterItsTime) {
    view->scrollToPercentVertical(100, 0.5f, false);
    // Half a second is 30 frames at 60 a second, so 15 frames are about half way. The next 20 go
    // past the end, where the value must be exact.
    frames(15);
    EXPECT_NEAR(view->getScrolledPercentVertical(), 50.0f, 4.0f);
    frames(20);
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 100.0f);
}

}  // namespace
