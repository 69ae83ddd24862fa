#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;
class Scheduler;

// Steps every running action once a frame, targets in the order they first
// got an action and each target's actions in the order they were run. An
// action run while a frame is processed first steps in the next frame.
// Actions may be stopped, and their targets removed, from inside any action
// callback.
class ActionManager {
public:
    explicit ActionManager(Scheduler* scheduler);
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target now (it retains the action).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    // For a target being destroyed: releases its actions without stopping
    // them, so that no stop() reaches the dying node.
    void dropAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(double dt);
    // See Action::timeToNextEvent; a very large number when nothing runs.
    // The look stops at the first answer of at most `soonEnough`, for a
    // caller that only needs to know something is due that soon.
    double timeUntilNextEvent(double soonEnough = -1.0) const;

private:
    struct Entry {
        Action* action;  // retained
        std::uint64_t born;
        bool removed;
    };
    struct Element {
        Node* target = nullptr;
        std::vector<Entry> actions;
        std::size_t live = 0;   // entries not removed
        std::size_t awake = 0;  // entries not removed and not resting
        bool paused = false;
    };

    Element* find(const Node* target) const;
    static std::size_t liveCount(const Element& element) { return element.live; }
    void removeEntry(Element& element, std::size_t index);
    void purgeRemoved();

    Scheduler* scheduler_;
    std::vector<std::unique_ptr<Element>> elements_;  // by first action
    std::unordered_map<const Node*, Element*> byTarget_;
    std::size_t live_ = 0;  // entries not removed, over all targets
    bool updating_ = false;
    bool needsPurge_ = false;
};

}  // namespace engine
