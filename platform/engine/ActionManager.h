#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class Node;
class Scheduler;

namespace detail {
// The manager's record of one target and its actions.
struct ActionTarget {
    struct Entry {
        Action* action;  // retained
        std::uint64_t born;
        bool removed;
    };
    ActionManager* manager = nullptr;
    Node* target = nullptr;
    std::vector<Entry> actions;
    std::uint64_t order = 0;  // when the target first got an action
    std::size_t live = 0;     // entries not removed
    std::size_t awake = 0;    // entries not removed, resting or waiting
    bool paused = false;
    bool holdsRemoved = false;  // listed for the next purge
};
}  // namespace detail

// Steps every running action once a frame, targets in the order they first
// got an action and each target's actions in the order they were run. An
// action run while a frame is processed first steps in the next frame.
// Actions may be stopped, and their targets removed, from inside any action
// callback. An action that only waits (see Action::waitingFor) is passed over
// until its wait ends and then takes the skipped steps at once, exactly as
// it would have taken them: the deal's cards mostly wait for their turn.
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
    // caller that only needs to know something is due that soon (the answer
    // is then only some time of at most that).
    double timeUntilNextEvent(double soonEnough = -1.0) const;

private:
    using Element = detail::ActionTarget;
    using Entry = Element::Entry;

    Element* find(const Node* target) const;
    static std::size_t liveCount(const Element& element) { return element.live; }
    void removeEntry(Element& element, std::size_t index);
    void purgeRemoved();
    // An entry of the element started or stopped counting as awake.
    static void noteAwake(Element& element, bool awake);
    friend class Action;

    // An action passed over in a wait, owing the steps from `from` on.
    struct Waiting {
        Element* element;
        Action* action;
        std::size_t from;
        double wakeAt;  // on the wait clock: when the wait may end
        double nextAt;  // on the wait clock: its next event
    };
    void startWaiting(Element& element, Action* action, double wait);
    // Gives the action the steps it owes up to `end` and drops its record
    // (the caller counts it as awake again if it should).
    void endWait(std::size_t index, std::size_t end);
    std::size_t findWaiting(const Action* action) const;
    // The steps it owes end here: this frame's only once the walk passed it.
    std::size_t owedEnd(const Waiting& waiting) const;
    void catchUp(Waiting& waiting, std::size_t end) const;
    // Wakes those whose wait may end in this frame's step of `dt`.
    void wakeWaiting(double dt);

    Scheduler* scheduler_;
    std::vector<std::unique_ptr<Element>> elements_;  // by first action
    std::unordered_map<const Node*, Element*> byTarget_;
    // The elements with awake entries, by order: most targets' actions rest
    // (their clips between plays), and a frame looks only at these.
    std::vector<Element*> awake_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t awakeChanges_ = 0;
    std::size_t live_ = 0;  // entries not removed, over all targets
    bool updating_ = false;
    // Where the walk of a frame is: the element's order and the entry.
    std::uint64_t walkOrder_ = 0;
    std::size_t walkEntry_ = 0;
    // The waiting actions, the steps of the frames since the oldest wait
    // began, and their sum (the wait clock, only to tell when to look).
    mutable std::vector<Waiting> waiting_;
    std::vector<double> steps_;
    double waitClock_ = 0.0;
    // No wait ends before this on the wait clock (it may lag: then a frame
    // looks at the waits for nothing and sets it anew).
    double firstWake_ = 0.0;
    bool frameLogged_ = false;  // steps_ ends with the frame being walked
    // The elements holding removed entries: a purge looks only at these.
    std::vector<Element*> toPurge_;
    // A purge's lists, kept for the next one (most frames purge a little).
    std::vector<Element*> spareMarked_;
    std::vector<Action*> spareFinished_;
    // Records of targets gone, for the next new ones: targets come and go
    // all game (the cards).
    std::vector<std::unique_ptr<Element>> spareElements_;
    std::vector<std::unordered_map<const Node*, Element*>::node_type> spareNodes_;
};

}  // namespace engine
