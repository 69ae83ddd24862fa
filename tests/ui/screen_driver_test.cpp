/*
 * Drives a one-button screen through ScreenDriver to check that taps find a control by title or by
 * name, and that visitsLeaveNoObjects notices a screen whose visits leave nodes alive. The tap
 * handler writes through pointers into the fixture, so the counter and the list of kept nodes
 * outlive each screen shown. Nodes kept by a tap stay in that list until TearDown releases them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "tests/support/ScreenDriver.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/ScreenBindings.h"

namespace {

// A screen with one button that counts its taps; `leakOnTap` keeps a node
// alive for ever on each tap, as a screen that forgets to let go would.
class TapScreen : public PlainScreen {
public:
    static TapScreen* create(int* taps, std::vector<engine::Node*>* leaked) {
        auto* screen = new TapScreen();
        if (!screen->init(VNSceneTypeOther)) {
            screen->release();
            return nullptr;
        }
        // The caller gets no reference of its own, so the screen has to be shown or retained
        // before the pool is next cleared.
        screen->autorelease();
        auto* button = engine::ui::Button::create();
        button->setName("btnGo");
        button->setTitleText("Go on");
        button->setContentSize(engine::Size(200, 80));
        button->setPosition(engine::Vec2(300, 300));
        screen->addChild(button);
        screen::bindButton(button, [taps, leaked] {
            ++*taps;
            if (leaked != nullptr) {
                engine::Node* kept = engine::Node::create();
                kept->retain();
                leaked->push_back(kept);
            }
        });
        return screen;
    }
};

class ScreenDriverTest : public ScreenFixture {
protected:
    void TearDown() override {
        // Gives back the extra reference each leaking tap took, before the base fixture ends the
        // app test.
        for (engine::Node* node : leaked) node->release();
        ScreenFixture::TearDown();
    }
    testsupport::ScreenDriver driver;
    int taps = 0;
    std::vector<engine::Node*> leaked;
};

TEST_F(ScreenDriverTest, TapsAControlByItsTitleOrItsNameAndNothingThatDoesNotShow) {
    show(TapScreen::create(&taps, nullptr));
    EXPECT_TRUE(driver.tap("Go on"));
    EXPECT_TRUE(driver.tap("btnGo"));
    EXPECT_EQ(taps, 2);
    // The button stays in the tree, so the refused tap below is due to its visibility and not to a
    // missing node.
    running()->findDescendantByName("btnGo")->setVisible(false);
    EXPECT_FALSE(driver.tap("btnGo"));
    EXPECT_FALSE(driver.tap("no such control"));
    EXPECT_EQ(taps, 2);
}

TEST_F(ScreenDriverTest, VisitsFindAScreenThatLeavesObjectsBehind) {
    auto visit = [this](std::vector<engine::Node*>* keep) {
        return [this, keep] {
            show(TapScreen::create(&taps, keep));
            ASSERT_TRUE(driver.tap("Go on"));
            // Showing another screen takes the tapped one off the stage within the same visit.
            show(PlainScreen::create());
        };
    };
    EXPECT_TRUE(testsupport::visitsLeaveNoObjects(5, visit(nullptr)));
    // One node is kept per tap, so the very first of the five visits must already be reported.
    const testing::AssertionResult leaking = testsupport::visitsLeaveNoObjects(5, visit(&leaked));
    EXPECT_FALSE(leaking);
    EXPECT_NE(std::string(leaking.message()).find("after visit 1 of 5"), std::string::npos) << leaking.message();
}

}  // namespace
