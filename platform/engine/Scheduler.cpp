/*
 * Runs timers, per-frame updates and functions sent from other threads. update calls the update
 * entries in priority order, then the timers; unscheduling only marks an entry, and compact
 * removes it once no loop is walking the lists. Pausing works per target and holds all its
 * entries. The function queue has its own lock and is worked off by runFunctionsFromMainThread,
 * within a time budget. Timers, updates and pauses have no lock, so they must be used from one
 * thread.
 */
#include "platform/engine/Scheduler.h"

#include <time.h>

#include <algorithm>
#include <limits>

#include "platform/engine/detail/CoreLog.h"
#include "platform/engine/detail/VirtualTime.h"

namespace engine {

namespace {

// The calling thread's time on a core.
std::chrono::steady_clock::duration threadTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::seconds(now.tv_sec) +
                                                                           std::chrono::nanoseconds(now.tv_nsec));
}

}  // namespace

using detail::kTimeEpsilon;

// One keyed timer, shared by timers_, which sets the running order, and timerIndex_, which finds
// it by target and key. A cancelled timer leaves the index at once but stays in timers_ until
// compact.
struct Scheduler::Timer {
    Callback callback;
    void* target = nullptr;
    std::string key;
    double interval = 0.0;
    double delay = 0.0;
    // Runs after the first one: 2 gives three runs, as exhausted needs timesExecuted above repeat.
    unsigned repeat = 0;
    unsigned timesExecuted = 0;
    double elapsed = 0.0;
    bool useDelay = false;
    bool cancelled = false;
    std::uint64_t born = 0;  // frame serial it was made in, 0 outside frames

    bool forever() const { return repeat == kRepeatForever; }
    // Seconds of scaled time until it is next due.
    double dueIn() const { return std::max(0.0, (useDelay ? delay : interval) - elapsed); }
    bool exhausted() const { return !forever() && timesExecuted > repeat; }
};

// One target's per-frame callback; updates_ keeps these sorted by priority, lowest first, and
// equal ones in the order they were added.
struct Scheduler::UpdateEntry {
    Callback callback;
    void* target = nullptr;
    int priority = 0;
    std::uint64_t order = 0;
    // Read by timeUntilNextDue: scaled seconds the callback can be left alone. Without it the
    // entry counts as due at once.
    std::function<double()> idle;
    bool cancelled = false;
    std::uint64_t born = 0;
};

Scheduler::Scheduler() { setMainThreadBudget(kDefaultMainThreadBudget); }
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback cb, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(cb), target, interval, kRepeatForever, 0.f, paused, key);
}

void Scheduler::schedule(Callback cb, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!cb || !target) {
        detail::coreLog("schedule: no callback or no target (key '%s')", key.c_str());
        return;
    }
    if (key.empty()) {
        detail::coreLog("schedule: a timer needs a key");
        return;
    }
    // Pauses belong to the target, so a paused request holds its other entries too. An unpaused
    // request lifts the pause only when it is the target's first entry; otherwise the pause
    // stands.
    if (paused) {
        pause(target);
    } else if (!hasEntriesFor(target)) {
        unpause(target);
    }
    auto found = timerIndex_.find(TimerKey(target, key));
    if (found != timerIndex_.end()) {
        // A known key takes only the new interval; its callback, repeat, delay and elapsed time
        // stay as they were.
        found->second->interval = std::max(0.0, detail::exactSeconds(interval));
        nextTimerKnown_ = false;
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(cb);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0, detail::exactSeconds(interval));
    timer->delay = std::max(0.0, detail::exactSeconds(delay));
    timer->useDelay = timer->delay > 0.0;
    timer->repeat = repeat;
    timer->born = inFrame_ ? frameSerial_ : 0;
    timers_.push_back(timer);
    timerIndex_.emplace(TimerKey(target, key), timer);
    nextTimerKnown_ = false;
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto found = timerIndex_.find(TimerKey(target, key));
    if (found == timerIndex_.end()) {
        return;
    }
    // The mark stops loops that still hold the timer, even if its own callback is running.
    found->second->cancelled = true;
    timerIndex_.erase(found);
    needsCompaction_ = true;
    nextTimerKnown_ = false;
    // During update the lists must keep their places, since its loops walk them by index.
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return timerIndex_.count(TimerKey(target, key)) != 0;
}

