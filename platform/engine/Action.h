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
        if (runningOn_ != nullptr) restingChanged();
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
};

}  // namespace engine
