/*
 * Checks how UIMangaer fits a layout of named panels to frames of different shapes. Each test
 * builds the same 2495x1152 root by makeLayout, lets the fitter run basicLayerSetup on it and
 * compares scales, positions and sizes with values worked out by hand. The frame has to be chosen
 * before the fitter is created, as the expected values depend on the visible size. The last
 * fixture test puts the root into a running scene to watch the panels slide.
 */
#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/UIMangaer.h"

namespace {

// A layout root with the named panels the fitter looks for.
struct TestLayout {
    // The only node with a reference of its own, taken in makeLayout; the panels live as children
    // of it, so they are gone once the root is released.
    engine::Node* root = nullptr;
    engine::Node* background = nullptr;
    engine::Node* fx = nullptr;
    engine::Node* centre = nullptr;
    engine::Node* topLeft = nullptr;
    engine::Node* topRight = nullptr;
    engine::Node* bottomCenter = nullptr;
    engine::Node* topPanel = nullptr;
    engine::Node* blanket = nullptr;
};

engine::Node* panel(engine::Node* root, const char* name, float x, float y, float w, float h) {
    engine::Node* node = engine::Node::create();
    node->setName(name);
    node->setPosition(x, y);
    node->setContentSize(engine::Size(w, h));
    root->addChild(node);
    return node;
}

// The caller owns one reference to the root and releases it at the end of the test. Without a
// centre panel, centre stays null.
TestLayout makeLayout(float centreWidth, float centreHeight, bool withCentre = true) {
    TestLayout l;
    l.root = engine::Node::create();
    // The root is autoreleased and usually has no parent here, so without this reference nothing
    // would keep it.
    l.root->retain();
    l.root->setContentSize(engine::Size(2495, 1152));
    l.background = panel(l.root, "Background", 1247, 576, 2495, 1581);
    l.fx = panel(l.root, "backgroundFxPanel", 1247, 576, 100, 100);
    if (withCentre) l.centre = panel(l.root, "centerPanel", 1247, 576, centreWidth, centreHeight);
    l.topLeft = panel(l.root, "topLeft", 100, 1000, 10, 10);
    l.topRight = panel(l.root, "topRight", 2400, 1000, 10, 10);
    l.bottomCenter = panel(l.root, "bottomCenter", 1247, 50, 10, 10);
    l.topPanel = panel(l.root, "topPanel", 1247, 1152, 2495, 110);
    l.blanket = panel(l.root, "blanket", 0, 0, 2495, 1152);
    return l;
}

// A frame size and what the fitter should make of it. Sizes and shifts are in the units of the
// root, before its own scale is applied.
struct FrameCase {
    const char* name;
    float frameW, frameH;
    // expected
    float aspect;
    float backgroundScale;  // 1 = untouched
    float rootScale;
    float centreScale;      // of the panel
    // The right corner is expected to move by the same amount the other way: in the wide row
    // topLeft goes from 100 to -364 and topRight from 2400 to 2864.
    float shiftLeft;        // x change of topLeft
    float topPanelWidth;
    float blanketW, blanketH, blanketScale;
};

class LayoutFit : public ScreenFixture, public testing::WithParamInterface<FrameCase> {};

TEST_P(LayoutFit, PanelsFollowTheFrame) {
    const FrameCase& c = GetParam();
    useFrame(c.frameW, c.frameH);
    TestLayout l = makeLayout(1400, 800);
    auto fitter = UIMangaer::create(l.root);
    ASSERT_NE(fitter, nullptr);
    fitter->basicLayerSetup();

    EXPECT_NEAR(fitter->getAspect(), c.aspect, 1e-3);
    EXPECT_NEAR(l.background->getScaleX(), c.backgroundScale, 1e-4);
    if (c.backgroundScale != 1.0f) {
        // The effect panel is scaled against the background: in the small row 0.57 / 0.3643 gives
        // about 1.565.
        EXPECT_NEAR(l.fx->getScaleX(), 0.57f / c.backgroundScale, 1e-3);
    } else {
        EXPECT_EQ(l.fx->getScaleX(), 1.0f);
    }
    EXPECT_NEAR(l.root->getScaleX(), c.rootScale, 1e-4);
    EXPECT_NEAR(l.centre->getScaleX(), c.centreScale, 1e-4);
    // The reported centre scale includes that of the root: in the wide row 0.6 * 1.44 = 0.864.
    EXPECT_NEAR(fitter->getCentreScale(), c.rootScale * c.centreScale, 1e-4);
    EXPECT_NEAR(l.topLeft->getPositionX(), 100 + c.shiftLeft, 1e-2);
    EXPECT_NEAR(l.topRight->getPositionX(), 2400 - c.shiftLeft, 1e-2);
    EXPECT_EQ(l.bottomCenter->getPositionX(), 1247);
    EXPECT_NEAR(l.topLeft->getScaleX(), c.centreScale, 1e-4);
    EXPECT_NEAR(fitter->getLaidOutPosition(UIMangaer::TopLeft).x, 100 + c.shiftLeft, 1e-2);
    EXPECT_NEAR(l.topPanel->getContentSize().width, c.topPanelWidth, 0.05);
    EXPECT_EQ(l.topPanel->getContentSize().height, 110);
    EXPECT_NEAR(l.blanket->getContentSize().width, c.blanketW, 1e-2);
    EXPECT_NEAR(l.blanket->getContentSize().height, c.blanketH, 1e-2);
    EXPECT_NEAR(l.blanket->getScaleX(), c.blanketScale, 1e-4);
    // The root sits at the middle of the visible area.
    const engine::Size v = engine::Director::getInstance()->getVisibleSize();
    // The visible area need not start at 0, so its origin is added to half its size.
    const engine::Vec2 o = engine::Director::getInstance()->getVisibleOrigin();
    EXPECT_NEAR(l.root->getPositionX(), o.x + v.width / 2, 1e-3);
    EXPECT_NEAR(l.root->getPositionY(), o.y + v.height / 2, 1e-3);
    l.root->release();
}

// Worked by hand (centre panel 1400x800). Small 4:3: design 768x576 seen
// whole, scale factor 0.5.
// Wide: large set, visible 1536x691.2, frame normalised to 2560x1152.
// Tall: small set, visible 324x576.
INSTANTIATE_TEST_SUITE_P(
    Frames, LayoutFit,
    testing::Values(
        FrameCase{"small", 1024, 768, 1.33333f, 576.0f / 1581, 0.5f, 768.0f / 700, 19.2f, 2495.0f / (768.0f / 700), 2495,
                  1152, 1.0f},
        FrameCase{"wide", 2400, 1080, 2.22222f, 1.0f, 0.6f, 1.44f, -464.0f, 2495.0f * 1152 / 691.2f / 1.44f, 2560,
                  1152, 1152 / 691.2f},
        FrameCase{"tall", 1080, 1920, 0.5625f, 576.0f / 1581, 0.5f, 324.0f / 700, 20.25f,
                  2495.0f / (324.0f / 700), 2495, 1152, 1.0f}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// With no centre panel there is no scale to hand on: the corner keeps its 0.8, and the strip gets
// the full 2495 * 1152 / 691.2 = 4158.3 without being divided.
TEST_F(LayoutFit, WithoutCentrePanelCornersKeepTheirScaleAndStripsStretchOnly) {
    useFrame(2400, 1080);
    TestLayout l = makeLayout(0, 0, false);
    l.topLeft->setScale(0.8f);
    auto fitter = UIMangaer::create(l.root);
    fitter->basicLayerSetup();
    EXPECT_EQ(l.topLeft->getScaleX(), 0.8f);
    EXPECT_NEAR(l.topPanel->getContentSize().width, 2495.0f * 1152 / 691.2f, 0.05);
    EXPECT_EQ(l.topPanel->getScaleX(), 1.0f);
    l.root->release();
}

// A size of 0 would make the ratios divide by zero. The panel keeps scale 1, and the fitter
// reports a centre scale of 0.
TEST_F(LayoutFit, ACentrePanelWithoutSizeIsLeftUnscaled) {
    TestLayout l = makeLayout(0, 0);
    auto fitter = UIMangaer::create(l.root);
    fitter->basicLayerSetup();
    EXPECT_EQ(l.centre->getScaleX(), 1.0f);
    EXPECT_EQ(fitter->getCentreScale(), 0.0f);
    l.root->release();
}

TEST_F(LayoutFit, BackgroundScaleFollowsTheAspect) {
    useFrame(1024, 768);  // 4:3, below 1.6: by height
    TestLayout a = makeLayout(1400, 800);
    auto narrow = UIMangaer::create(a.root);
    narrow->basicLayerSetup();
    EXPECT_NEAR(narrow->getScaleForBackground(), 576.0f / 1581, 1e-5);
    a.root->release();

    useFrame(2400, 1080);  // by width
    TestLayout b = makeLayout(1400, 800);
    auto wide = UIMangaer::create(b.root);
    wide->basicLayerSetup();
    // About 0.616. The value is computed for this frame too, although the wide row above expects
    // the background node itself to stay at scale 1.
    EXPECT_NEAR(wide->getScaleForBackground(), 1536.0f / 2495, 1e-5);
    b.root->release();
}

TEST_F(LayoutFit, PanelsSlideBackToTheirLaidOutPlaces) {
    TestLayout l = makeLayout(1400, 800);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(l.root);
    // Actions advance only on nodes in a running scene, so the root is added to one and shown
    // before anything is animated.
    show(scene);
    auto fitter = UIMangaer::create(l.root);
    fitter->basicLayerSetup();
    const engine::Vec2 laidOut = l.topLeft->getPosition();
    // bottomX holds the x of topPanel, which the slide has to leave alone.
    const float bottomX = l.topPanel->getPositionX();
    // Moved far to the left, so that the slide has a way to go. After 0.25 s of 0.5 s it must
    // still be short of its place; after 0.55 s it must have arrived.
    l.topLeft->setPosition(-500, 1000);
    fitter->animateUIInAction(0.5f);
    advance(0.25f);
    EXPECT_LT(l.topLeft->getPositionX(), laidOut.x);
    advance(0.3f);
    EXPECT_NEAR(l.topLeft->getPositionX(), laidOut.x, 1e-3);
    EXPECT_EQ(l.topPanel->getPositionX(), bottomX);
    l.root->release();
}

TEST(LayoutFitNoRoot, NullRootGivesNoManager) { EXPECT_EQ(UIMangaer::create(nullptr), nullptr); }

}  // namespace
