#include "platform/engine/ActionManager.h"

#include <algorithm>
#include <limits>

#include "platform/engine/Action.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/detail/CoreLog.h"

namespace engine {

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
        elements_.push_back(std::make_unique<Element>());
        element = elements_.back().get();
        element->manager = this;
        element->target = target;
        element->order = nextOrder_++;
        element->paused = paused;
        byTarget_[target] = element;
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
    if (!entry.action->isResting()) noteAwake(element, false);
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
    if (Element* element = find(target)) element->paused = true;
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
    // Targets whose actions wake or all come to rest meanwhile join or leave
    // the list; the walk goes on after the last target it looked at, so each
    // is looked at once, if awake when its turn comes.
    std::size_t k = 0;
    while (k < awake_.size()) {
        Element* element = awake_[k];
        const std::uint64_t changes = awakeChanges_;
        if (!element->paused) {
            // An action may remove its own target: hold it while its actions
            // run (from the first one that steps; resting ones leave it
            // untouched).
            Node* held = nullptr;
            for (std::size_t i = 0; i < element->actions.size(); ++i) {
                const Entry& entry = element->actions[i];
                if (entry.removed || entry.action->isResting() || (frame != 0 && entry.born == frame)) continue;
                Action* action = entry.action;
                if (held == nullptr) {
                    held = element->target;
                    held->retain();
                }
                // The entry keeps its action alive through the step: one
                // stopped meanwhile is only released by the purge after the
                // walk.
                action->step(dt);
                if (!element->actions[i].removed && action->isDone()) {
                    removeEntry(*element, i);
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

void ActionManager::purgeRemoved() {
    if (toPurge_.empty() || updating_) return;
    // Stop and release outside the lists: stop() may run user code (which
    // may remove more, purged by its own call).
    std::vector<Element*> marked;
    marked.swap(toPurge_);
    // In the order the targets got their first action, as the actions run.
    const auto byOrder = [](const Element* a, const Element* b) { return a->order < b->order; };
    std::sort(marked.begin(), marked.end(), byOrder);
    std::vector<Action*> finished;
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
        byTarget_.erase(element->target);
        const auto at = std::lower_bound(elements_.begin(), elements_.end(), element->order,
                                         [](const std::unique_ptr<Element>& a, std::uint64_t order) {
                                             return a->order < order;
                                         });
        elements_.erase(at);
    }
    for (Action* action : finished) {
        if (action->getTarget()) action->stop();
        action->release();
    }
}

double ActionManager::timeUntilNextEvent(double soonEnough) const {
    double next = std::numeric_limits<double>::max();
    for (const Element* element : awake_) {
        if (element->paused) continue;
        for (const Entry& entry : element->actions) {
            if (entry.removed || entry.action->isResting()) continue;
            next = std::min(next, std::max(0.0, entry.action->timeToNextEvent()));
            if (next <= soonEnough) return next;
        }
    }
    return next;
}

}  // namespace engine
