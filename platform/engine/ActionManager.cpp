#include "platform/engine/ActionManager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/engine/Action.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/detail/CoreLog.h"

namespace engine {

namespace {

// The wait clock adds the same steps as each waiting action, though to
// another sum: the two stay far closer than this.
constexpr double kWaitSlack = 1e-6;
// Past this many logged steps the waiting actions take theirs and the log
// starts over.
constexpr std::size_t kMaxSteps = 4096;
// Records of gone targets kept for new ones.
constexpr std::size_t kSpareElements = 64;

}  // namespace

ActionManager::ActionManager(Scheduler* scheduler) : scheduler_(scheduler) {}

ActionManager::~ActionManager() {
    removeAllActions();
    purgeRemoved();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        detail::coreLog("addAction: null action or target");
        return;
    }
    if (action->getTarget()) {
        // One action object animates one node at a time.
        detail::coreLog("addAction: the action already runs on a node (clone it)");
        return;
    }
    Element* element = find(target);
    if (!element) {
        if (spareElements_.empty()) {
            elements_.push_back(std::make_unique<Element>());
        } else {
            elements_.push_back(std::move(spareElements_.back()));
            spareElements_.pop_back();
        }
        element = elements_.back().get();
        element->manager = this;
        element->target = target;
        element->order = nextOrder_++;
        element->paused = paused;
        if (spareNodes_.empty()) {
            byTarget_.emplace(target, element);
        } else {
            auto node = std::move(spareNodes_.back());
            spareNodes_.pop_back();
            node.key() = target;
            node.mapped() = element;
            byTarget_.insert(std::move(node));
        }
    } else if (liveCount(*element) == 0) {
        // A left-over element (its actions all ended this frame) takes the
        // new caller's state.
        element->paused = paused;
    }
    for (const Entry& entry : element->actions) {
        if (entry.action == action && !entry.removed) {
            detail::coreLog("addAction: the action already runs on this target");
            return;
        }
    }
    action->retain();
    element->actions.push_back(Entry{action, scheduler_->currentFrame(), false});
    ++element->live;
    ++live_;
    if (!action->isResting()) noteAwake(*element, true);
    action->runningOn_ = element;
    action->startWithTarget(target);
}

void ActionManager::removeEntry(Element& element, std::size_t index) {
    Entry& entry = element.actions[index];
    if (entry.removed) return;
    entry.removed = true;
    if (entry.action->waiting_) {
        // Stopped as it stands, with the steps it has had.
        const std::size_t at = findWaiting(entry.action);
        endWait(at, owedEnd(waiting_[at]));
    } else if (!entry.action->isResting()) {
        noteAwake(element, false);
    }
    entry.action->runningOn_ = nullptr;
    --element.live;
    --live_;
    if (!element.holdsRemoved) {
        element.holdsRemoved = true;
        toPurge_.push_back(&element);
    }
}

void ActionManager::noteAwake(Element& element, bool awake) {
    std::vector<Element*>& list = element.manager->awake_;
    const auto byOrder = [](const Element* a, std::uint64_t order) { return a->order < order; };
    if (awake) {
        if (element.awake++ != 0) return;
        list.insert(std::lower_bound(list.begin(), list.end(), element.order, byOrder), &element);
    } else {
        if (--element.awake != 0) return;
        list.erase(std::lower_bound(list.begin(), list.end(), element.order, byOrder));
    }
    ++element.manager->awakeChanges_;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& element : elements_) {
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i].action == action && !element->actions[i].removed) {
                removeEntry(*element, i);
                purgeRemoved();
                return;
            }
        }
    }
    purgeRemoved();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        const Entry& entry = element->actions[i];
        if (!entry.removed && entry.action->getTag() == tag) {
            removeEntry(*element, i);
            purgeRemoved();
            return;
        }
    }
    purgeRemoved();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        const Entry& entry = element->actions[i];
        if (!entry.removed && entry.action->getTag() == tag) removeEntry(*element, i);
    }
    purgeRemoved();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) removeEntry(*element, i);
    purgeRemoved();
}

void ActionManager::dropAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    // Also those already removed but not yet stopped (during an update).
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        element->actions[i].action->setTarget(nullptr);
        removeEntry(*element, i);
    }
    purgeRemoved();
}

