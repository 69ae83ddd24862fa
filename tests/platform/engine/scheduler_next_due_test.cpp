#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Scheduler.h"

using engine::Scheduler;

// An update notes the soonest timer as it ages them; the next-due look uses
// that note until any timer changes otherwise. Each case changes the timers
// one way after an update and wants the look to see it.
namespace {

struct NextDueCase {
    const char* name;
    // Before and after the update, on the targets of A and B.
    std::function<void(Scheduler&, int*, int*)> before;
    std::function<void(Scheduler&, int*, int*)> after;
    double expected;
};

TEST(SchedulerNextDueTest, TheNextDueTimeFollowsEveryChangeAfterAnUpdate) {
    const auto nothing = [](float) {};
    const auto none = [](Scheduler&, int*, int*) {};
    const NextDueCase cases[] = {
        {"nothing changes", none, none, 0.4},
        {"a sooner timer is scheduled", none,
         [&](Scheduler& s, int* a, int*) { s.schedule(nothing, a, 0.f, 0, 0.25f, false, "c"); }, 0.25},
        {"the soonest is unscheduled", none, [](Scheduler& s, int*, int* b) { s.unschedule("b", b); }, 0.9},
        {"the soonest one's target goes", none, [](Scheduler& s, int*, int* b) { s.unscheduleAllForTarget(b); },
         0.9},
        {"the soonest one's target is paused", none, [](Scheduler& s, int*, int* b) { s.pauseTarget(b); }, 0.9},
        {"a paused target resumes", [](Scheduler& s, int*, int* b) { s.pauseTarget(b); },
         [](Scheduler& s, int*, int* b) { s.resumeTarget(b); }, 0.5},
        {"a repeating timer's interval shortens", none,
         [&](Scheduler& s, int*, int* b) { s.schedule(nothing, b, 0.2f, false, "b"); }, 0.1},
        {"everything is unscheduled", none, [](Scheduler& s, int*, int*) { s.unscheduleAll(); }, -1.0},
    };
    for (const NextDueCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler scheduler;
        int a = 0;
        int b = 0;
        // A: a delay of 1 s; B: every 0.5 s from the start.
        scheduler.schedule(nothing, &a, 0.f, 0, 1.f, false, "a");
        scheduler.schedule(nothing, &b, 0.5f, false, "b");
        c.before(scheduler, &a, &b);
        scheduler.update(0.1);
        c.after(scheduler, &a, &b);
        if (c.expected < 0.0) {
            EXPECT_GT(scheduler.timeUntilNextDue(), 1e12);
        } else {
            EXPECT_NEAR(scheduler.timeUntilNextDue(), c.expected, 1e-9);
        }
    }
}

// Timers changed by a callback during the update are seen too.
TEST(SchedulerNextDueTest, TimersChangedByACallbackCountAfterThatUpdate) {
    Scheduler scheduler;
    int a = 0;
    int b = 0;
    scheduler.schedule([&](float) { scheduler.schedule([](float) {}, &b, 0.f, 0, 0.05f, false, "late"); }, &a,
                       0.f, 0, 0.1f, false, "a");
    scheduler.schedule([](float) {}, &b, 0.f, 0, 2.f, false, "b");
    scheduler.update(0.1);
    EXPECT_NEAR(scheduler.timeUntilNextDue(), 0.05, 1e-9);
    scheduler.update(0.05);
    EXPECT_NEAR(scheduler.timeUntilNextDue(), 1.85, 1e-9);
}

}  // namespace
