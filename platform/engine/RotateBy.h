/*
 * Declares the relative turn; the angle is set at initialisation and the start is read anew on
 * each run.
 */
#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

// Turns the target by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;

private:
    float angle_ = 0.f;
    // Rotation at the start, the base for every update.
    float start_ = 0.f;
};

}  // namespace engine
