/*
 * Moves a ProgressTimer's percentage from its value at the start of the run to a fixed goal. The
 * start is read when the action is given its target, so startWithTarget must come before update.
 */
#include "platform/engine/ProgressTo.h"

#include "platform/engine/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percent) {
    ProgressTo* action = new ProgressTo();
    action->initWithDuration(duration, percent);
    action->autorelease();
    return action;
}

bool ProgressTo::initWithDuration(float duration, float percent) {
    ActionInterval::initWithDuration(duration);
    to_ = percent;
    return true;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ProgressTimer* timer = dynamic_cast<ProgressTimer*>(target);
    from_ = timer ? timer->getPercentage() : 0.f;
}

void ProgressTo::update(float t) {
    if (ProgressTimer* timer = dynamic_cast<ProgressTimer*>(getTarget())) {
        timer->setPercentage(from_ + (to_ - from_) * t);
    }
}

// The start value is not copied; the clone reads its own when it starts.
ProgressTo* ProgressTo::clone() const {
    return create(getDuration(), to_);
}

ProgressTo* ProgressTo::reverse() const {
    return nullptr;  // the start is only known once it runs
}

}  // namespace engine
