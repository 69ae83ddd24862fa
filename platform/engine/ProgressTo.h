#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

// Runs a progress timer's percentage from where it is at the start to the
// given value over the duration. On any other node it does nothing.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool initWithDuration(float duration, float percent);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override;

protected:
    ProgressTo() = default;

private:
    float to_ = 0.f;
    float from_ = 0.f;
};

}  // namespace engine
