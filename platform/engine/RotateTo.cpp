/*
 * Turns a node to a given angle by the shorter way, worked out once at the start and then blended
 * in update.
 */
#include "platform/engine/RotateTo.h"

#include <cmath>

#include "platform/engine/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration, degrees);
    action->autorelease();
    return action;
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    end_ = degrees;
    return true;
}

RotateTo* RotateTo::clone() const {
    return create(getDuration(), end_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.f);
    diff_ = std::fmod(end_ - start_, 360.f);
    // From 350 to 10 the raw difference is -340, which becomes 20, so the turn ends at 370.
    // Exactly 180 either way stays as it is.
    if (diff_ > 180.f) diff_ -= 360.f;
    if (diff_ < -180.f) diff_ += 360.f;
}

void RotateTo::update(float t) {
    if (!target_) return;
    target_->setRotation(t >= 1.f ? start_ + diff_ : start_ + diff_ * t);
}

}  // namespace engine
