/*
 * Tests the switch handler on a switch taken from the settings layout, with taps on its child
 * nodes and time advanced by hand. The handler's state changes at the tap, but its callback waits
 * for the end of the clip, so the tests look at both the state and the collected calls. Half a
 * second is taken as long enough for a clip to finish.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/NodeFinder.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/ToggleButtonHandler.h"

namespace {

// The settings screen's layout holds switches (nested layouts running their
// own timelines under the node's tag).
class ToggleTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::Scene* scene = engine::Scene::create();
        engine::Node* layout = engine::LayoutLoader::createNode("SettingScene.csb");
        // A fatal failure in SetUp makes gtest skip the test's body, so the tests use switchNode
        // without checking it again.
        ASSERT_NE(layout, nullptr);
        scene->addChild(layout);
        show(scene);
        switchNode = engine::ui::NodeFinder::find(layout, "account/toggleButton");
        ASSERT_NE(switchNode, nullptr);
    }
    // The callback writes into the fixture's vector through `this`; each handler is a local of its
    // test and so is gone before the fixture is.
    std::unique_ptr<ToggleButtonHandler> make(bool initial) {
        return ToggleButtonHandler::create(switchNode, [this](bool on) { calls.push_back(on); }, initial);
    }
    engine::Node* switchNode = nullptr;
    std::vector<bool> calls;
};

TEST_F(ToggleTest, AnOffSwitchRestsOnFrameTenAndTurnsOnWithACallback) {
    auto handler = make(false);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getTimeline()->getCurrentFrame(), ToggleButtonHandler::kOffFrame);
    // The switch is placed on its resting frame, not animated to it.
    EXPECT_FALSE(handler->getTimeline()->isPlaying());
    tap(switchNode->getChildByName("Knob"));
    EXPECT_TRUE(handler->getState());  // at once
    EXPECT_TRUE(calls.empty());        // the call comes with the clip's end
    advance(0.5f);
    EXPECT_EQ(calls, std::vector<bool>{true});
}

TEST_F(ToggleTest, AnOnSwitchStaysOnFrameZero) {
    auto handler = make(true);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getTimeline()->getCurrentFrame(), 0);
    // The other tests tap "Knob"; this one shows that "Button" toggles the switch as well.
    tap(switchNode->getChildByName("Button"));
    advance(0.5f);
    EXPECT_EQ(calls, std::vector<bool>{false});
}

TEST_F(ToggleTest, OnlyTheLastClipCallsBackWithTheStateThen) {
    auto handler = make(false);
    tap(switchNode->getChildByName("Knob"));
    advance(0.05f);
    // The second tap comes 0.05 s into the first clip and turns the switch off again. One call
    // with false is expected, not true followed by false.
    tap(switchNode->getChildByName("Knob"));
    advance(0.5f);
    EXPECT_EQ(calls, std::vector<bool>{false});
}

TEST_F(ToggleTest, ShowingAStoredStateCallsNothing) {
    auto handler = make(false);
    handler->setState(true, false);
    advance(0.5f);
    EXPECT_TRUE(handler->getState());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ToggleTest, RefusedWithoutCallbackNodeOrTimeline) {
    EXPECT_EQ(ToggleButtonHandler::create(switchNode, nullptr, true), nullptr);
    EXPECT_EQ(ToggleButtonHandler::create(nullptr, [](bool) {}, true), nullptr);
    engine::Node* bare = engine::Node::create();
    // A tag alone is not enough: no timeline runs on this node under it.
    bare->setTag(5);
    EXPECT_EQ(ToggleButtonHandler::create(bare, [](bool) {}, true), nullptr);
}

TEST_F(ToggleTest, AGoneHandlerLeavesTheSwitchInert) {
    auto handler = make(false);
    tap(switchNode->getChildByName("Knob"));
    // The handler goes while its clip is still playing. The first wait covers the callback that
    // was pending, the second tap covers the touch listeners left on the nodes.
    handler.reset();
    advance(0.5f);
    tap(switchNode->getChildByName("Knob"));
    advance(0.5f);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
