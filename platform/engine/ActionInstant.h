#pragma once

#include "platform/engine/FiniteTimeAction.h"

namespace engine {

// An action that happens at once: update(1) on its first step, then done.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void advanceTo(double elapsed) override;
    double timeToNextEvent() const override { return 0.0; }

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

}  // namespace engine
