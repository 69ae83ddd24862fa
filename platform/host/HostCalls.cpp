/*
 * Hands work to the scheduler from whichever thread calls, and counts refusals in one shared
 * atomic so that a burst of them does not fill the log.
 */
#include "platform/host/HostCalls.h"

#include <atomic>
#include <utility>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"

namespace engine {

namespace {

// Calls refused since the queue was last found with room.
std::atomic<long long> refused{0};

}  // namespace

bool queueHostCall(std::function<void()> work, const std::string& replaces) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!scheduler->performFunctionInMainThreadUnlessFull(replaces, std::move(work), kMostWaitingCalls)) {
        if (refused.fetch_add(1) == 0)
            log("host calls refused: %zu are waiting for the main thread", kMostWaitingCalls);
        return false;
    }
    // Exchanging reads and zeroes the count in one step, so one caller reports the burst: after
    // three refusals it gets 3, later callers 0.
    if (const long long before = refused.exchange(0); before > 0)
        log("host calls taken again: %lld were refused while the main thread caught up", before);
    return true;
}

}  // namespace engine
