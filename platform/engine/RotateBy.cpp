/*
 * Turns a node by a fixed angle, measured from the rotation it has when the action starts. Each
 * update sets start_ plus a share of angle_, so rounding errors don't add up over frames.
 */
#include "platform/engine/RotateBy.h"

#include "platform/engine/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration, degrees);
    action->autorelease();
    return action;
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    angle_ = degrees;
    return true;
}

RotateBy* RotateBy::clone() const {
    return create(getDuration(), angle_);
}

RotateBy* RotateBy::reverse() const {
    // Running it after this one brings the rotation back.
    return create(getDuration(), -angle_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + angle_ * t);
}

}  // namespace engine
