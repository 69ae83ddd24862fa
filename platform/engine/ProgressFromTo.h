#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

// Runs a progress timer's percentage from one value to another.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    bool initWithDuration(float duration, float fromPercent, float toPercent);

    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

protected:
    ProgressFromTo() = default;

private:
    float from_ = 0.f;
    float to_ = 0.f;
};

}  // namespace engine
