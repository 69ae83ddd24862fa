#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

// Does nothing for its duration (a pause inside a sequence).
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}
    // Waits until it ends.
    double waitingFor() const override;

protected:
    DelayTime() = default;
};

}  // namespace engine