void ActionManager::removeAllActions() {
    for (auto& element : elements_) {
        for (std::size_t i = 0; i < element->actions.size(); ++i) removeEntry(*element, i);
    }
    purgeRemoved();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (const Entry& entry : element->actions) {
        if (!entry.removed && entry.action->getTag() == tag) return entry.action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    return element ? liveCount(*element) : 0;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    return live_;
}

void ActionManager::pauseTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    element->paused = true;
    // A paused target's actions neither step nor age: those waiting take
    // the steps they have had and wait no more.
    for (std::size_t i = waiting_.size(); i-- > 0;) {
        if (waiting_[i].element != element) continue;
        Action* action = waiting_[i].action;
        endWait(i, owedEnd(waiting_[i]));
        if (!action->isResting()) noteAwake(*element, true);
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(double dt) {
    if (updating_) return;
    updating_ = true;
    const std::uint64_t frame = scheduler_->currentFrame();
    walkOrder_ = 0;
    walkEntry_ = 0;
    wakeWaiting(dt);
    // Targets whose actions wake or all come to rest meanwhile join or leave
    // the list; the walk goes on after the last target it looked at, so each
    // is looked at once, if awake when its turn comes.
    std::size_t k = 0;
    while (k < awake_.size()) {
        Element* element = awake_[k];
        walkOrder_ = element->order;
        const std::uint64_t changes = awakeChanges_;
        if (!element->paused) {
            // An action may remove its own target: hold it while its actions
            // run (from the first one that steps; resting ones leave it
            // untouched).
            Node* held = nullptr;
            for (std::size_t i = 0; i < element->actions.size(); ++i) {
                const Entry& entry = element->actions[i];
                if (entry.removed || entry.action->isResting() || entry.action->waiting_ ||
                    (frame != 0 && entry.born == frame)) {
                    continue;
                }
                Action* action = entry.action;
                walkEntry_ = i;
                if (held == nullptr) {
                    held = element->target;
                    held->retain();
                }
                // The entry keeps its action alive through the step: one
                // stopped meanwhile is only released by the purge after the
                // walk.
                action->step(dt);
                if (!element->actions[i].removed) {
                    if (action->isDone()) {
                        removeEntry(*element, i);
                    } else if (!element->paused && !action->isResting()) {
                        const double wait = action->waitingFor();
                        if (wait > kWaitSlack) startWaiting(*element, action, wait);
                    }
                }
                if (element->paused) break;
            }
            if (held != nullptr) held->release();
        }
        if (awakeChanges_ == changes) {
            ++k;
        } else {
            k = static_cast<std::size_t>(
                std::upper_bound(awake_.begin(), awake_.end(), element->order,
                                 [](std::uint64_t order, const Element* a) { return order < a->order; }) -
                awake_.begin());
        }
    }
    updating_ = false;
    purgeRemoved();
}

void ActionManager::startWaiting(Element& element, Action* action, double wait) {
    action->waiting_ = true;
    noteAwake(element, false);
    // It has had every logged step, this frame's too.
    const double next = std::max(0.0, action->timeToNextEvent());
    waiting_.push_back(Waiting{&element, action, steps_.size(), waitClock_ + wait, waitClock_ + next});
    firstWake_ = waiting_.size() == 1 ? waitClock_ + wait : std::min(firstWake_, waitClock_ + wait);
}

void ActionManager::wakeWaiting(double dt) {
    if (waiting_.empty()) {
        steps_.clear();
        waitClock_ = 0.0;
        frameLogged_ = false;
        return;
    }
    if (steps_.size() >= kMaxSteps) {
        for (Waiting& waiting : waiting_) {
            catchUp(waiting, steps_.size());
            waiting.from = 0;
        }
        steps_.clear();
    }
    steps_.push_back(dt);
    waitClock_ += dt;
    frameLogged_ = true;
    if (firstWake_ > waitClock_ + kWaitSlack) return;
    // Woken with the steps before this frame's, which the walk gives them;
    // one woken a little early only waits again after that step.
    firstWake_ = std::numeric_limits<double>::max();
    for (std::size_t i = waiting_.size(); i-- > 0;) {
        if (waiting_[i].wakeAt > waitClock_ + kWaitSlack) {
            firstWake_ = std::min(firstWake_, waiting_[i].wakeAt);
            continue;
        }
        Element& element = *waiting_[i].element;
        Action* action = waiting_[i].action;
        endWait(i, steps_.size() - 1);
        if (!action->isResting()) noteAwake(element, true);
    }
}

std::size_t ActionManager::findWaiting(const Action* action) const {
    std::size_t i = 0;
    while (waiting_[i].action != action) ++i;
    return i;
}

std::size_t ActionManager::owedEnd(const Waiting& waiting) const {
    std::size_t end = steps_.size();
    if (updating_ && frameLogged_) {
        // This frame's step is owed once the walk got past the action.
        const Element& element = *waiting.element;
        bool passed = element.order < walkOrder_;
        if (element.order == walkOrder_) {
            std::size_t i = 0;
            while (element.actions[i].action != waiting.action) ++i;
            passed = i < walkEntry_;
        }
        if (!passed) --end;
    }
    return std::max(end, waiting.from);
}

void ActionManager::catchUp(Waiting& waiting, std::size_t end) const {
    if (end <= waiting.from) return;
    waiting.action->catchUp(steps_.data() + waiting.from, end - waiting.from);
    waiting.from = end;
}

void ActionManager::endWait(std::size_t index, std::size_t end) {
    catchUp(waiting_[index], end);
    waiting_[index].action->waiting_ = false;
    waiting_[index] = waiting_.back();
    waiting_.pop_back();
}

void ActionManager::purgeRemoved() {
    if (toPurge_.empty() || updating_) return;
    // Stop and release outside the lists: stop() may run user code (which
    // may remove more, purged by its own call).
    std::vector<Element*> marked = std::move(toPurge_);
    toPurge_ = std::move(spareMarked_);
    toPurge_.clear();
    // In the order the targets got their first action, as the actions run.
    const auto byOrder = [](const Element* a, const Element* b) { return a->order < b->order; };
    std::sort(marked.begin(), marked.end(), byOrder);
    std::vector<Action*> finished = std::move(spareFinished_);
    finished.clear();
    for (Element* element : marked) {
        element->holdsRemoved = false;
        auto& list = element->actions;
        for (auto it = list.begin(); it != list.end();) {
            if (it->removed) {
                finished.push_back(it->action);
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Element* element : marked) {
        if (!element->actions.empty()) continue;
        auto node = byTarget_.extract(element->target);
        if (spareNodes_.size() < kSpareElements) spareNodes_.push_back(std::move(node));
        const auto at = std::lower_bound(elements_.begin(), elements_.end(), element->order,
                                         [](const std::unique_ptr<Element>& a, std::uint64_t order) {
                                             return a->order < order;
                                         });
        std::unique_ptr<Element> gone = std::move(*at);
        elements_.erase(at);
        if (spareElements_.size() < kSpareElements) {
            // Its list keeps its room; the rest is set anew when it is taken.
            gone->target = nullptr;
            gone->paused = false;
            spareElements_.push_back(std::move(gone));
        }
    }
    marked.clear();
    spareMarked_ = std::move(marked);
    for (Action* action : finished) {
        if (action->getTarget()) action->stop();
        action->release();
    }
    finished.clear();
    spareFinished_ = std::move(finished);
}

double ActionManager::timeUntilNextEvent(double soonEnough) const {
    double next = std::numeric_limits<double>::max();
    for (const Element* element : awake_) {
        if (element->paused) continue;
        for (const Entry& entry : element->actions) {
            if (entry.removed || entry.action->isResting() || entry.action->waiting_) continue;
            next = std::min(next, std::max(0.0, entry.action->timeToNextEvent()));
            if (next <= soonEnough) return next;
        }
    }
    if (waiting_.empty()) return next;
    // The wait clock tells which waiting action is next, near enough; those
    // it cannot tell apart take their steps and are asked.
    double soonest = std::numeric_limits<double>::max();
    for (const Waiting& waiting : waiting_) soonest = std::min(soonest, waiting.nextAt);
    // Told apart by the wait clock alone: clearly after the answer so far,
    // or clearly soon enough.
    const double ahead = soonest - waitClock_;
    if (ahead - kWaitSlack > next) return next;
    if (ahead + kWaitSlack <= soonEnough) return std::max(0.0, std::min(next, ahead));
    for (Waiting& waiting : waiting_) {
        if (waiting.nextAt > soonest + kWaitSlack) continue;
        const std::size_t end = owedEnd(waiting);
        catchUp(waiting, end);
        const double time = std::max(0.0, waiting.action->timeToNextEvent());
        if (end == steps_.size()) waiting.nextAt = waitClock_ + time;
        next = std::min(next, time);
        if (next <= soonEnough) return next;
    }
    return next;
}

}  // namespace engine
