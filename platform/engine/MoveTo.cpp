/*
 * Reaches a fixed position by working out the offset at the start and leaving the motion to
 * MoveBy::update.
 */
#include "platform/engine/MoveTo.h"

#include "platform/engine/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration, position);
    action->autorelease();
    return action;
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    ActionInterval::initWithDuration(duration);
    end_ = position;
    return true;
}

MoveTo* MoveTo::clone() const {
    return create(getDuration(), end_);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The offset depends on where the node stands now, so it cannot be worked out in create: from
    // (10, 0) to (50, 0) it is (40, 0).
    delta_ = end_ - target->getPosition();
}

}  // namespace engine
