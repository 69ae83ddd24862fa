/*
 * Moves a ProgressTimer's percentage linearly between two values fixed at creation. Both ends are
 * known from the start, so a reversed copy simply swaps them.
 */
#include "platform/engine/ProgressFromTo.h"

#include "platform/engine/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    ProgressFromTo* action = new ProgressFromTo();
    action->initWithDuration(duration, fromPercent, toPercent);
    action->autorelease();
    return action;
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercent, float toPercent) {
    ActionInterval::initWithDuration(duration);
    from_ = fromPercent;
    to_ = toPercent;
    return true;
}

void ProgressFromTo::update(float t) {
    // Any other kind of node is left alone. From 20 to 80, a t of 0.25 sets 35; the timer clamps
    // results outside 0 to 100.
    if (ProgressTimer* timer = dynamic_cast<ProgressTimer*>(getTarget())) {
        timer->setPercentage(from_ + (to_ - from_) * t);
    }
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(getDuration(), from_, to_);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(getDuration(), to_, from_);
}

}  // namespace engine
