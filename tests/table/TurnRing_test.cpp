/*
 * Checks the turn clock's ring in two halves: the arithmetic that turns remaining time into a
 * percentage and a tint, and the picture that results. The drawing tests write small images to a
 * temporary directory, build the ring and its clip from them, render in software and probe single
 * pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/PixelRenderer.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "table/TurnRing.h"
#include "tests/support/TempDir.h"
#include "tests/table/Pictures.h"

namespace {

TEST(TurnRingTest, PercentAndTintFollowTheClock) {
    struct Case {
        double total, remaining, percent;
        int tint;  // -1: left alone
    };
    // For a 10 s turn the percentage is 100 * remaining / total, so 4 s gives 40. The 5 s cases
    // add an offset: 5 + (100 * 5 + 5) / 5 = 106 at the start and 5 + 5 / 5 = 6 at the end. Tints
    // fit 255 * percent / 40 cut to a whole number, so 20 gives 127 and 6 gives 38; above 40 the
    // tint is left alone.
    const std::vector<Case> cases = {
        {10, 4, 40, 255}, {10, 2, 20, 127}, {10, 10, 100, -1}, {10, 4.1, 41, -1},
        {5, 5, 106, -1},  {5, 0, 6, 38},    {10, 0, 0, 0},
        // Run past zero on the last frame: no wrap to white.
        {10, -0.017, -0.17, 0},
        // A missing server turn time divides by nothing.
        {0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << "/" << c.remaining);
        const double p = TurnRing::percent(c.total, c.remaining);
        EXPECT_NEAR(p, c.percent, 1e-9);
        EXPECT_EQ(TurnRing::tintLevel(p), c.tint);
    }
    // Comparisons with NaN are false and converting it to int is undefined, so tintLevel needs an
    // explicit answer for it.
    EXPECT_EQ(TurnRing::tintLevel(std::numeric_limits<double>::quiet_NaN()), 0);
}

// The ring drawn in software: a 40 px white timer picture inside a clip whose
// stencil is a 24 px frame, all centred on the canvas.
class TurnRingDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tablepictures::writePng(dir.file("timer.png"), tablepictures::solid(40, 40, kWhite)));
        ASSERT_TRUE(tablepictures::writePng(dir.file("frame.png"), tablepictures::disc(24)));
        // The sprites below are created by bare file name, so the directory has to be on the
        // search path first.
        engine::FileUtils::getInstance()->addSearchPath(dir.path(), true);
        ring = TurnRing::createRing(engine::Sprite::create("timer.png"));
        clip = TurnRing::createClip(engine::Sprite::create("frame.png"));
        ASSERT_NE(ring, nullptr);
        ASSERT_NE(clip, nullptr);
        clip->addChild(ring);
        clip->setPosition(engine::Vec2(20, 20));
        // Keeps the clip, and the ring added to it, alive for the test body; TearDown gives this
        // reference back.
        clip->retain();
    }
    void TearDown() override {
        if (clip) clip->release();
        // Cached textures and search paths outlive a test. Dropping both keeps the next test,
        // which writes the same file names to its own directory, from getting these pictures.
        engine::TextureCache::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::AutoreleasePool::getInstance()->clear();
    }
    engine::Bitmap draw() const { return engine::PixelRenderer::snapshot(clip, 40, 40); }

    static constexpr engine::Color4B kWhite{255, 255, 255, 255};
    static constexpr engine::Color4B kClear{0, 0, 0, 0};
    testsupport::TempDir dir;
    engine::ProgressTimer* ring = nullptr;
    engine::ClippingNode* clip = nullptr;
};

TEST_F(TurnRingDrawingTest, StartsFullAndHiddenAndShowsOnlyInsideTheFrame) {
    EXPECT_FLOAT_EQ(ring->getPercentage(), 100.f);
    EXPECT_EQ(tablepictures::pixelAt(draw(), 20, 20), kClear) << "hidden until the turn shows it";
    ring->setVisible(true);
    const engine::Bitmap full = draw();
    EXPECT_EQ(tablepictures::pixelAt(full, 20, 20), kWhite);
    // The 24 px frame centred on 20 spans 8 to 32, so 12 lies inside it while 4 and 36 below lie
    // outside.
    EXPECT_EQ(tablepictures::pixelAt(full, 12, 20), kWhite);
    // The timer picture reaches the canvas edge; the frame's box stops it.
    EXPECT_EQ(tablepictures::pixelAt(full, 4, 20), kClear);
    EXPECT_EQ(tablepictures::pixelAt(full, 20, 36), kClear);
}

TEST_F(TurnRingDrawingTest, AQuarterLeftFillsTheQuarterLeftOfTwelveInTheTint) {
    ring->setVisible(true);
    ring->setPercentage(25.f);
    const int g = TurnRing::tintLevel(25.0);
    // Green and blue drop together while red stays at 255, so white shifts towards red. Because
    // the picture is white, the drawn pixel equals this colour exactly.
    ring->setColor(engine::Color3B{255, static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g)});
    const engine::Bitmap quarter = draw();
    // Mirrored, the sector runs from twelve o'clock to nine: the top left.
    EXPECT_EQ(tablepictures::pixelAt(quarter, 15, 15), (engine::Color4B{255, static_cast<std::uint8_t>(g),
                                                                           static_cast<std::uint8_t>(g), 255}));
    EXPECT_EQ(tablepictures::pixelAt(quarter, 25, 15), kClear);
    EXPECT_EQ(tablepictures::pixelAt(quarter, 15, 25), kClear);
    EXPECT_EQ(tablepictures::pixelAt(quarter, 25, 25), kClear);
}

TEST(TurnRingPartsTest, NothingToDrawGivesNothing) {
    // A missing picture gives null and not an empty node, so callers have to test the result.
    EXPECT_EQ(TurnRing::createRing(nullptr), nullptr);
    EXPECT_EQ(TurnRing::createClip(nullptr), nullptr);
}

}  // namespace
