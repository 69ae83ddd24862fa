#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

// Turns the target to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);

    RotateTo* clone() const override;
    RotateTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;

private:
    float end_ = 0.f;
    float start_ = 0.f;
    float diff_ = 0.f;
};

}  // namespace engine