void Scheduler::scheduleUpdate(Callback cb, void* target, int priority, bool paused,
                               std::function<double()> idle) {
    if (!cb || !target) {
        detail::coreLog("scheduleUpdate: no callback or no target");
        return;
    }
    if (isUpdateScheduled(target)) {
        detail::coreLog("scheduleUpdate: the target already has an update");
        return;
    }
    if (paused) {
        pause(target);
    } else if (!hasEntriesFor(target)) {
        unpause(target);
    }
    auto entry = std::make_shared<UpdateEntry>();
    entry->callback = std::move(cb);
    entry->target = target;
    entry->priority = priority;
    entry->order = ++order_;
    entry->idle = std::move(idle);
    entry->born = inFrame_ ? frameSerial_ : 0;
    // Inserting now could move entries under the running loop, so new ones wait for compact.
    if (updating_) {
        pendingUpdates_.push_back(entry);
        return;
    }
    // upper_bound goes behind equal priorities: adding 5 to 0, 5, 10 gives 0, 5, 5, 10 with the
    // new one third.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), entry,
                               [](const std::shared_ptr<UpdateEntry>& a,
                                  const std::shared_ptr<UpdateEntry>& b) {
                                   return a->priority < b->priority;
                               });
    updates_.insert(at, entry);
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& entry : *list) {
            if (entry->target == target && !entry->cancelled) {
                entry->cancelled = true;
                needsCompaction_ = true;
            }
        }
    }
    if (!updating_) compact();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    for (const auto* list : {&updates_, &pendingUpdates_}) {
        for (const auto& entry : *list) {
            if (entry->target == target && !entry->cancelled) return true;
        }
    }
    return false;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    // Keys sort by target first, so an empty key finds the target's first timer and its others
    // follow directly.
    auto it = timerIndex_.lower_bound(TimerKey(target, std::string()));
    while (it != timerIndex_.end() && it->first.first == target) {
        it->second->cancelled = true;
        it = timerIndex_.erase(it);
        needsCompaction_ = true;
        nextTimerKnown_ = false;
    }
    unscheduleUpdate(target);
    unpause(target);
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& entry : timerIndex_) {
        entry.second->cancelled = true;
    }
    timerIndex_.clear();
    nextTimerKnown_ = false;
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& entry : *list) {
            // System-priority updates survive; reset is the one that cancels them too.
            if (entry->priority != kPrioritySystem) entry->cancelled = true;
        }
    }
    needsCompaction_ = true;
    if (!updating_) compact();
}

void Scheduler::pauseTarget(void* target) {
    if (target) pause(target);
}

void Scheduler::resumeTarget(void* target) {
    unpause(target);
}

void Scheduler::pause(const void* target) {
    // A real change of state alters which timers count, so the stored next due time no longer
    // holds.
    if (paused_.insert(target).second) nextTimerKnown_ = false;
}

void Scheduler::unpause(const void* target) {
    if (paused_.erase(target) != 0) nextTimerKnown_ = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    return targetPaused(target);
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    performFunctionInMainThread(std::string(), std::move(fn));
}

void Scheduler::performFunctionInMainThread(const std::string& key, std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(queueMutex_);
    enqueue(key, std::move(fn));
}

bool Scheduler::performFunctionInMainThreadUnlessFull(const std::string& key, std::function<void()> fn,
                                                      std::size_t mostWaiting) {
    if (!fn) return true;
    std::lock_guard<std::mutex> lock(queueMutex_);
    // taken_ adds functions already moved out of the queue but not yet run. The test and the
    // enqueue share one lock, so callers on several threads can't pass the limit together.
    if (queue_.size() + taken_.load(std::memory_order_relaxed) >= mostWaiting) return false;
    enqueue(key, std::move(fn));
    return true;
}

