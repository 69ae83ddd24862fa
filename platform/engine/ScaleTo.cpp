/*
 * Blends a node's scale from its value at the start to a given end, per axis. The start and delta
 * are worked out when the action starts, so one action can run again from another scale; update
 * only applies them.
 */
#include "platform/engine/ScaleTo.h"

#include "platform/engine/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    endX_ = scaleX;
    endY_ = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const {
    return create(getDuration(), endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // A t above 1 is treated as 1, so the scale doesn't overshoot.
    if (t >= 1.f) {
        target_->setScale(startX_ + deltaX_, startY_ + deltaY_);
        return;
    }
    target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

}  // namespace engine
