#pragma once

#include <cstddef>

#include "platform/engine/Ref.h"

namespace engine {

class ActionManager;
class Node;
namespace detail {
struct ActionTarget;
}

// Something that changes a node over time, run by the action manager.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A new autoreleased copy, not started.
    virtual Action* clone() const = 0;
    // The opposite action (autoreleased), or null when there is none.
    virtual Action* reverse() const;

    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is stopped; forgets the target.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(double dt);
    // Shows the state at progress t (0 start, 1 end).
    virtual void update(float t);

    // Seconds until the action next does something other than interpolate
    // (ends, starts a part, calls back); 0 when that is due now. The director
    // uses it to skip idle frames when fast-forwarding.
    virtual double timeToNextEvent() const;

    // Seconds of the action's own time from now in which its steps would
    // only move its elapsed time on (a delay): 0 when the next step may do
    // more. Meanwhile its timeToNextEvent falls second for second. The
    // manager then stops stepping it and, before it next looks at it, calls
    // catchUp with the steps it passed over.
    virtual double waitingFor() const { return 0.0; }
    // Takes the steps of a wait (see waitingFor), as step() would one by one.
    virtual void catchUp(const double* steps, std::size_t count);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // A running action with nothing to do until it is told again (a timeline
    // between clips): the manager neither steps it nor asks for its next event.
    bool isResting() const { return resting_; }

protected:
    Action() = default;
    void setResting(bool resting) {
        if (resting == resting_) return;
        resting_ = resting;
        if (runningOn_ != nullptr && !waiting_) restingChanged();
    }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = kInvalidTag;
    bool resting_ = false;
    // The manager counts each target's awake actions, to pass over targets
    // whose actions all rest without looking at them.
    void restingChanged();
    friend class ActionManager;
    detail::ActionTarget* runningOn_ = nullptr;  // set while the manager runs it
    bool waiting_ = false;  // set while the manager passes it over in a wait
};

}  // namespace engine
