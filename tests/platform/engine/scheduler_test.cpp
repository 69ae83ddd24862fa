/*
 * Checks when the scheduler runs its timers, per-frame updates and functions queued for the main
 * thread. Tests register callbacks, step the director's virtual time in frames of 1/60 s, and
 * compare what ran, often frame by frame, with exact lists. Callback timers are keyed by a target
 * address plus a string, so plain local ints serve as targets and their values are not read.
 * Callbacks hold references to the test's locals, which must outlive the frames being run.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "tests/platform/engine/EngineFixture.h"

using engine::Director;
using engine::Node;
using engine::Scheduler;

namespace {

class SchedulerTest : public enginetest::EngineTest {
protected:
    Scheduler* sched() { return director()->getScheduler(); }
    // Virtual time rounded to the frame, in frames since the test began.
    int now() const {
        // The cast truncates, so half a frame is added first: a sum that lands on 14.9999 frames
        // still counts as 15.
        return static_cast<int>((Director::getInstance()->getVirtualTime() - start_) * 60.0 + 0.5);
    }
    void SetUp() override {
        EngineTest::SetUp();
        start_ = director()->getVirtualTime();
    }
    // Clock reading at the end of set-up. now() subtracts it, so the first frame a test runs is
    // frame 1.
    double start_ = 0.0;
};

// One timer and the frames it must fire on. An interval of 0 means every frame, repeat counts the
// runs after the first, and a delay replaces the first wait: delay 0.5, interval 0.25 and repeat 1
// give frames 30 and 45, not 45 and 60.
struct TimingCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<int> expectedFrames;  // frames (at 60 fps) at which it fires
};

class SchedulerTimingTest : public SchedulerTest,
                            public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SchedulerTimingTest, FiresAtExactFrames) {
    const TimingCase& c = GetParam();
    std::vector<int> fired;
    int target = 0;
    sched()->schedule([&](float) { fired.push_back(now()); }, &target, c.interval, c.repeat,
                      c.delay, false, "t");
    // One second is 60 frames, which leaves the finite cases spare frames in which an extra run
    // would show.
    director()->advance(1.0f);
    EXPECT_EQ(fired, c.expectedFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTimingTest,
    ::testing::Values(
        TimingCase{"Interval", 0.25f, Scheduler::kRepeatForever, 0.f, {15, 30, 45, 60}},
        TimingCase{"RepeatTwiceRunsThreeTimes", 0.1f, 2, 0.f, {6, 12, 18}},
        TimingCase{"DelayThenInterval", 0.25f, 1, 0.5f, {30, 45}},
        TimingCase{"OneShotAfterDelay", 0.f, 0, 0.5f, {30}},
        TimingCase{"EveryFrameOnce", 0.f, 0, 0.f, {1}},
        TimingCase{"EveryFrameThrice", 0.f, 2, 0.f, {1, 2, 3}}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

TEST_F(SchedulerTest, OneShotUnschedulesItself) {
    int target = 0;
    int calls = 0;
    sched()->schedule([&](float) { ++calls; }, &target, 0.f, 0, 0.2f, false, "once");
    EXPECT_TRUE(sched()->isScheduled("once", &target));
    director()->advance(1.f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(sched()->isScheduled("once", &target));
}

TEST_F(SchedulerTest, UnscheduleFromInsideOwnCallbackStopsIt) {
    int target = 0;
    int calls = 0;
    sched()->schedule(
        [&](float) {
            ++calls;
            // The entry is removed while its own callback is running. Left scheduled, it would go
            // on firing every 0.1 s for the rest of the second.
            sched()->unschedule("self", &target);
        },
        &target, 0.1f, false, "self");
    director()->advance(1.f);
    EXPECT_EQ(calls, 1);
}

// Both timers fall due in frames 30 and 60. The one scheduled first runs first and removes the
// other before its turn, so b never runs although it was due in frame 30, while a goes on to fire
// twice.
TEST_F(SchedulerTest, UnschedulingAnotherTimerInACallbackSkipsItThisFrame) {
    int a = 0, b = 0;
    std::vector<std::string> log;
    sched()->schedule([&](float) {
        log.push_back("a");
        sched()->unscheduleAllForTarget(&b);
    }, &a, 0.5f, false, "a");
    sched()->schedule([&](float) { log.push_back("b"); }, &b, 0.5f, false, "b");
    director()->advance(1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
}

TEST_F(SchedulerTest, TimerScheduledInACallbackStartsCountingNextFrame) {
    int target = 0;
    std::vector<int> fired;
    sched()->schedule([&](float) {
        // With no interval and no delay this timer is due as soon as it is counted. The outer one
        // fires in frame 30, and the inner one must wait for frame 31 instead of joining the
        // update that added it.
        sched()->schedule([&](float) { fired.push_back(now()); }, &target, 0.f, 0, 0.f, false,
                          "inner");
    }, &target, 0.f, 0, 0.5f, false, "outer");
    director()->advance(1.f);
    EXPECT_EQ(fired, std::vector<int>{31});
}

// Scheduling the same target and key again changes the existing entry. After 15 frames the timer
// has waited 0.25 s, which already meets the new interval, so it fires in frame 16. The one frame
// of overshoot is carried over, giving 30 and 45 next, not 31 and 46.
TEST_F(SchedulerTest, RescheduleOnlyChangesTheInterval) {
    int target = 0;
    std::vector<int> fired;
    auto cb = [&](float) { fired.push_back(now()); };
    sched()->schedule(cb, &target, 0.5f, false, "t");
    director()->advance(0.25f);
    // Keeps the time it has waited: due at once, then on its 0.25 s grid.
    sched()->schedule(cb, &target, 0.25f, false, "t");
    director()->advance(0.5f);
    EXPECT_EQ(fired, (std::vector<int>{16, 30, 45}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderBeforeTimers) {
    std::vector<std::string> order;
    int a = 0, b = 0, c = 0, d = 0;
    // Scheduled first and due in the first frame, yet expected last, since timers follow the
    // per-frame updates. Among those, lower priorities go first and equal ones keep their
    // scheduling order.
    sched()->schedule([&](float) { order.push_back("timer"); }, &d, 0.f, 0, 0.f, false, "t");
    sched()->scheduleUpdate([&](float) { order.push_back("p5"); }, &a, 5, false);
    sched()->scheduleUpdate([&](float) { order.push_back("p-1"); }, &b, -1, false);
    sched()->scheduleUpdate([&](float) { order.push_back("p5b"); }, &c, 5, false);
    director()->mainLoop();
    EXPECT_EQ(order, (std::vector<std::string>{"p-1", "p5", "p5b", "timer"}));
}

TEST_F(SchedulerTest, PlainObjectsUpdateMethodRunsEveryFrameUntilUnscheduled) {
    struct Ticker {
        float total = 0.f;
        void update(float dt) { total += dt; }
    } ticker;
    sched()->scheduleUpdate(&ticker, 1000, false);
    EXPECT_TRUE(sched()->isUpdateScheduled(&ticker));
    director()->advance(0.5f);
    EXPECT_NEAR(ticker.total, 0.5f, 1e-5);
    sched()->unscheduleUpdate(&ticker);
    director()->advance(0.5f);
    EXPECT_NEAR(ticker.total, 0.5f, 1e-5);
}

TEST_F(SchedulerTest, PausedTargetNeitherRunsNorAges) {
    int target = 0;
    int calls = 0;
    sched()->schedule([&](float) { ++calls; }, &target, 0.5f, false, "t");
    director()->advance(0.25f);
    sched()->pauseTarget(&target);
    // The timer has waited half of its 0.5 s. This paused second must not count, so after resuming
    // it still needs the other 0.25 s.
    director()->advance(1.f);
    EXPECT_EQ(calls, 0);
    sched()->resumeTarget(&target);
    director()->advance(0.25f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, NodeMemberSelectorsScheduleAndUnschedule) {
    struct Ticker : Node {
        int ticks = 0;
        void tick(float) { ++ticks; }
    };
    auto* ticker = new Ticker();
    ticker->autorelease();
    scene->addChild(ticker);
    ticker->schedule(&Ticker::tick, 0.1f);
    EXPECT_TRUE(ticker->isScheduled(&Ticker::tick));
    director()->advance(0.5f);
    EXPECT_EQ(ticker->ticks, 5);
    ticker->unschedule(&Ticker::tick);
    director()->advance(0.5f);
    EXPECT_EQ(ticker->ticks, 5);
}

TEST_F(SchedulerTest, MainThreadQueueFedFromThreadsRunsNextFrameInOrderPerThread) {
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::vector<int>> seen(kThreads);
    // Start gate: each thread adds itself and spins until all four have arrived, which makes their
    // calls likely to overlap.
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ++ready;
            while (ready < kThreads) {}
            for (int i = 0; i < kEach; ++i) {
                // t and i are captured by value because the function runs after the loops have
                // ended. The vectors need no lock, as they are filled by mainLoop after the
                // threads are joined.
                sched()->performFunctionInMainThread([&seen, t, i] { seen[t].push_back(i); });
            }
        });
    }
    for (auto& th : threads) th.join();
    for (const auto& s : seen) EXPECT_TRUE(s.empty());  // nothing before a frame
    director()->mainLoop();
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(s[i], i);
    }
}

// A fast-forward with nothing else to do skips ahead, except that work handed
// over from another thread runs on the next frame; work withdrawn before
// that frame holds nothing up.
TEST_F(SchedulerTest, QueuedWorkStopsAFastForwardAtTheNextFrameAndWithdrawnWorkDoesNot) {
    double ranAfter = -1.0;
    std::uint64_t framesBefore = director()->getTotalFrames();
    double start = director()->getVirtualTime();
    std::thread([&] {
        sched()->performFunctionInMainThread([&] { ranAfter = director()->getVirtualTime() - start; });
    }).join();
    EXPECT_TRUE(sched()->hasFunctionsToPerform());
    // Ten seconds would be 600 frames if each were run. The limit of 3 below shows that idle time
    // is skipped, while the queued function still runs 1/60 s after the start.
    director()->fastForward(10.f);
    EXPECT_NEAR(ranAfter, 1.0 / 60.0, 1e-6);
    EXPECT_FALSE(sched()->hasFunctionsToPerform());
    EXPECT_LE(director()->getTotalFrames() - framesBefore, 3u);

    int ran = 0;
    sched()->performFunctionInMainThread([&] { ++ran; });
    sched()->removeAllFunctionsToBePerformedInMainThread();
    EXPECT_FALSE(sched()->hasFunctionsToPerform());
    framesBefore = director()->getTotalFrames();
    director()->fastForward(10.f);
    EXPECT_EQ(ran, 0);
    EXPECT_LE(director()->getTotalFrames() - framesBefore, 1u);
}

TEST_F(SchedulerTest, FunctionQueuedByAQueuedFunctionWaitsAFrame) {
    int stage = 0;
    sched()->performFunctionInMainThread([&] {
        stage = 1;
        sched()->performFunctionInMainThread([&] { stage = 2; });
    });
    director()->mainLoop();
    EXPECT_EQ(stage, 1);
    director()->mainLoop();
    EXPECT_EQ(stage, 2);
}

}  // namespace

namespace {

// Spends `seconds` of the calling thread's own time.
void work(double seconds) {
    // Reads the thread's processor time, not the wall clock, so time spent waiting to be scheduled
    // does not count as work.
    const auto used = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    const double until = used() + seconds;
    while (used() < until) {
    }
}

// A frame does queued work until its budget is spent: what is left runs in
// later frames, in the order it was queued; without a budget all of it runs.
TEST_F(SchedulerTest, QueuedWorkBeyondTheBudgetWaitsInOrderForTheNextFrames) {
    // Each function uses about 1 ms. Under a budget of 0.001 s the first one spends it all, so
    // four frames run one function each; a budget of 0 sets no limit and one frame runs all four.
    const struct {
        const char* name;
        double budget;
        std::vector<std::vector<int>> framesRun;  // what each frame ran
    } cases[] = {
        {"every function spends the budget", 0.001, {{0}, {1}, {2}, {3}}},
        {"no bound", 0.0, {{0, 1, 2, 3}}},
    };
    for (const auto& c : cases) {
        sched()->setMainThreadBudget(c.budget);
        std::vector<int> ran;
        for (int i = 0; i < 4; ++i) {
            sched()->performFunctionInMainThread([&ran, i] {
                work(0.001);
                ran.push_back(i);
            });
        }
        for (const std::vector<int>& frame : c.framesRun) {
            ran.clear();
            director()->mainLoop();
            EXPECT_EQ(ran, frame) << c.name;
        }
        // Nothing may stay queued here: the functions refer to ran, which goes out of scope at the
        // end of this iteration.
        EXPECT_FALSE(sched()->hasFunctionsToPerform()) << c.name;
    }
}

// A request with a key that is still queued is replaced in its place by the
// next one with that key: the work runs once, as last asked. Once it has
// run, the key queues anew.
TEST_F(SchedulerTest, AQueuedRequestIsReplacedByTheSameRequestInItsPlace) {
    std::vector<std::string> ran;
    const auto request = [&](const std::string& key, const std::string& what) {
        sched()->performFunctionInMainThread(key, [&ran, what] { ran.push_back(what); });
    };
    request("screen", "inbox 1");
    sched()->performFunctionInMainThread([&ran] { ran.push_back("token"); });
    request("size", "size 1");
    std::vector<std::thread> hosts;
    for (int t = 0; t < 4; ++t)
        hosts.emplace_back([&] {
            // All 400 requests carry the same text, so the result does not depend on which thread
            // comes last. They take over the first entry without moving it behind "token", which
            // leaves three entries in the queue.
            for (int i = 0; i < 100; ++i) request("screen", "inbox again");
        });
    for (auto& host : hosts) host.join();
    request("size", "size 2");
    EXPECT_EQ(sched()->queuedFunctionCount(), 3u);
    director()->mainLoop();
    EXPECT_EQ(ran, (std::vector<std::string>{"inbox again", "token", "size 2"}));

    ran.clear();
    request("screen", "inbox 3");
    director()->mainLoop();
    EXPECT_EQ(ran, std::vector<std::string>{"inbox 3"});
}

// Work the budget leaves goes back in its place with its key: a request of
// that key made meanwhile replaces it there, and nothing runs twice.
TEST_F(SchedulerTest, WorkLeftByTheBudgetKeepsItsPlaceAndItsKey) {
    sched()->setMainThreadBudget(0.001);
    std::vector<std::string> ran;
    sched()->performFunctionInMainThread([&] {
        work(0.001);
        ran.push_back("first");
        // Queued while the older "screen" request is still waiting in the same frame. The budget
        // is spent once this function returns, so the newer request takes the older one's place,
        // ahead of "after".
        sched()->performFunctionInMainThread("screen", [&ran] { ran.push_back("screen again"); });
    });
    sched()->performFunctionInMainThread("screen", [&ran] { ran.push_back("screen"); });
    sched()->performFunctionInMainThread([&ran] { ran.push_back("after"); });
    director()->mainLoop();
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    director()->mainLoop();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "screen again", "after"}));
    // One more frame shows that the replaced request was dropped and not merely put off.
    director()->mainLoop();
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_FALSE(sched()->hasFunctionsToPerform());
}

}  // namespace
