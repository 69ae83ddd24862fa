/*
 * Moves a node by a fixed offset over time while leaving room for other movers. Each update
 * compares the node's position with the one it last wrote and shifts its own starting point by the
 * difference.
 */
#include "platform/engine/MoveBy.h"

#include "platform/engine/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration, delta);
    action->autorelease();
    return action;
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    delta_ = delta;
    return true;
}

MoveBy* MoveBy::clone() const {
    return create(getDuration(), delta_);
}

MoveBy* MoveBy::reverse() const {
    return create(getDuration(), -delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the node meanwhile is kept.
    Vec2 current = target_->getPosition();
    // With a delta of (10, 0) from (0, 0), half time writes (5, 0). If another action adds (0, 3),
    // the start becomes (0, 3) and the end (10, 3).
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

}  // namespace engine
