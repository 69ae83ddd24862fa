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
        element->target = target;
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
    if (!action->isResting()) ++element->awake;
    action->awakeCount_ = &element->awake;
    action->startWithTarget(target);
}

void ActionManager::removeEntry(Element& element, std::size_t index) {
    Entry& entry = element.actions[index];
    if (entry.removed) return;
    entry.removed = true;
    if (!entry.action->isResting()) --element.awake;
    entry.action->awakeCount_ = nullptr;
    --element.live;
    --live_;
    needsPurge_ = true;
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
    // Elements made during this loop are appended and wait for their frame.
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        Element* element = elements_[e].get();
        // Skip targets whose actions were all stopped: the target may be gone.
        // Nor look at targets whose actions all rest.
        if (element->paused || element->awake == 0) continue;
        // An action may remove its own target: hold it while its actions run
        // (from the first one that steps; resting ones leave it untouched).
        Node* held = nullptr;
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            const Entry& entry = element->actions[i];
            if (entry.removed || entry.action->isResting() || (frame != 0 && entry.born == frame)) continue;
            Action* action = entry.action;
            if (held == nullptr) {
                held = element->target;
                held->retain();
            }
            // The entry keeps its action alive through the step: one stopped
            // meanwhile is only released by the purge after this loop.
            action->step(dt);
            if (!element->actions[i].removed && action->isDone()) {
                removeEntry(*element, i);
            }
            if (element->paused) break;
        }
        if (held != nullptr) held->release();
    }
    updating_ = false;
    purgeRemoved();
}

void ActionManager::purgeRemoved() {
    if (!needsPurge_ || updating_) return;
    needsPurge_ = false;
    // Stop and release outside the lists: stop() may run user code.
    std::vector<Action*> finished;
    for (auto& element : elements_) {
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
    for (auto it = elements_.begin(); it != elements_.end();) {
        if ((*it)->actions.empty()) {
            byTarget_.erase((*it)->target);
            it = elements_.erase(it);
        } else {
            ++it;
        }
    }
    for (Action* action : finished) {
        if (action->getTarget()) action->stop();
        action->release();
    }
}

double ActionManager::timeUntilNextEvent(double soonEnough) const {
    double next = std::numeric_limits<double>::max();
    for (const auto& element : elements_) {
        if (element->paused || element->awake == 0) continue;
        for (const Entry& entry : element->actions) {
            if (entry.removed || entry.action->isResting()) continue;
            next = std::min(next, std::max(0.0, entry.action->timeToNextEvent()));
            if (next <= soonEnough) return next;
        }
    }
    return next;
}

}  // namespace engine