// The caller holds queueMutex_. A waiting function with the same key is replaced in place, so the
// new one runs at the old one's turn.
void Scheduler::enqueue(const std::string& key, std::function<void()> fn) {
    if (!key.empty()) {
        auto it = queuedKeys_.find(key);
        if (it != queuedKeys_.end()) {
            queuedAt(it->second).fn = std::move(fn);
            return;
        }
        queuedKeys_.emplace(key, nextSerial_);
    }
    queue_.push_back(Queued{nextSerial_++, key, std::move(fn)});
    queuedCount_.store(queue_.size(), std::memory_order_release);
}

// Needs the lock and a serial still in the queue: with 9 at the front, serial 12 is at index 3.
Scheduler::Queued& Scheduler::queuedAt(std::uint64_t serial) {
    // Serials are consecutive from the front of the queue.
    return queue_[static_cast<std::size_t>(serial - queue_.front().serial)];
}

void Scheduler::removeAllFunctionsToBePerformedInMainThread() {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.clear();
    queuedKeys_.clear();
    queuedCount_.store(0, std::memory_order_release);
}

void Scheduler::runFunctionsFromMainThread() {
    if (queuedCount_.load(std::memory_order_acquire) == 0) return;
    using Clock = std::chrono::steady_clock;
    const Clock::duration budget(budget_.load(std::memory_order_relaxed));
    // The budget counts the main thread's own work: the wall clock is read
    // after each function (cheaply), the thread's time only once it says the
    // budget is spent, since the thread may have waited for a core meanwhile.
    const Clock::duration workStart = threadTime();
    Clock::time_point deadline = Clock::now() + budget;
    std::uint64_t end = 0;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // New entries from here on, also those made by the functions run below, wait for the next
        // call, so a function that queues itself can't keep this loop going.
        end = nextSerial_;
    }
    // Taken a few at a time, so that hosts calling from many threads wait
    // for the lock less often than once a function.
    constexpr std::size_t kTaken = 32;
    std::deque<Queued> taken;
    bool spent = false;
    while (!spent) {
        {
            std::lock_guard<std::mutex> lock(queueMutex_);
            while (taken.size() < kTaken && !queue_.empty() && queue_.front().serial < end) {
                // With the key gone, a request made from now on is queued anew instead of
                // replacing the function about to run.
                if (!queue_.front().key.empty()) queuedKeys_.erase(queue_.front().key);
                taken.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
            taken_.store(taken.size(), std::memory_order_relaxed);
            queuedCount_.store(queue_.size(), std::memory_order_release);
        }
        if (taken.empty()) break;
        while (!taken.empty()) {
            std::function<void()> fn = std::move(taken.front().fn);
            taken.pop_front();
            taken_.fetch_sub(1, std::memory_order_relaxed);
            if (!fn) continue;  // replaced by a later one of its key
            // Runs without the lock, so the function may queue others itself.
            fn();
            // A budget of zero sets no limit.
            if (budget.count() <= 0) continue;
            const Clock::time_point now = Clock::now();
            if (now < deadline) continue;
            const Clock::duration worked = threadTime() - workStart;
            if (worked >= budget) {
                spent = true;
                break;
            }
            // With a budget of 8 ms and 5 ms worked, the thread's time is next read once 3 ms more
            // have passed.
            deadline = now + (budget - worked);
        }
    }
    if (taken.empty()) return;
    // What the budget left goes back to the front, in order; a request of
    // its key that came meanwhile takes its place.
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Pushed last to first, so they stand in their old order; taken keeps its size, which the loop
    // below relies on.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) queue_.push_front(std::move(*it));
    taken_.store(0, std::memory_order_relaxed);
    for (std::size_t i = 0; i < taken.size(); ++i) {
        Queued& back = queue_[i];
        if (back.key.empty()) continue;
        auto newer = queuedKeys_.find(back.key);
        if (newer != queuedKeys_.end()) {
            Queued& later = queuedAt(newer->second);
            // The newer function takes the older place: if serial 4 went back and its key came
            // again as 40, the function of 40 moves to 4.
            back.fn = std::move(later.fn);
            // The emptied entry stays, as removing it would shift the positions queuedAt works
            // out. Without a key, taking it later leaves queuedKeys_ alone.
            later.fn = nullptr;
            later.key.clear();
            newer->second = back.serial;
        } else {
            queuedKeys_.emplace(back.key, back.serial);
        }
    }
    queuedCount_.store(queue_.size(), std::memory_order_release);
}

