/*
 * Checks a progress timer through its stored percentage, its point test and the pixels it draws.
 * Each test writes white.png first and then calls ring(), which wraps that picture in a timer. The
 * action tests step time by hand, so the expected values follow from simple proportion. In
 * snapshots a shown pixel is white and a hidden one fully transparent, with row 0 at the top.
 */
#include <gtest/gtest.h>

#include "platform/engine/PixelRenderer.h"
#include "platform/engine/ProgressFromTo.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/ProgressTo.h"
#include "platform/engine/Sprite.h"
#include "tests/platform/engine/nodes_fixture.h"

namespace enginetest {
namespace {

using namespace engine;

using ProgressTimerTest = NodesTest;

const Color4B kWhite(255, 255, 255, 255), kClear(0, 0, 0, 0);

// Needs white.png to be written already. The zero anchor puts the timer's lower left corner at the
// origin, so a snapshot of the sprite's size covers it exactly.
ProgressTimer* ring(NodesTest*) {
    Sprite* sprite = Sprite::create("white.png");
    EXPECT_NE(sprite, nullptr);
    ProgressTimer* timer = ProgressTimer::create(sprite);
    timer->setAnchorPoint(Vec2::zero());
    return timer;
}

TEST_F(ProgressTimerTest, PercentageIsClampedAndSizeFollowsTheSprite) {
    writePng("white.png", solid(10, 6, kWhite));
    ProgressTimer* timer = ring(this);
    EXPECT_EQ(timer->getContentSize(), Size(10, 6));
    // RADIAL is the default, and the sweep test below relies on it by never setting a type.
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::RADIAL);
    timer->setPercentage(140);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-3);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressTimerTest, ProgressToRunsFromTheCurrentValueOverItsDuration) {
    writePng("white.png", solid(4, 4, kWhite));
    ProgressTimer* timer = ring(this);
    timer->setPercentage(100);
    ProgressTo* action = ProgressTo::create(10, 0);
    action->startWithTarget(timer);
    struct Step {
        double dt;
        float expected;
    };
    // dt is the time added by each step, not the total. From 100 to 0 over 10, the totals 0, 4, 6,
    // 9.5 and 10 give 100, 60, 40, 5 and 0.
    const Step steps[] = {{0, 100}, {4, 60}, {2, 40}, {3.5, 5}, {0.5, 0}};
    for (const Step& s : steps) {
        action->step(s.dt);
        EXPECT_NEAR(timer->getPercentage(), s.expected, 1e-4) << "after +" << s.dt;
    }
    EXPECT_TRUE(action->isDone());

    ProgressFromTo* back = ProgressFromTo::create(2, 20, 80);
    back->startWithTarget(timer);
    // Starts from its own 20, not from the timer's current 0: halfway is 20 + 60 / 2 = 50. The
    // first step already counts its full time.
    back->step(1);
    EXPECT_NEAR(timer->getPercentage(), 50, 1e-4);
    // ProgressTo is given no start value, and its reverse() returns null.
    EXPECT_EQ(ProgressTo::create(1, 50)->reverse(), nullptr);
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelve) {
    writePng("white.png", solid(8, 8, kWhite));
    ProgressTimer* timer = ring(this);
    timer->setMidpoint(Vec2(0.5f, 0.5f));
    timer->setPercentage(25);
    // A quarter of the turn fills just the top right quadrant.
    Bitmap quarter = PixelRenderer::snapshot(timer, 8, 8);
    EXPECT_EQ(pixelAt(quarter, 6, 1), kWhite);  // top right
    EXPECT_EQ(pixelAt(quarter, 1, 1), kClear);  // top left
    EXPECT_EQ(pixelAt(quarter, 6, 6), kClear);  // bottom right
    // The percentage stays at 25, so the same quarter turn now runs the other way and fills the
    // top left.
    timer->setReverseDirection(true);
    Bitmap reversed = PixelRenderer::snapshot(timer, 8, 8);
    EXPECT_EQ(pixelAt(reversed, 1, 1), kWhite);
    EXPECT_EQ(pixelAt(reversed, 6, 1), kClear);

    timer->setReverseDirection(false);
    timer->setPercentage(0);
    EXPECT_EQ(pixelAt(PixelRenderer::snapshot(timer, 8, 8), 6, 1), kClear);
    timer->setPercentage(100);
    EXPECT_EQ(pixelAt(PixelRenderer::snapshot(timer, 8, 8), 1, 6), kWhite);
}

TEST_F(ProgressTimerTest, BarGrowsFromTheMidpointAlongItsRate) {
    writePng("white.png", solid(8, 8, kWhite));
    ProgressTimer* timer = ring(this);
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(Vec2(0, 0.5f));
    // The rate picks the axes that grow: x follows the percentage, while y stays at full height.
    // With the midpoint at the left edge, 50% shows s from 0 to 0.5.
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(50);
    struct Probe {
        float s, t;
        bool shown;
    };
    const Probe probes[] = {{0.1f, 0.1f, true}, {0.45f, 0.9f, true}, {0.55f, 0.5f, false},
                            {0.9f, 0.9f, false}};
    for (const Probe& p : probes) EXPECT_EQ(timer->isPointShown(p.s, p.t), p.shown) << p.s;
    Bitmap out = PixelRenderer::snapshot(timer, 8, 8);
    // Pixel 3 has its centre at 3.5 / 8 = 0.44, inside the half; pixel 5 has it at 0.69, outside.
    EXPECT_EQ(pixelAt(out, 1, 0), kWhite);
    EXPECT_EQ(pixelAt(out, 3, 7), kWhite);
    EXPECT_EQ(pixelAt(out, 5, 4), kClear);

    // From the middle, both ways at once.
    timer->setMidpoint(Vec2(0.5f, 0.5f));
    // Half the width centred on 0.5 runs from 0.25 to 0.75, so 0.3 and 0.7 show and 0.1 does not.
    timer->setPercentage(50);
    EXPECT_TRUE(timer->isPointShown(0.3f, 0.5f));
    EXPECT_TRUE(timer->isPointShown(0.7f, 0.5f));
    EXPECT_FALSE(timer->isPointShown(0.1f, 0.5f));
}

}  // namespace
}  // namespace enginetest
