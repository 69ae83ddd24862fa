/*
 * Drives the engine's shared director frame by frame and checks what becomes of scenes, timers and
 * virtual time. A test asks for a change, such as replacing a scene, and then steps with
 * mainLoop() or advance() before it looks for the effect, so the order of these calls matters.
 * LoggingScene writes its entries and exits into a log owned by the test, which shows the order of
 * a switch. runWorld() plays one timer scenario either by plain stepping or by fast-forwarding,
 * and the last test compares the two records.
 */
#include <algorithm>
#include <cmath>
#include <tuple>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "tests/platform/engine/EngineFixture.h"

using engine::Director;
using engine::Scene;

namespace {

// A scene that notes its entries and exits in a log it does not own. Each line is written after
// the base class has done its part, and log_ has to be set before the scene first runs, since both
// handlers write through it.
class LoggingScene : public Scene {
public:
    static LoggingScene* make(const std::string& name, std::vector<std::string>* log) {
        auto* s = new LoggingScene();
        s->init();
        s->setName(name);
        s->log_ = log;
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back("enter " + getName());
    }
    void onExit() override {
        Scene::onExit();
        log_->push_back("exit " + getName());
    }

private:
    std::vector<std::string>* log_ = nullptr;
};

class DirectorTest : public ::testing::Test {
protected:
    // The director is one object for the whole test program. It is reset before a test, against
    // what an earlier one left, and again after it, while the fixture's members still exist.
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }
    Director* director() { return Director::getInstance(); }
    std::vector<std::string> log;  // outlives the scenes, which log until TearDown
};

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheNextFrame) {
    Scene* first = LoggingScene::make("first", &log);
    director()->runWithScene(first);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    director()->mainLoop();
    EXPECT_EQ(director()->getRunningScene(), first);

    Scene* second = LoggingScene::make("second", &log);
    director()->replaceScene(second);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());
    director()->mainLoop();
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(log, (std::vector<std::string>{"enter first", "exit first", "enter second"}));
}