void Scheduler::setMainThreadBudget(double seconds) {
    const auto budget = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds > 0.0 ? seconds : 0.0));
    budget_.store(budget.count(), std::memory_order_relaxed);
}

double Scheduler::getMainThreadBudget() const {
    const std::chrono::steady_clock::duration budget(budget_.load(std::memory_order_relaxed));
    return std::chrono::duration<double>(budget).count();
}

std::size_t Scheduler::queuedFunctionCount() const { return queuedCount_.load(std::memory_order_acquire); }

bool Scheduler::hasFunctionsToPerform() const { return queuedCount_.load(std::memory_order_acquire) > 0; }

void Scheduler::beginFrame() {
    // The new serial marks entries made until endFrame, and update skips those bearing it.
    ++frameSerial_;
    inFrame_ = true;
}

void Scheduler::endFrame() {
    inFrame_ = false;
}

void Scheduler::update(double dt) {
    if (updating_) {
        detail::coreLog("Scheduler::update called from inside an update");
        return;
    }
    // Called outside a frame, update opens and closes one itself, so new entries still wait for
    // the next.
    const bool ownFrame = !inFrame_;
    if (ownFrame) beginFrame();
    updating_ = true;
    const double step = dt * timeScale_;
    const float stepF = static_cast<float>(step);

    // Entries may be cancelled by the callbacks, but the lists keep them
    // until the compaction after this loop: each lives through its call
    // (new updates wait in their own list, new timers at the end).
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry& entry = *updates_[i];
        if (entry.cancelled || entry.born == frameSerial_ || targetPaused(entry.target)) {
            continue;
        }
        entry.callback(stepF);
    }
    const std::size_t count = timers_.size();  // timers made now wait a frame
    // The next one due, as timeUntilNextDue would find it, unless the
    // callbacks change the timers meanwhile.
    nextTimerKnown_ = true;
    double soonest = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& timer = *timers_[i];
        if (timer.cancelled || targetPaused(timer.target)) continue;
        if (timer.born != frameSerial_) {
            // Mostly a delay still running, which only adds up; a timer due
            // runs.
            if (timer.useDelay && timer.elapsed + step + kTimeEpsilon < timer.delay) {
                timer.elapsed += step;
            } else {
                runTimer(timer, step);
                if (timer.cancelled) continue;
            }
        }
        soonest = std::min(soonest, timer.dueIn());
    }
    // Scheduling, unscheduling or pausing in a timer's callback clears the flag, and then this
    // result is dropped.
    if (nextTimerKnown_) nextTimer_ = soonest;

    updating_ = false;
    compact();
    if (ownFrame) endFrame();
}

// Ages one timer and calls it as often as it is due. timers_ keeps t alive meanwhile, even if a
// callback unschedules it.
void Scheduler::runTimer(Timer& t, double dt) {
    t.elapsed += dt;
    auto finish = [this, &t]() {
        // A callback may have unscheduled its timer and made a new one with the same key;
        // unscheduling by key would then hit the new one.
        if (!t.cancelled) unschedule(t.key, t.target);
    };
    if (t.useDelay) {
        // Time past the delay counts towards the interval: delay 1, interval 0.5 and elapsed 1.6
        // call with 1, then with 0.5 if runs remain, and leave 0.1.
        t.elapsed -= t.delay;
        t.useDelay = false;
        ++t.timesExecuted;
        t.callback(static_cast<float>(t.delay));
        if (t.cancelled) return;
        if (t.exhausted()) {
            finish();
            return;
        }
        if (t.interval <= 0.0) {
            t.elapsed = 0.0;
            return;
        }
    }
    // No interval means one call a frame, with the time gathered so far.
    if (t.interval <= 0.0) {
        float frame = static_cast<float>(t.elapsed);
        t.elapsed = 0.0;
        ++t.timesExecuted;
        t.callback(frame);
        if (!t.cancelled && t.exhausted()) finish();
        return;
    }
    // A long frame makes several calls: interval 0.1 and elapsed 0.35 give three and leave 0.05.
    // The tolerance lets a call come when rounding leaves elapsed just short.
    while (!t.cancelled && t.elapsed + kTimeEpsilon >= t.interval) {
        t.elapsed -= t.interval;
        ++t.timesExecuted;
        t.callback(static_cast<float>(t.interval));
        if (!t.cancelled && t.exhausted()) {
            finish();
        }
    }
    // That tolerance can take elapsed slightly below zero.
    if (t.elapsed < 0.0) t.elapsed = 0.0;
}

