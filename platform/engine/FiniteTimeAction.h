#pragma once

#include "platform/engine/Action.h"

namespace engine {

// An action with a known duration, which composite actions can drive by time.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return static_cast<float>(duration_); }
    void setDuration(float seconds);
    // The duration as the engine counts it (whole microseconds).
    double getExactDuration() const { return duration_; }

    // Shows the state `elapsed` seconds after the start (composites call it
    // on their parts, in increasing time).
    virtual void advanceTo(double elapsed) = 0;

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;

    double duration_ = 0.0;
};

}  // namespace engine
