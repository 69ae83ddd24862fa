/*
 * Runs a toast on a shown scene, advancing time by hand, and checks its label, its parent and its
 * banner's height at chosen moments of a 3 s life. Positions are measured from the top of the
 * visible area rather than as fixed numbers. The second test passes a null name and a null parent.
 */
#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/Toast.h"

namespace {

using ToastTest = ScreenFixture;

TEST_F(ToastTest, SlidesInGreetsAndRemovesItself) {
    engine::Scene* scene = engine::Scene::create();
    show(scene);
    Toast* toast = Toast::create("Ann", 3.0f, scene);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getParent(), scene);
    EXPECT_EQ(toast->getLocalZOrder(), Toast::kZOrder);
    auto* label = dynamic_cast<engine::Label*>(toast->getLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Welcome back, Ann");

    const engine::Size v = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 o = engine::Director::getInstance()->getVisibleOrigin();
    engine::Node* banner = toast->getBanner();
    const float h = banner->getContentSize().height;
    EXPECT_NEAR(h, 0.165f * v.height, 1e-3);
    // The banner starts its own height above its resting place: a visible height of 1000 gives h =
    // 165 and a start at o.y + 1165.
    EXPECT_NEAR(banner->getPositionY(), o.y + v.height + h, 1e-3);
    advance(0.3f);
    EXPECT_NEAR(banner->getPositionY(), o.y + v.height, 1e-3);
    // 0.3 + 2.4 = 2.7 s, just short of the 2.75 s at which the way back starts.
    advance(2.4f);
    EXPECT_NEAR(banner->getPositionY(), o.y + v.height, 1e-3) << "it stays until 0.25 s before the end";
    // It slides back up in the last 0.25 s, and is gone at 3 s.
    advance(0.15f);
    // At 2.85 s, 0.1 s of the 0.25 s exit has run; the wide bounds below leave the easing curve
    // open.
    EXPECT_EQ(toast->getParent(), scene);
    EXPECT_GT(banner->getPositionY(), o.y + v.height + 0.2f * h);
    EXPECT_LT(banner->getPositionY(), o.y + v.height + h);
    advance(0.2f);
    // At 3.05 s the children are searched by type, since the toast pointer may no longer be valid.
    for (engine::Node* child : scene->getChildren()) EXPECT_EQ(dynamic_cast<Toast*>(child), nullptr);
}

TEST_F(ToastTest, ANullNameOrParentDoesNotCrash) {
    engine::Scene* scene = engine::Scene::create();
    show(scene);
    Toast* toast = Toast::create(static_cast<const char*>(nullptr), 1.0f, scene);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(toast->getLabel())->getString(), "Welcome back, ");
    EXPECT_EQ(Toast::create("x", 1.0f, nullptr), nullptr);
}

}  // namespace
