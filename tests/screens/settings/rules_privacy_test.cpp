// The rules and privacy screens: their scrolling texts, the tutorial game
// and the way back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/CoreTypes.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "screens/settings/GameRuleScene.h"
#include "screens/settings/PrivacyPolicyScene.h"
#include "screens/settings/SettingsScene.h"
#include "table/GameScene.h"
#include "tests/support/ServerScreenTest.h"

namespace {

using testsupport::ServerScreenTest;

class TextScreensTest : public ServerScreenTest {
protected:
    static std::string body(TextScreen* screen) {
        for (engine::Node* child : screen->getScrollView()->getChildren())
            if (auto* text = dynamic_cast<engine::ui::Text*>(child)) return text->getString();
        return "";
    }
    // A finger down on the slider's middle and slid to `along` of its
    // length (0 its 0 end, 1 its 100 end; beyond the ends it stops there).
    static void touchSlider(engine::ui::Slider* slider, float along) {
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        const engine::Size size = slider->getContentSize();
        const auto at = [&](float x) { return slider->convertToWorldSpace(engine::Vec2(size.width * x, size.height / 2.0f)); };
        events->injectTouchBegan(1, at(0.5f));
        events->injectTouchMoved(1, at(along));
        events->injectTouchEnded(1, at(along));
    }
    // A finger dragging the text up by `distance` points.
    static void dragText(engine::ui::ScrollView* view, float distance) {
        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
        const engine::Size size = view->getContentSize();
        const engine::Vec2 from = view->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 4.0f));
        const engine::Vec2 to = from + engine::Vec2(0.0f, distance);
        events->injectTouchBegan(1, from);
        for (int step = 1; step <= 10; ++step) events->injectTouchMoved(1, from + (to - from) * (step / 10.0f));
        events->injectTouchEnded(1, to);
    }
};

TEST_F(TextScreensTest, EachTextScrollsWithItsSlider) {
    const std::function<TextScreen*()> makers[] = {[] { return GameRuleScene::createScene(); },
                                                   [] { return PrivacyPolicyScene::createScene(); }};
    for (const auto& make : makers) {
        TextScreen* screen = make();
        show(screen);
        engine::ui::ScrollView* view = screen->getScrollView();
        engine::ui::Slider* slider = screen->getSlider();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(slider, nullptr);
        EXPECT_GT(body(screen).size(), 400u);
        EXPECT_FALSE(view->isScrollBarEnabled());
        // The text is taller than the view: it starts at its top.
        EXPECT_GT(view->getInnerContainerSize().height, view->getContentSize().height);
        EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0.0f);

        dragText(view, 100000.0f);  // to the end of the text
        EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 100.0f);
        EXPECT_EQ(slider->getPercent(), 0);

        // A finger on the slider: its top end shows the top of the text.
        touchSlider(slider, 1.5f);
        EXPECT_EQ(slider->getPercent(), 100);
        EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0.0f);
        touchSlider(slider, 0.25f);
        EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 100.0f - static_cast<float>(slider->getPercent()));
        EXPECT_NEAR(slider->getPercent(), 25, 1);
    }
}

TEST_F(TextScreensTest, TheRulesRecordTheirTypeOnTheWayBackAndThePrivacyScreenNothing) {
    struct Case {
        std::function<engine::Scene*()> make;
        bool key;
        int previous;
    } cases[] = {{[] { return GameRuleScene::createScene(); }, true, SceneTypeGameRules},
                 {[] { return GameRuleScene::createScene(); }, false, SceneTypeGameRules},
                 {[] { return PrivacyPolicyScene::createScene(); }, true, SceneTypeMainMenu},
                 {[] { return PrivacyPolicyScene::createScene(); }, false, SceneTypeMainMenu}};
    for (const Case& c : cases) {
        VNDataManager::getInstance()->setPreviousSceneType(SceneTypeMainMenu);
        show(c.make());
        if (c.key) {
            backKey();
        } else {
            ASSERT_TRUE(tap("centerPanel/btnBack"));
        }
        advance(1.0f / 60);
        EXPECT_NE(dynamic_cast<SettingsScene*>(running()), nullptr);
        EXPECT_EQ(VNDataManager::getInstance()->getPreviousSceneType(), c.previous);
    }
}

// The tutorial counts as the first one even when that was played already,
// and leaving its table comes back here.
TEST_F(TextScreensTest, TheTutorialStartsFromTheRulesAndReturnsToThem) {
    UserDefaultManager::getInstance()->setFirstTimeTutorialShown();
    show(GameRuleScene::createScene());
    ASSERT_TRUE(tapOnPanel("btnTutorial"));
    advance(1.0f / 60);
    auto* table = dynamic_cast<GameScene*>(running());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getGameMode(), GameModeTutorial);
    EXPECT_TRUE(UserDefaultManager::getInstance()->isFirstTimeTutorialShown());
    EXPECT_EQ(VNDataManager::getInstance()->getPreviousSceneType(), SceneTypeGameRules);
    backKey();  // the leave question, then YES
    EXPECT_EQ(popupTitle(), "Want to leave game?");
    pressPopupOk();
    advance(1.0f / 60);
    EXPECT_NE(dynamic_cast<GameRuleScene*>(running()), nullptr);
}

}  // namespace