// Gives real seconds, or the largest double when nothing is due or time stands still. The search
// ends early once it finds something due within soonEnough, so the answer may not be the very
// soonest.
double Scheduler::timeUntilNextDue(double soonEnough) const {
    if (!(timeScale_ > 0.f)) return std::numeric_limits<double>::max();
    // Compared before the scaling below, as the loops see the times.
    const double enough = soonEnough * timeScale_;
    double next = std::numeric_limits<double>::max();
    for (const auto* list : {&updates_, &pendingUpdates_}) {
        for (const auto& entry : *list) {
            if (entry->cancelled || targetPaused(entry->target)) continue;
            double idle = entry->idle ? entry->idle() : 0.0;
            next = std::min(next, std::max(0.0, idle));
            if (next <= enough) return next / timeScale_;
        }
    }
    // Mid-update the stored value isn't final, so the timers are searched instead.
    if (nextTimerKnown_ && !updating_) {
        next = std::min(next, nextTimer_);
    } else {
        for (const auto& timer : timers_) {
            if (timer->cancelled || targetPaused(timer->target)) continue;
            next = std::min(next, timer->dueIn());
            if (next <= enough) return next / timeScale_;
        }
    }
    // Dividing the largest double by a scale below 1 would overflow to infinity.
    if (next == std::numeric_limits<double>::max()) return next;
    return next / timeScale_;
}

// Cancels everything, system updates included, and clears pauses and queued functions; time scale
// and budget return to their defaults. Called during an update, it leaves the removal to the
// compact at its end.
void Scheduler::reset() {
    for (auto& timer : timers_) timer->cancelled = true;
    for (auto& entry : updates_) entry->cancelled = true;
    for (auto& entry : pendingUpdates_) entry->cancelled = true;
    timerIndex_.clear();
    paused_.clear();
    nextTimerKnown_ = false;
    timeScale_ = 1.f;
    needsCompaction_ = true;
    if (!updating_) compact();
    removeAllFunctionsToBePerformedInMainThread();
    setMainThreadBudget(kDefaultMainThreadBudget);
}

bool Scheduler::hasEntriesFor(const void* target) const {
    auto it = timerIndex_.lower_bound(TimerKey(target, std::string()));
    if (it != timerIndex_.end() && it->first.first == target) return true;
    return isUpdateScheduled(target);
}

// First sorts waiting updates into updates_, then drops cancelled entries; both wait while an
// update runs.
void Scheduler::compact() {
    if (!pendingUpdates_.empty() && !updating_) {
        auto pending = std::move(pendingUpdates_);
        pendingUpdates_.clear();
        for (auto& entry : pending) {
            if (entry->cancelled) continue;
            auto at = std::upper_bound(updates_.begin(), updates_.end(), entry,
                                       [](const std::shared_ptr<UpdateEntry>& a,
                                          const std::shared_ptr<UpdateEntry>& b) {
                                           return a->priority < b->priority;
                                       });
            updates_.insert(at, entry);
        }
    }
    if (!needsCompaction_ || updating_) return;
    needsCompaction_ = false;
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](const std::shared_ptr<UpdateEntry>& e) { return e->cancelled; }),
                   updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::shared_ptr<Timer>& t) { return t->cancelled; }),
                  timers_.end());
}

}  // namespace engine
