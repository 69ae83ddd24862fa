/*
 * Runs sprites, timers and emitters inside a live scene and moves time on through the director
 * instead of calling the nodes' update directly. Each test adds its node to the scene made in
 * SetUp, lets a known stretch of time pass, and reads the state the node has reached. Both advance
 * and fastForward are used, and the last test counts frames to tell stepped time from skipped
 * time.
 */
#include <gtest/gtest.h>

#include "platform/engine/Animate.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Director.h"
#include "platform/engine/ParticleSystemQuad.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/ProgressTo.h"
#include "platform/engine/RepeatForever.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/TextureCache.h"
#include "tests/platform/engine/nodes_fixture.h"

namespace enginetest {
namespace {

using namespace engine;

// The nodes driven by the real frame loop: a running scene, frames at 60 fps.
class NodesInSceneTest : public NodesTest {
protected:
    void SetUp() override {
        // The base class goes first, since it sets up the search path that the tests load their
        // files through.
        NodesTest::SetUp();
        director()->reset();
        scene_ = Scene::create();
        director()->runWithScene(scene_);
        // One frame passes before the test body starts, so the times in the tests count from after
        // it.
        director()->advance(static_cast<float>(director()->getAnimationInterval()));
    }
    void TearDown() override {
        // The director is reset while the caches and the pool still exist; the base class destroys
        // them next.
        director()->reset();
        NodesTest::TearDown();
    }
    static Director* director() { return Director::getInstance(); }

    Scene* scene_ = nullptr;
};

TEST_F(NodesInSceneTest, ButtonLightLoopsItsFramesForever) {
    writePng("light.png", quadrants(8, 2));
    Texture2D* texture = TextureCache::getInstance()->addImage("light.png");
    ASSERT_NE(texture, nullptr);
    Vector<SpriteFrame*> frames;
    for (int i = 0; i < 4; ++i) {
        // Four 2 × 2 cells side by side in the 8 × 2 texture, at x = 0, 2, 4 and 6.
        frames.pushBack(SpriteFrame::createWithTexture(texture, Rect(2.f * i, 0, 2, 2)));
    }
    Sprite* light = Sprite::createWithSpriteFrame(frames.at(0));
    scene_->addChild(light);
    light->runAction(RepeatForever::create(
        Animate::create(Animation::createWithSpriteFrames(frames, 0.05f))));
    // Gives the index of the first frame the sprite shows, or -1 if it shows none of them, which
    // fails the comparisons below.
    auto shown = [&]() {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (light->isFrameDisplayed(frames.at(i))) return static_cast<int>(i);
        }
        return -1;
    };
    // 0.05 s a frame, four frames a loop: frame 2 from 0.1 s, frame 1 again
    // from 0.25 s (the second loop).
    director()->advance(0.1f);
    EXPECT_EQ(shown(), 2);
    director()->advance(0.15f);
    EXPECT_EQ(shown(), 1);
    director()->fastForward(10.f);  // 10.25 s: 51 loops and one frame
    EXPECT_EQ(shown(), 1);
}

TEST_F(NodesInSceneTest, TurnClockRingEmptiesOverTheTurn) {
    writePng("ring.png", solid(4, 4, Color4B(255, 255, 255, 255)));
    ProgressTimer* ring = ProgressTimer::create(Sprite::create("ring.png"));
    ASSERT_NE(ring, nullptr);
    ring->setPercentage(100);
    scene_->addChild(ring);
    // From 100 to 0 in 10 s is 10 points a second, so 40 are left after 6 s. The remaining 4 s end
    // the action, and a finished action must no longer be counted as running.
    ring->runAction(ProgressTo::create(10.f, 0.f));
    director()->advance(6.f);
    EXPECT_NEAR(ring->getPercentage(), 40.f, 0.01f);
    director()->fastForward(4.f);
    EXPECT_FLOAT_EQ(ring->getPercentage(), 0.f);
    EXPECT_EQ(ring->getNumberOfRunningActions(), 0u);
}

TEST_F(NodesInSceneTest, ParticlesEmitOnlyWhileInTheRunningScene) {
    writeText("p.plist",
              "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>60</integer>"
              "<key>particleLifespan</key><real>1</real><key>duration</key><real>-1</real>"
              "</dict></plist>");
    ParticleSystemQuad* p = ParticleSystemQuad::create("p.plist");
    ASSERT_NE(p, nullptr);
    // While the emitter has no parent, this reference keeps it alive across the frames, both
    // before addChild and after removeFromParent. The release at the end balances it.
    p->retain();
    p->update(0);  // nothing runs it while it is off stage
    director()->advance(0.5f);
    EXPECT_EQ(p->getParticleCount(), 0);

    scene_->addChild(p);
    director()->advance(0.5f);
    // 60 particles living 1 s make 60 a second, so half a second gives at most 30; the lower bound
    // leaves room for a late start.
    EXPECT_GT(p->getParticleCount(), 20);
    EXPECT_LE(p->getParticleCount(), 30);
    p->removeFromParent();
    const int count = p->getParticleCount();
    director()->advance(0.5f);
    // Emission going on off stage would have raised the count by up to 30 here.
    EXPECT_EQ(p->getParticleCount(), count);
    p->release();
}

// An emitter with nothing to do (stopped, its particles gone) keeps no frame
// running in fast-forward; one that emits or holds particles is stepped
// frame by frame, as without fast-forward.
TEST_F(NodesInSceneTest, FastForwardRunsFramesOnlyWhileAnEmitterHasWorkToDo) {
    writeText("burst.plist",
              "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>8</integer>"
              "<key>particleLifespan</key><real>0.25</real><key>duration</key><real>0.5</real>"
              "</dict></plist>");
    ParticleSystemQuad* p = ParticleSystemQuad::create("burst.plist");
    ASSERT_NE(p, nullptr);
    scene_->addChild(p);
    std::uint64_t before = director()->getTotalFrames();
    director()->fastForward(0.5f);
    // 0.5 s at 60 fps is 30 frames; 29 allows for one lost to rounding.
    EXPECT_GE(director()->getTotalFrames() - before, 29u) << "emitting: every frame";
    EXPECT_FALSE(p->isActive());
    // The last particle is born by about 0.5 s and lives 0.25 s, so this stretch outlasts it.
    director()->fastForward(0.5f);  // its last particles die
    ASSERT_EQ(p->getParticleCount(), 0);
    before = director()->getTotalFrames();
    director()->fastForward(60.f);
    // Stepping through 60 s would take about 3600 frames.
    EXPECT_LE(director()->getTotalFrames() - before, 2u) << "idle: no frame to run";
    p->resetSystem();
    before = director()->getTotalFrames();
    director()->fastForward(0.25f);
    // 0.25 s is 15 frames, again with one to spare.
    EXPECT_GE(director()->getTotalFrames() - before, 14u) << "started again: stepped again";
    EXPECT_GT(p->getParticleCount(), 0);
}

}  // namespace
}  // namespace enginetest
