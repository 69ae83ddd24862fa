/*
 * An action that moves its target to a stored position whenever update runs, ignoring the time
 * value it is given.
 */
#include "platform/engine/Place.h"

#include "platform/engine/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->position_ = position;
    action->autorelease();
    return action;
}

Place* Place::clone() const {
    return create(position_);
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

}  // namespace engine
