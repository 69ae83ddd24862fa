#pragma once

#include "platform/engine/FiniteTimeAction.h"

namespace engine {

// An action that runs over its duration; subclasses show progress in
// update(t). It is done once its elapsed time reaches the duration.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float seconds);

    double getElapsed() const { return elapsed_; }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void advanceTo(double elapsed) override;
    double timeToNextEvent() const override;
    // The elapsed time summed as the steps would, then the state there once.
    void catchUp(const double* steps, std::size_t count) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    // Whether something discrete happens before the end (a part starts or
    // calls back): composites say yes.
    virtual bool hasTimedEvents() const { return false; }

    // Progress for an elapsed time: 0..1, exactly 1 at the end.
    float progressAt(double elapsed) const;

protected:
    ActionInterval() = default;
    // Shows the state at `elapsed`; composites override it, leaves keep the
    // default, which calls update(progress).
    virtual void onAdvance(double elapsed);

    double elapsed_ = 0.0;
};

}  // namespace engine
