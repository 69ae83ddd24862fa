#pragma once

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/engine/detail/SelectorKey.h"

namespace engine {

// Runs timed callbacks and per-frame updates on the main thread.
//
// Within one update: per-frame updates by ascending priority (equal
// priorities in the order they were scheduled), then the timers in the order
// they were scheduled. Anything scheduled while a frame is being processed
// first runs in the next frame, so it never receives time from before it
// existed. Unscheduling is safe at any moment, also from inside the callback
// being run.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // A repeat count meaning "until unscheduled".
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;
    // Priority of the engine's own per-frame work (the actions); it runs first.
    static constexpr int kPrioritySystem = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls cb every `interval` seconds (every frame when 0), first after
    // `delay` when delay > 0 and otherwise after one interval; it runs
    // repeat + 1 times, or until unscheduled for kRepeatForever. The callback
    // receives the interval (the frame time for interval 0). Scheduling a key
    // that is already scheduled for the target only changes its interval.
    void schedule(Callback cb, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback cb, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Member functions as callbacks, keyed by the member.
    template <class T>
    void schedule(void (T::*member)(float), T* target, float interval, unsigned repeat,
                  float delay, bool paused) {
        schedule([target, member](float dt) { (target->*member)(dt); }, target, interval, repeat,
                 delay, paused, detail::selectorKey(member));
    }
    template <class T>
    void schedule(void (T::*member)(float), T* target, float interval, bool paused) {
        schedule(member, target, interval, kRepeatForever, 0.f, paused);
    }
    template <class T>
    void unschedule(void (T::*member)(float), T* target) {
        unschedule(detail::selectorKey(member), target);
    }
    template <class T>
    bool isScheduled(void (T::*member)(float), const T* target) const {
        return isScheduled(detail::selectorKey(member), target);
    }

    // One per-frame update per target, called every frame with the frame time.
    // `idle`, when given, tells how many seconds may pass before the update
    // has anything to do (fast-forward skips frames on it); without it the
    // update is due every frame.
    void scheduleUpdate(Callback cb, void* target, int priority, bool paused,
                        std::function<double()> idle = {});
    // The target's own update(float) every frame.
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        scheduleUpdate([target](float dt) { target->update(dt); }, target, priority, paused);
    }
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    void unscheduleAllForTarget(void* target);
    // Everything except the engine's own system-priority updates.
    void unscheduleAll();

    // A paused target's timers and update neither run nor age.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Scales the time handed to every callback (1 = real speed).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Queues fn to run on the main thread at the start of the next frame.
    // Safe from any thread; functions run in the order they were queued.
    void performFunctionInMainThread(std::function<void()> fn);
    // The same for a request that replaces what it asked before (a screen
    // opened, a size set): while one with the same key is still queued, fn
    // takes its place in the queue, so the work runs once, as last asked.
    void performFunctionInMainThread(const std::string& key, std::function<void()> fn);
    // The same, refused (false) while `mostWaiting` functions wait: those
    // queued and those a frame has taken and not yet run. Checked and queued
    // under one lock, so callers on many threads never pass the bound.
    bool performFunctionInMainThreadUnlessFull(const std::string& key, std::function<void()> fn,
                                               std::size_t mostWaiting);
    void removeAllFunctionsToBePerformedInMainThread();
    // Runs what was queued before this call, in order (the director does it
    // first thing in a frame), until the main-thread budget is spent: the
    // rest waits, in order, for the next call. What those functions queue
    // waits for the next call too.
    void runFunctionsFromMainThread();
    bool hasFunctionsToPerform() const;
    std::size_t queuedFunctionCount() const;
    // The work one runFunctionsFromMainThread may do before it leaves the
    // rest queued: the main thread's own time (a wait for a core does not
    // count), checked after each function, so at least one runs. Zero: no
    // bound.
    static constexpr double kDefaultMainThreadBudget = 0.004;
    void setMainThreadBudget(double seconds);
    double getMainThreadBudget() const;

    // Frame bracketing by the director: things scheduled in between are new.
    // The serial names the frame being processed (0 outside frames).
    std::uint64_t currentFrame() const { return inFrame_ ? frameSerial_ : 0; }
    void beginFrame();
    void endFrame();
    // Advances every running timer and update by dt seconds.
    void update(double dt);

    // Seconds of virtual time until some callback is due (0 = in the next
    // frame); a very large number when nothing is scheduled. The look stops
    // at the first callback due within `soonEnough` seconds, for a caller
    // that only needs to know something is due that soon.
    double timeUntilNextDue(double soonEnough = -1.0) const;

    // Drops everything, the system updates and the queued functions included
    // (the budget is the default again).
    void reset();

private:
    struct Timer;
    struct UpdateEntry;
    struct Queued;
    using TimerKey = std::pair<const void*, std::string>;

    // Runs a timer that is due after dt more (its delay, if any, reached).
    void runTimer(Timer& timer, double dt);
    // Asked for every entry every frame; mostly nothing is paused.
    bool targetPaused(const void* target) const { return !paused_.empty() && paused_.count(target) != 0; }
    bool hasEntriesFor(const void* target) const;
    // Changes to the paused set also change which timers count as due.
    void pause(const void* target);
    void unpause(const void* target);
    void compact();
    Queued& queuedAt(std::uint64_t serial);  // under queueMutex_
    void enqueue(const std::string& key, std::function<void()> fn);  // under queueMutex_

    std::vector<std::shared_ptr<UpdateEntry>> updates_;  // by (priority, order)
    std::vector<std::shared_ptr<UpdateEntry>> pendingUpdates_;
    std::vector<std::shared_ptr<Timer>> timers_;  // by scheduling order
    std::map<TimerKey, std::shared_ptr<Timer>> timerIndex_;
    std::unordered_set<const void*> paused_;
    std::uint64_t frameSerial_ = 1;
    std::uint64_t order_ = 0;
    bool inFrame_ = false;
    bool updating_ = false;
    bool needsCompaction_ = false;
    float timeScale_ = 1.f;
    // The soonest timer's due time, found by the last update, while no timer
    // has changed since but by aging.
    bool nextTimerKnown_ = false;
    double nextTimer_ = 0.0;

    struct Queued {
        std::uint64_t serial = 0;
        std::string key;  // empty for plain work
        std::function<void()> fn;
    };
    mutable std::mutex queueMutex_;
    std::deque<Queued> queue_;
    std::uint64_t nextSerial_ = 0;  // the serial of the next function queued
    std::unordered_map<std::string, std::uint64_t> queuedKeys_;  // key -> serial
    // queue_'s size, set under the lock: every frame asks, mostly when
    // nothing came, and so do hosts before they queue, without the lock.
    std::atomic<std::size_t> queuedCount_{0};
    // Functions a frame has taken out of queue_ and not yet begun: set under
    // the lock, counted down as each begins.
    std::atomic<std::size_t> taken_{0};
    std::atomic<std::chrono::steady_clock::duration::rep> budget_;
};

}  // namespace engine
