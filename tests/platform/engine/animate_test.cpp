/*
 * Checks timed sprite actions by stepping them by hand and reading the result back from the sprite
 * or the action. The fixture cuts a small strip into four frames and shows frame 0 on a sprite,
 * and the tests name frames by their index in that list. An action is started on the sprite first,
 * then given time differences rather than absolute times. One further test covers storing an
 * animation under a name.
 */
#include <gtest/gtest.h>

#include "platform/engine/Animate.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/OrbitCamera.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "tests/platform/engine/nodes_fixture.h"

namespace enginetest {
namespace {

using namespace engine;

class AnimateTest : public NodesTest {
protected:
    // The 8 by 2 strip gives four 2 by 2 frames with left edges at x = 0, 2, 4 and 6. The sprite
    // belongs to no parent, so the fixture holds its own reference until TearDown.
    void SetUp() override {
        NodesTest::SetUp();
        writePng("strip.png", quadrants(8, 2));
        Texture2D* texture = TextureCache::getInstance()->addImage("strip.png");
        ASSERT_NE(texture, nullptr);
        for (int i = 0; i < 4; ++i) {
            frames_.pushBack(SpriteFrame::createWithTexture(texture, Rect(2.f * i, 0, 2, 2)));
        }
        sprite_ = Sprite::createWithSpriteFrame(frames_.at(0));
        ASSERT_NE(sprite_, nullptr);
        sprite_->retain();
    }
    void TearDown() override {
        sprite_->release();
        frames_.clear();
        NodesTest::TearDown();
    }
    // Turns the sprite's current frame into its index in frames_. It gives -1 when none matches,
    // which no test expects, so an unknown frame fails the comparison.
    int shownFrame() const {
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            if (sprite_->isFrameDisplayed(frames_.at(i))) return static_cast<int>(i);
        }
        return -1;
    }

    Vector<SpriteFrame*> frames_;
    Sprite* sprite_ = nullptr;
};

// Each frame owns the time from its start up to, but not including, the next one's start: at
// 0.099999 s frame 1 still shows, at 0.1 s frame 2 does. The end has no next frame, so at 0.3 s
// the last one stays.
TEST_F(AnimateTest, FramesChangeAtTheirExactTimes) {
    Vector<SpriteFrame*> three{frames_.at(1), frames_.at(2), frames_.at(3)};
    Animate* animate = Animate::create(Animation::createWithSpriteFrames(three, 0.1f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    animate->startWithTarget(sprite_);
    struct Step {
        double at;
        int frame;
    };
    // Virtual time in microseconds, so 0.1 s is 0.1 s exactly.
    const Step steps[] = {{0.0, 1}, {0.099999, 1}, {0.1, 2}, {0.15, 2}, {0.2, 3}, {0.3, 3}};
    double now = 0;
    for (const Step& s : steps) {
        animate->step(s.at - now);
        now = s.at;
        EXPECT_EQ(shownFrame(), s.frame) << "at " << s.at;
    }
    EXPECT_TRUE(animate->isDone());
}

// The units add up to 1 + 3 = 4, at 0.05 s each, so one loop takes 0.2 s and two take 0.4 s. Frame
// 2 holds from 0.05 s to 0.2 s, where the second loop begins again with frame 1.
TEST_F(AnimateTest, LoopsAndDelayUnitsShapeTheTimeline) {
    Vector<AnimationFrame*> timed;
    timed.pushBack(AnimationFrame::create(frames_.at(1), 1, {}));
    timed.pushBack(AnimationFrame::create(frames_.at(2), 3, {}));
    Animation* animation = Animation::create(timed, 0.05f, 2);
    Animate* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    animate->startWithTarget(sprite_);
    const std::pair<double, int> steps[] = {{0.0, 1}, {0.05, 2}, {0.19, 2}, {0.2, 1},
                                            {0.25, 2}, {0.4, 2}};
    double now = 0;
    for (const auto& s : steps) {
        animate->step(s.first - now);
        now = s.first;
        EXPECT_EQ(shownFrame(), s.second) << "at " << s.first;
    }
}

// The frame to restore is the one shown before the action started, here frame 0, and it comes back
// on stop. The extra retain keeps the action alive until that call has been checked.
TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked) {
    Vector<SpriteFrame*> two{frames_.at(2), frames_.at(3)};
    Animation* animation = Animation::createWithSpriteFrames(two, 0.1f);
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation);
    animate->retain();
    animate->startWithTarget(sprite_);
    animate->step(0.15);
    EXPECT_EQ(shownFrame(), 3);
    animate->stop();
    EXPECT_EQ(shownFrame(), 0);
    animate->release();

    // Reversed, the list starts with its last frame, so a step of zero time is enough to show
    // frame 3.
    Animate* reversed = Animate::create(Animation::createWithSpriteFrames(two, 0.1f))->reverse();
    reversed->startWithTarget(sprite_);
    reversed->step(0);
    EXPECT_EQ(shownFrame(), 3);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(AnimateTest, AnimationCacheKeepsByName) {
    Animation* a = Animation::createWithSpriteFrames(frames_, 0.05f);
    AnimationCache::getInstance()->addAnimation(a, "light");
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("light"), a);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.2f);
    AnimationCache::getInstance()->removeAnimation("light");
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("light"), nullptr);
}

TEST_F(AnimateTest, OrbitCameraTurnsTheViewOverItsDuration) {
    // A card turn: 0 to 90 degrees around z in 0.135 s shows the edge at the end.
    OrbitCamera* turn = OrbitCamera::create(0.135f, 1, 0, 0, 90, 0, 0);
    turn->startWithTarget(sprite_);
    turn->step(0.0675);
    EXPECT_NEAR(turn->getCurrentAngleZ(), 45, 1e-3);
    // The width factor follows the cosine of the angle: cos 45° is about 0.7071 halfway, and cos
    // 90° is 0 at the end.
    EXPECT_NEAR(turn->getApparentWidthFactor(), 0.7071, 1e-3);
    turn->step(0.0675);
    EXPECT_TRUE(turn->isDone());
    EXPECT_NEAR(turn->getCurrentAngleZ(), 90, 1e-4);
    EXPECT_NEAR(turn->getApparentWidthFactor(), 0, 1e-4);
    // The reverse starts from the 90 degrees reached and turns back to 0 in the same 0.135 s.
    OrbitCamera* back = turn->reverse();
    back->startWithTarget(sprite_);
    back->step(0.135);
    EXPECT_NEAR(back->getCurrentAngleZ(), 0, 1e-4);
    EXPECT_EQ(sprite_->getScaleX(), 1.f);  // the node itself is left alone
}

}  // namespace
}  // namespace enginetest
