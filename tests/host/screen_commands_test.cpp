/*
 * Runs the console commands scroll, tap, hold, drag and slide on small scenes built by hand, and
 * checks both what they say and what the widgets feel. The fixture is itself the CommandContext:
 * run() looks a verb up and passes the fixture in, and the command reaches the scene, the finger
 * and the output through its overrides. Time moves only when the director is advanced, so a whole
 * press or drag is over when run() returns. Outcome::Acted stands for a command that did
 * something, Idle for one that was refused or changed nothing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/desktop/CommandContext.h"
#include "host/desktop/ConsoleCommands.h"
#include "host/desktop/Finger.h"
#include "host/desktop/TableView.h"
#include "host/desktop/TerminalView.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

using desktop::Outcome;
using engine::Size;
using engine::Vec2;

namespace {

// The commands on a screen of a test's own, the engine's clock stepped by
// hand, what they say kept in memory.
class ScreenCommandsTest : public ::testing::Test, public desktop::CommandContext {
protected:
    // The finger gets two ways to let time go by, one frame of 1/60 s or a given number of
    // seconds. Both advance the director directly, so a long press costs no real waiting.
    ScreenCommandsTest()
        : finger_([] { director()->advance(1.0f / 60.0f); },
                  [](double seconds) { director()->advance(static_cast<float>(seconds)); }) {}

    void SetUp() override {
        director()->reset();
        scene = engine::Scene::create();
        scene->setName("test");
        director()->runWithScene(scene);
        director()->advance(1.0f / 60.0f);
        out_ = open_memstream(&buffer_, &size_);
    }
    void TearDown() override {
        // The stream is closed before its buffer is freed, because closing still writes to the
        // buffer and may move it.
        std::fclose(out_);
        std::free(buffer_);
        view_.read(nullptr);
        director()->reset();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // Runs one command line; what it said comes in `said`.
    Outcome run(const std::string& verb, const std::string& args) {
        const desktop::ConsoleCommand* command = desktop::findConsoleCommand(verb);
        EXPECT_NE(command, nullptr) << verb;
        // The stream keeps the text of every command of the test, so the end of the old text is
        // noted first. After "scroll list 1 down\n" that is 19, and the next command's words start
        // at byte 19.
        const long before = std::ftell(out_);
        const Outcome outcome = command ? command->run(*this, args) : Outcome::Idle;
        // buffer_ and size_ are brought up to date only by a flush or a close. The buffer may also
        // have moved as it grew, so no pointer into it is formed before this.
        std::fflush(out_);
        said = std::string(buffer_ + before, size_ - static_cast<std::size_t>(before));
        return outcome;
    }

    // CommandContext
    std::FILE* out() const override { return out_; }
    engine::Scene* running() const override { return director()->getRunningScene(); }
    const desktop::TerminalView& screen() override {
        // Read anew on each call, so that a test sees the scene as the last command left it.
        view_.read(running());
        return view_;
    }
    const desktop::TableView& table() override {
        table_.read(running());
        return table_;
    }
    desktop::Finger& finger() override { return finger_; }
    void pass(double seconds) override { director()->advance(static_cast<float>(seconds)); }
    void show() override { std::fputs(screen().render().c_str(), out_); }

    engine::Scene* scene = nullptr;
    std::string said;

private:
    desktop::TerminalView view_;
    desktop::TableView table_;
    desktop::Finger finger_;
    std::FILE* out_ = nullptr;
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
};

// A 300 x 100 list at (100, 100) of ten 30-high rows, each a panel with a name.
engine::ui::ScrollView* addList(engine::Node* parent) {
    auto* list = engine::ui::ScrollView::create();
    list->setName("friendList");
    list->setContentSize(Size(300, 100));
    list->setPosition(Vec2(100, 100));
    list->setInnerContainerSize(Size(300, 300));
    parent->addChild(list);
    for (int i = 0; i < 10; ++i) {
        auto* row = engine::ui::Layout::create();
        row->setContentSize(Size(300, 30));
        // Row 1 lies at the top, from 270 to 300 in the inner container, and row 10 at the bottom,
        // from 0 to 30.
        row->setPosition(Vec2(0, 270.f - 30.f * static_cast<float>(i)));
        row->setTouchEnabled(true);
        row->setSwallowTouches(false);
        row->addClickEventListener([](engine::Ref*) {});
        // The row has no name of its own. The text inside it is what "tap friend 2" finds,
        // whatever the case of its letters.
        auto* name = engine::ui::Text::create("Friend " + std::to_string(i + 1), "Fonts/arial.ttf", 20);
        name->setPosition(Vec2(60, 15));
        row->addChild(name);
        list->addChild(row);
    }
    return list;
}

TEST_F(ScreenCommandsTest, AListIsScrolledByTheFingerToItsEnds) {
    engine::ui::ScrollView* list = addList(scene);
    EXPECT_EQ(run("scroll", "1 down"), Outcome::Acted);
    EXPECT_EQ(said, "scroll list 1 down\n");
    // The container is 300 high in a 100 high window, so 200 can be scrolled. One "down" must
    // cover more than 40 of that without reaching the end.
    EXPECT_GT(list->getScrolledPercentVertical(), 20.f);
    EXPECT_LT(list->getScrolledPercentVertical(), 100.f);
    EXPECT_EQ(run("scroll", "1 bottom"), Outcome::Acted);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 100.f);
    // At the bottom the window shows 0 to 100 of the container. Row 7 spans 90 to 120, so a row of
    // which only a strip of 10 shows still counts.
    EXPECT_NE(screen().render().find("rows 7-10 of 10 (scroll 1 up for more)"), std::string::npos);
    // At its end it cannot go on: no time is spent.
    EXPECT_EQ(run("scroll", "1 down"), Outcome::Idle);
    // The command names its action before it finds that the list stays put, so both lines appear
    // although the outcome is Idle.
    EXPECT_EQ(said, "scroll list 1 down\nlist 1 did not move: it is at its end\n");
    EXPECT_EQ(run("scroll", "1 top"), Outcome::Acted);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 0.f);

    // A wrong direction, a control that exists but is a row, a number that no control has, and no
    // arguments at all each get their own answer.
    const struct {
        const char* args;
        const char* says;
    } refused[] = {
        {"1 sideways", "scroll takes a list and up, down, left, right, top or bottom, not 'sideways'\n"},
        {"2 down", "2 is not a list\n"},
        {"99 down", "no control '99' on this screen\n"},
        {"", "usage: scroll N up|down|left|right|top|bottom\n"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(run("scroll", c.args), Outcome::Idle) << c.args;
        EXPECT_EQ(said, c.says);
    }
    // A list is scrolled, not tapped; its rows are.
    EXPECT_EQ(run("tap", "1"), Outcome::Idle);
    EXPECT_EQ(said, "1 is a list: scroll 1 up|down, or tap one of its rows\n");
    EXPECT_EQ(run("tap", "friend 2"), Outcome::Acted);
    EXPECT_EQ(said, "tap Friend 2\n");
}

TEST_F(ScreenCommandsTest, ACoveredControlIsNotTouched) {
    int taps = 0;
    auto* button = engine::ui::Button::create();
    button->setTitleText("Play");
    button->setContentSize(Size(100, 40));
    button->setPosition(Vec2(100, 100));
    button->addClickEventListener([&taps](engine::Ref*) { ++taps; });
    scene->addChild(button);
    // Added after the button and far larger, so it lies over it and takes the touches there.
    auto* blanket = engine::ui::Layout::create();
    blanket->setContentSize(Size(960, 640));
    blanket->setTouchEnabled(true);
    scene->addChild(blanket);
    for (const char* verb : {"tap", "hold", "drag"}) {
        // A drag needs a target as well. Without the point it could be refused for its arguments
        // and not for the cover.
        EXPECT_EQ(run(verb, std::string("play") + (verb == std::string("drag") ? " 10,10" : "")), Outcome::Idle);
        EXPECT_EQ(said, "Play is covered by what lies over it: answer or close that first\n") << verb;
    }
    EXPECT_EQ(taps, 0);
}

TEST_F(ScreenCommandsTest, ASliderIsSetWhereTheFingerComesDown) {
    auto* volume = engine::ui::Slider::create();
    volume->setName("sliderVolume");
    volume->setContentSize(Size(200, 20));
    volume->setPosition(Vec2(300, 300));
    std::vector<int> heard;
    volume->addEventListener([&heard, volume](engine::Ref*, engine::ui::SliderEventType type) {
        if (type == engine::ui::SliderEventType::PercentChanged) heard.push_back(volume->getPercent());
    });
    scene->addChild(volume);
    // The percent is the one the slider reads as it stands: from the left
    // lying down, from the top upright (turned beside a list, whichever end
    // of the bar is up).
    struct Case {
        // Degrees clockwise. At 180 the bar's high end is on the left, so 70 from the left is the
        // bar's own 30. At -90 the high end is up, so 70 from the top is again 30, while at 90 the
        // low end is up and 70 stays 70.
        float rotation;
        int slid;
        int bar;  // the slider's own percent
        const char* read;
    } cases[] = {{0.0f, 70, 70, "70%"},      {0.0f, 0, 0, "0%"},          {0.0f, 100, 100, "100%"},
                 {180.0f, 70, 30, "70%"},    {-90.0f, 0, 100, "0% down"}, {-90.0f, 70, 30, "70% down"},
                 {-90.0f, 100, 0, "100% down"}, {90.0f, 70, 70, "70% down"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << " " << c.slid);
        volume->setRotation(c.rotation);
        EXPECT_EQ(run("slide", "1 " + std::to_string(c.slid)), Outcome::Acted);
        EXPECT_EQ(volume->getPercent(), c.bar);
        EXPECT_NE(screen().render().find(std::string("[1] slider volume: ") + c.read + "\n"), std::string::npos)
            << screen().render();
    }
    // The last case leaves the bar at 70, and the listener must have heard that too, not just the
    // getter.
    EXPECT_EQ(heard.back(), 70);
    for (const char* args : {"1 101", "1 -5", "1 half", "1"}) {
        EXPECT_EQ(run("slide", args), Outcome::Idle) << args;
        // Only the start of the answer is compared, as position 0 demands; what follows may differ
        // with the arguments.
        EXPECT_EQ(said.find("slide takes a slider and a percent (0 to 100)"), 0u) << said;
    }
    EXPECT_EQ(run("tap", "1"), Outcome::Idle);
    EXPECT_EQ(said, "1 is a slider: slide 1 PERCENT\n");
}

// A widget that records its touches: where and when each phase came.
struct Touches {
    std::vector<engine::ui::TouchEventType> phases;
    // Virtual seconds, added in step with phases: times[i] is when phases[i] came.
    std::vector<double> times;
    // Overwritten at each phase, so after a drag it holds the place where the finger let go.
    Vec2 end;
};

engine::ui::Button* addTracked(engine::Node* parent, const std::string& title, Vec2 at, Touches& touches) {
    auto* b = engine::ui::Button::create();
    b->setTitleText(title);
    b->setContentSize(Size(80, 40));
    b->setPosition(at);
    // The listener keeps a reference to touches, so that object must outlive the last event the
    // button gets.
    b->addTouchEventListener([&touches, b](engine::Ref*, engine::ui::TouchEventType type) {
        touches.phases.push_back(type);
        touches.times.push_back(engine::Director::getInstance()->getVirtualTime());
        touches.end = b->getTouchMovePosition();
    });
    parent->addChild(b);
    return b;
}

TEST_F(ScreenCommandsTest, ALongPressHoldsTheFingerDownPastASecond) {
    Touches touches;
    addTracked(scene, "Bubble", Vec2(200, 200), touches);
    EXPECT_EQ(run("hold", "bubble"), Outcome::Acted);
    EXPECT_EQ(said, "hold Bubble for 1.2 s\n");
    // A resting finger gives no Moved phase, just the two ends of the press.
    ASSERT_EQ(touches.phases.size(), 2u);
    EXPECT_EQ(touches.phases[0], engine::ui::TouchEventType::Began);
    EXPECT_EQ(touches.phases[1], engine::ui::TouchEventType::Ended);
    EXPECT_GE(touches.times[1] - touches.times[0], 1.01);
    EXPECT_EQ(run("hold", "1 3"), Outcome::Acted);
    // The record was not cleared, so the second press is entries 2 and 3. The margin of 0.05 s is
    // three frames.
    EXPECT_NEAR(touches.times[3] - touches.times[2], 3.0, 0.05);
    EXPECT_EQ(run("hold", "1 soon"), Outcome::Idle);
    EXPECT_EQ(said, "hold takes a control and seconds (0 to 60), not 'soon'\n");
}

TEST_F(ScreenCommandsTest, ADragEndsOnAControlBeyondItOrOnAPoint) {
    Touches ace;
    addTracked(scene, "Ace", Vec2(100, 100), ace);
    Touches other;
    addTracked(scene, "King", Vec2(300, 100), other);
    const struct {
        const char* args;
        const char* says;
        // King is 80 wide around 300, so it reaches from 260 to 340. "Past" ends at 324, which is
        // 24 beyond its middle but still on it.
        Vec2 end;
    } drags[] = {
        {"1 2", "drag Ace onto King\n", Vec2(300, 100)},
        // Beyond the middle of King, on the far side from Ace.
        {"1 past 2", "drag Ace past King\n", Vec2(324, 100)},
        {"ace 40,60", "drag Ace onto 40,60\n", Vec2(40, 60)},
    };
    for (const auto& d : drags) {
        // Cleared for each drag, so that front() is this drag's first phase and not the first
        // one's.
        ace.phases.clear();
        EXPECT_EQ(run("drag", d.args), Outcome::Acted) << d.args;
        EXPECT_EQ(said, d.says);
        EXPECT_EQ(ace.phases.front(), engine::ui::TouchEventType::Began) << d.args;
        EXPECT_NEAR(ace.end.x, d.end.x, 0.01) << d.args;
        EXPECT_NEAR(ace.end.y, d.end.y, 0.01) << d.args;
    }
    // A touch belongs to the widget it came down on: King hears nothing, though two of the drags
    // ended on it.
    EXPECT_TRUE(other.phases.empty());
    EXPECT_EQ(run("drag", "1 past 9"), Outcome::Idle);
    EXPECT_EQ(said, "no control '9' on this screen\n");
}

}  // namespace
