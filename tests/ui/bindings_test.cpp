/*
 * Checks the helpers that find a control by name under a root node and attach a callback or text
 * to it, and the Lifeline that silences callbacks once their owner is gone. The fixture shows an
 * empty scene, and each test that needs controls adds named nodes to it before binding. Touches
 * are sent to the control directly, not through the event dispatcher.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/ScreenBindings.h"

namespace {

class BindingsTest : public ScreenFixture {
protected:
    // Gives the node the name the helpers search for and a size of 100x40, without which a touch
    // would have no area to hit.
    template <class T>
    T* add(T* node, const std::string& name) {
        node->setName(name);
        node->setContentSize(engine::Size(100, 40));
        node->setPosition(engine::Vec2(200, 200));
        scene->addChild(node);
        return node;
    }
    void SetUp() override {
        ScreenFixture::SetUp();
        scene = engine::Scene::create();
        show(scene);
    }
    engine::Scene* scene = nullptr;
};

TEST_F(BindingsTest, AButtonActsOnceWhenTheTouchEndsOnIt) {
    auto* button = add(engine::ui::Button::create(), "btnPlay");
    button->setTouchEnabled(true);
    int taps = 0;
    ASSERT_EQ(screen::bindButton(scene, "btnPlay", [&] { ++taps; }), button);
    // Touches are given in world coordinates, so the middle of the 100x40 button, (50, 20) in its
    // own space, is converted first.
    const engine::Vec2 middle = button->convertToWorldSpace(engine::Vec2(50, 20));
    ASSERT_TRUE(button->onTouchBegan(middle));
    EXPECT_EQ(taps, 0);  // not on the way down
    button->onTouchEnded(middle);
    EXPECT_EQ(taps, 1);
}

// Three ways to fail: no node of that name, a node of another type, and no root at all. Each gives
// null, and setText answers false.
TEST_F(BindingsTest, AMissingOrMistypedControlIsNullAndNothingIsBound) {
    add(engine::ui::Text::create(), "txtName");
    EXPECT_EQ(screen::bindButton(scene, "btnNothing", [] {}), nullptr);
    EXPECT_EQ(screen::bindCheckBox(scene, "txtName", [](bool) {}), nullptr);
    EXPECT_EQ(screen::bindTextField(nullptr, "txtName", nullptr), nullptr);
    EXPECT_FALSE(screen::setText(scene, "btnNothing", "x"));
}

TEST_F(BindingsTest, SetTextReachesEveryKindOfTextNode) {
    auto* text = add(engine::ui::Text::create(), "txt");
    auto* field = add(engine::ui::TextField::create(), "field");
    auto* button = add(engine::ui::Button::create(), "btn");
    auto* label = add(engine::Label::create(), "label");
    EXPECT_TRUE(screen::setText(scene, "txt", "one"));
    EXPECT_TRUE(screen::setText(scene, "field", "two"));
    EXPECT_TRUE(screen::setText(scene, "btn", "three"));
    EXPECT_TRUE(screen::setText(scene, "label", "four"));
    EXPECT_EQ(text->getString(), "one");
    EXPECT_EQ(field->getString(), "two");
    EXPECT_EQ(button->getTitleText(), "three");
    EXPECT_EQ(label->getString(), "four");
}

// A guarded function may be copied and kept longer than its Lifeline. The block ends the life by
// destruction, so kept(5) leaves the sum at 2 instead of 7.
TEST_F(BindingsTest, AGuardedCallbackDoesNothingOnceItsLifelineEnds) {
    int calls = 0;
    std::function<void(int)> kept;
    {
        screen::Lifeline life;
        kept = life.guard([&calls](int n) { calls += n; });
        kept(2);
        EXPECT_EQ(calls, 2);
    }
    kept(5);  // the owner is gone: a late delivery changes nothing
    EXPECT_EQ(calls, 2);

    screen::Lifeline leaving;
    auto late = leaving.guard([&calls] { ++calls; });
    // Ends the life while the object still exists, for an owner that is leaving but not yet
    // destroyed.
    leaving.end();
    late();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(leaving.alive());
}

}  // namespace
