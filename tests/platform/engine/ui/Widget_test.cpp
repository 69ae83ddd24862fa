/*
 * Puts buttons, check boxes and a slider into the scene, touches them at chosen points and
 * compares the events they send with an expected list. Touch and click listeners write into one
 * log, so the tests can check order as well as presence. The path of a touch is covered from who
 * may take it, through what happens while it is held, to what the widget does at its end. Tests at
 * the end pin down when a widget changes its own state relative to calling its listeners, which
 * handlers depend on.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Slider.h"
#include "tests/platform/engine/ui/UiFixture.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::CheckBox;
using engine::ui::CheckBoxEventType;
using engine::ui::Layout;
using engine::ui::Slider;
using engine::ui::SliderEventType;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

// There is no default case, so a compiler can warn when an enumerator is added and not named here.
// The line after the switch covers values outside the enum.
const char* name(TouchEventType t) {
    switch (t) {
    case TouchEventType::Began: return "began";
    case TouchEventType::Moved: return "moved";
    case TouchEventType::Ended: return "ended";
    case TouchEventType::Canceled: return "canceled";
    }
    return "?";
}

class WidgetTouchTest : public uitest::UiTest {
protected:
    // A 100 x 50 button whose lower-left corner is at (100, 100).
    Button* addButton(engine::Node* parent, std::vector<std::string>& log, const std::string& tag) {
        Button* b = Button::create();
        b->setContentSize(Size(100, 50));
        // The position is the button's centre: 150 - 100 / 2 = 100 and 125 - 50 / 2 = 100.
        b->setPosition(Vec2(150, 125));
        // The log is held by reference and must outlive the button, which the fixture's member
        // does. The tag is copied, because the caller's string may be a temporary.
        b->addTouchEventListener([&log, tag](engine::Ref*, TouchEventType t) { log.push_back(tag + name(t)); });
        b->addClickEventListener([&log, tag](engine::Ref*) { log.push_back(tag + "click"); });
        parent->addChild(b);
        return b;
    }
    std::vector<std::string> log;
};

TEST_F(WidgetTouchTest, ButtonActsWhenTheTouchEndsInside) {
    addButton(scene, log, "");
    down(120, 110);
    move(130, 115);
    up(130, 115);
    EXPECT_EQ(log, (std::vector<std::string>{"began", "moved", "ended", "click"}));
}

// Leaving the button takes the highlight off at once but does not end the touch. Where the finger
// is lifted decides: outside gives canceled and no click, back inside gives a click.
TEST_F(WidgetTouchTest, TouchThatMovesOutIsCancelledAndComingBackCounts) {
    Button* b = addButton(scene, log, "");
    down(120, 110);
    move(400, 400);
    EXPECT_FALSE(b->isHighlighted());
    up(400, 400);
    EXPECT_EQ(log, (std::vector<std::string>{"began", "moved", "canceled"}));

    log.clear();
    down(120, 110);
    move(400, 400);
    move(125, 110);
    up(125, 110);
    EXPECT_EQ(log.back(), "click");
}

// In each case the button is there but must not hear the tap, whether the reason lies in itself or
// in its parent.
TEST_F(WidgetTouchTest, TouchesOutsideOrOnUnavailableWidgetsAreNotTaken) {
    struct Case {
        const char* what;
        std::function<void(Button*, Layout*)> spoil;
    } cases[] = {
        {"outside", [](Button*, Layout*) {}},
        {"disabled", [](Button* b, Layout*) { b->setEnabled(false); }},
        {"hidden", [](Button* b, Layout*) { b->setVisible(false); }},
        {"hidden parent", [](Button*, Layout* p) { p->setVisible(false); }},
        {"disabled parent widget", [](Button*, Layout* p) { p->setEnabled(false); }},
        {"touch off", [](Button* b, Layout*) { b->setTouchEnabled(false); }},
    };
    for (const Case& c : cases) {
        log.clear();
        Layout* panel = Layout::create();
        panel->setContentSize(Size(960, 640));
        scene->addChild(panel);
        Button* b = addButton(panel, log, "");
        c.spoil(b, panel);
        const bool outside = std::string(c.what) == "outside";
        tap(outside ? 300.0f : 120.0f, outside ? 300.0f : 110.0f);
        EXPECT_TRUE(log.empty()) << c.what;
        // Each case gets its own panel, so that a button left from an earlier case cannot take the
        // tap.
        panel->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, FrontWidgetSwallowsUnlessToldNotTo) {
    addButton(scene, log, "back ");
    // Both buttons cover the same place. The one added later lies in front and is asked first.
    Button* front = addButton(scene, log, "front ");
    tap(120, 110);
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "front ended", "front click"}));

    log.clear();
    // Now the touch goes on to the button behind after the front one has taken it, and each sends
    // began, ended and click: 3 + 3 = 6 entries.
    front->setSwallowTouches(false);
    tap(120, 110);
    // Both take it, the front one first.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0], "front began");
    EXPECT_EQ(log[1], "back began");
    EXPECT_EQ(std::count(log.begin(), log.end(), "front click"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "back click"), 1);
}

TEST_F(WidgetTouchTest, ClippingPanelHidesTouchesOutsideIt) {
    Layout* clip = Layout::create();
    clip->setContentSize(Size(110, 200));  // the button's right part (x >= 110) is cut away
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    addButton(clip, log, "");
    // This point is on the button but beyond the panel's edge at 110. The next tap, at 105, is
    // inside both.
    tap(150, 110);
    EXPECT_TRUE(log.empty());
    tap(105, 110);
    EXPECT_EQ(log.back(), "click");
}

TEST_F(WidgetTouchTest, ListenerMayRemoveTheButton) {
    Button* b = addButton(scene, log, "");
    // The button is removed while its own event is still being handled, so the widget must last
    // until the dispatch is finished. The pointer is captured by value because the lambda runs
    // after this line.
    b->addClickEventListener([b](engine::Ref*) { b->removeFromParent(); });
    tap(120, 110);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap(120, 110);  // nothing left to touch
}

TEST_F(WidgetTouchTest, PressZoomShrinksWhileHeld) {
    Button* b = addButton(scene, log, "");
    b->setScale(2.0f);
    b->setPressZoomEnabled(true);
    down(150, 125);
    // The zoom multiplies the button's own scale, 2.0 * 0.9 = 1.8, and does not replace it. Once
    // the finger leaves, the full 2.0 must be back, or repeated presses would shrink the button
    // for good.
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.8f);
    move(600, 600);
    EXPECT_FLOAT_EQ(b->getScaleX(), 2.0f);
    up(600, 600);
    EXPECT_FLOAT_EQ(b->getScaleY(), 2.0f);
}

// On a tap the Ended handler runs first, then the box flips, then the check box event is sent. A
// touch handler therefore sees the state from before the tap, and the event listener the new one.
TEST_F(WidgetTouchTest, CheckBoxFlipsAfterTheTouchHandler) {
    CheckBox* box = CheckBox::create();
    box->setContentSize(Size(40, 40));
    box->setPosition(Vec2(50, 50));
    scene->addChild(box);
    std::vector<std::string> seen;
    box->addTouchEventListener([&](engine::Ref*, TouchEventType t) {
        if (t == TouchEventType::Ended) {
            seen.push_back(box->isSelected() ? "handler saw on" : "handler saw off");
        }
    });
    box->addEventListener([&](engine::Ref*, CheckBoxEventType t) {
        seen.push_back(t == CheckBoxEventType::Selected ? "selected" : "unselected");
    });
    tap(50, 50);
    EXPECT_TRUE(box->isSelected());
    tap(50, 50);
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(seen, (std::vector<std::string>{"handler saw off", "selected", "handler saw on", "unselected"}));
}

// Radio groups are built on that order: the handler unticks every box, including the touched one,
// and the flip that follows ticks the touched one again. If the box flipped first, the handler
// would clear it and nothing would stay ticked.
TEST_F(WidgetTouchTest, RadioGroupHandlerClearsThenTheTouchedBoxTakesTheTick) {
    std::vector<CheckBox*> boxes;
    for (int i = 0; i < 3; ++i) {
        CheckBox* box = CheckBox::create();
        box->setContentSize(Size(40, 40));
        // The centres are at x = 50, 150 and 250, so the taps below hit the third box.
        box->setPosition(Vec2(50.0f + 100.0f * i, 50));
        scene->addChild(box);
        boxes.push_back(box);
    }
    boxes[0]->setSelected(true);
    for (CheckBox* box : boxes) {
        box->addTouchEventListener([&](engine::Ref*, TouchEventType t) {
            if (t == TouchEventType::Ended) {
                for (CheckBox* b : boxes) b->setSelected(false);
            }
        });
    }
    tap(250, 50);
    EXPECT_FALSE(boxes[0]->isSelected());
    EXPECT_FALSE(boxes[1]->isSelected());
    EXPECT_TRUE(boxes[2]->isSelected());
    // A lone check box would be unticked by this second tap. Here the handler has cleared it just
    // before the flip, so it comes back on.
    tap(250, 50);  // the ticked one touched again stays ticked
    EXPECT_TRUE(boxes[2]->isSelected());
}

TEST_F(WidgetTouchTest, SliderFollowsTheTouchInWholePercents) {
    Slider* slider = Slider::create();
    slider->setContentSize(Size(200, 20));
    // With the anchor in the corner, the slider runs from x = 100 to x = 300.
    slider->setAnchorPoint(Vec2(0, 0));
    slider->setPosition(Vec2(100, 100));
    scene->addChild(slider);
    std::vector<int> changes;
    slider->addEventListener([&](engine::Ref*, SliderEventType t) {
        if (t == SliderEventType::PercentChanged) changes.push_back(slider->getPercent());
    });
    down(150, 110);
    move(251, 110);
    move(900, 110);  // dragged past the end: clamped
    up(900, 110);
    // The touch-down itself sets a value: (150 - 100) / 200 is 25. At 251 it is 75.5, which rounds
    // up to 76. Lifting the finger adds nothing, as the percent is already 100.
    EXPECT_EQ(changes, (std::vector<int>{25, 76, 100}));
    slider->setPercent(40);  // from code: no event
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(slider->getPercent(), 40);
}

}  // namespace