TEST_F(DirectorTest, PushedOverSceneWaitsAndResumesWhenPopped) {
    Scene* below = LoggingScene::make("below", &log);
    director()->runWithScene(below);
    director()->mainLoop();
    int ticks = 0;
    // Interval 0 means every frame. The 30 frames of the advance below leave ticks at 0, so the
    // pushed scene takes over before timers run in the first of them. After the pop two frames
    // give two ticks: the frame that brings the scene back already ticks it.
    below->schedule([&](float) { ++ticks; }, 0.f, "tick");
    director()->pushScene(LoggingScene::make("above", &log));
    director()->advance(0.5f);
    EXPECT_EQ(ticks, 0);  // paused underneath, not cleaned up
    director()->popScene();
    director()->mainLoop();
    EXPECT_EQ(director()->getRunningScene(), below);
    director()->mainLoop();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter below", "exit below", "enter above",
                                             "exit above", "enter below"}));
    director()->popScene();  // the last scene: the director ends
    director()->mainLoop();
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(DirectorTest, ReplacedSceneIsFreedAndItsSchedulesStopped) {
    Scene* first = Scene::create();
    director()->runWithScene(first);
    director()->mainLoop();
    int calls = 0;
    first->schedule([&](float) { ++calls; }, 0.f, "tick");
    director()->mainLoop();
    EXPECT_EQ(calls, 1);
    director()->replaceScene(Scene::create());
    // These are 30 frames, yet calls stays at 1, so the old scene's timer must be gone before
    // timers run in the very first of them.
    director()->advance(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(director()->getScheduler()->isScheduled("tick", first), false);
}

TEST_F(DirectorTest, AdvanceRunsOneFrameEachIntervalCarryingRemainders) {
    // At 60 frames a second, 0.5 s is 30 frames. The next 0.01 s is kept as a remainder, and
    // another 0.01 s makes 0.02 s, enough for one frame of about 0.0167 s.
    director()->setAnimationInterval(1.0 / 60);
    director()->advance(0.5f);
    EXPECT_EQ(director()->getTotalFrames(), 30u);
    director()->advance(0.01f);  // less than a frame: no frame yet
    EXPECT_EQ(director()->getTotalFrames(), 30u);
    director()->advance(0.01f);
    EXPECT_EQ(director()->getTotalFrames(), 31u);
    EXPECT_NEAR(director()->getDeltaTime(), 1.f / 60, 1e-6);
}

// A long timer fires on the first frame at or after its time, however the
// frame interval rounds and in both stepping modes.
class FrameIntervalTest : public DirectorTest,
                          public ::testing::WithParamInterface<std::tuple<float, bool>> {};

TEST_P(FrameIntervalTest, LongTimerFiresOnTheFrameItFallsOn) {
    const float interval = std::get<0>(GetParam());
    const bool fast = std::get<1>(GetParam());
    director()->setAnimationInterval(interval);
    director()->runWithScene(Scene::create());
    // The scene becomes the running one only in this frame; before it getRunningScene() would give
    // null.
    director()->mainLoop();
    const double start = director()->getVirtualTime();
    std::vector<double> fired;
    director()->getRunningScene()->schedule(
        [&](float) { fired.push_back(director()->getVirtualTime() - start); }, 150.f, "long");
    if (fast) director()->fastForward(301.f); else director()->advance(301.f);
    ASSERT_EQ(fired.size(), 2u);
    // The first frame whose time reaches 150 s, then 300 s (what a firing
    // frame overshoots counts towards the next firing).
    const double exact = director()->getAnimationInterval();
    // The interval is read back because a float is too coarse here: 1.f / 60 times 9000 frames is
    // about 150.000008 s, outside the 1e-6 allowed below for whole frame rates.
    EXPECT_NEAR(exact, interval, 1e-6);
    for (int k = 1; k <= 2; ++k) {
        // For 0.07 s, 150 / 0.07 is about 2142.86, so the timer fires on frame 2143, at 150.01 s.
        // Taking off 1e-6 keeps a quotient that rounding left a hair above a whole number from
        // being pushed up to the next frame.
        const double frames = std::ceil(150.0 * k / exact - 1e-6);
        EXPECT_NEAR(fired[k - 1], frames * exact, 1e-6) << "firing " << k;
    }
    if (std::fabs(1.0 / interval - std::round(1.0 / interval)) < 1e-3) {
        EXPECT_NEAR(fired[0], 150.0, 1e-6);  // a whole frame rate lands on the second
    }
}

INSTANTIATE_TEST_SUITE_P(Intervals, FrameIntervalTest,
                         ::testing::Combine(::testing::Values(1.f / 60, 1.f / 30, 1.f / 50, 1.f / 24,
                                                              0.07f),
                                            ::testing::Bool()));

TEST_F(DirectorTest, StoppedLoopRunsNothingAndRestartsWithoutCatchingUp) {
    director()->runWithScene(Scene::create());
    director()->mainLoop();
    Scene* s = director()->getRunningScene();
    int calls = 0;
    s->schedule([&](float) { ++calls; }, 1.f, "t");
    director()->stopAnimation();
    // Had these 5 s been kept for later, the 1 s timer would fire right after the restart. It
    // needs the two half seconds that follow instead.
    director()->advance(5.f);
    EXPECT_EQ(calls, 0);
    director()->startAnimation();
    director()->advance(0.5f);
    EXPECT_EQ(calls, 0);
    director()->advance(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DirectorTest, SteppingTheClockFromInsideAFrameIsRefused) {
    director()->runWithScene(Scene::create());
    director()->mainLoop();
    int calls = 0;
    director()->getRunningScene()->schedule([&](float) {
        // The three nested calls must neither run a frame nor move the clock: calls stays at 1,
        // and the time is that of the two outer frames, 2/60 s.
        ++calls;
        director()->advance(10.f);
        director()->fastForward(10.f);
        director()->mainLoop();
    }, 0.f, "nested");
    director()->mainLoop();
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(director()->getVirtualTime(), 2.0 / 60, 1e-9);
}

TEST_F(DirectorTest, EndStopsTheLoopAndReleasesTheScene) {
    director()->runWithScene(Scene::create());
    director()->mainLoop();
    director()->end();
    director()->mainLoop();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

// A small world with timers of several periods, one-shots that schedule
// others and cancellations; it records what ran when.
std::vector<std::string> runWorld(bool fastForward) {
    Director* d = Director::getInstance();
    d->reset();
    d->runWithScene(Scene::create());
    d->mainLoop();
    std::vector<std::string> log;
    // Times are rounded to the nearest 1/600 s, so a frame at 60 per second is 10 units and tiny
    // floating-point differences between the two modes do not show.
    auto stamp = [&](const std::string& what) {
        log.push_back(what + "@" + std::to_string(static_cast<long>(d->getVirtualTime() * 600 + 0.5)));
    };
    d->getScheduler()->performFunctionInMainThread([&, d] {
        engine::Node* n = engine::Node::create();
        d->getRunningScene()->addChild(n);
        n->schedule([&](float) { stamp("a"); }, 1.5f, "a");
        n->schedule([&](float) { stamp("b"); }, 0.7f, 3, 2.f, "b");
        // n is copied into the callback because the function that declares it has long returned
        // when the timer fires.
        n->scheduleOnce([&, n](float) {
            stamp("once");
            n->unschedule("a");
            n->scheduleOnce([&](float) { stamp("later"); }, 3.f, "later");
        }, 7.25f, "once");
    });
    if (fastForward) {
        d->fastForward(20.f);
    } else {
        d->advance(20.f);
    }
    // By now every timer has run out or been cancelled, so none is left to write to the local log
    // after the return.
    stamp("end");
    return log;
}

TEST_F(DirectorTest, FastForwardRunsTheSameCallbacksAtTheSameTimesWithFewerFrames) {
    std::vector<std::string> stepped = runWorld(false);
    // Read before the second run, which resets the director and its frame count. Stepping takes 1
    // + 1200 frames, so the jumping run has to manage with at most 120.
    std::uint64_t steppedFrames = director()->getTotalFrames();
    std::vector<std::string> jumped = runWorld(true);
    EXPECT_EQ(jumped, stepped);
    EXPECT_LT(director()->getTotalFrames() * 10, steppedFrames);
    // Times in 1/600 s; the node's timers start with the frame at 2/60 s.
    EXPECT_EQ(stepped, (std::vector<std::string>{"a@920", "b@1220", "b@1640", "a@1820",
                                                 "b@2060", "b@2480", "a@2720", "a@3620",
                                                 "once@4370", "later@6170", "end@12010"}));
}

}  // namespace
