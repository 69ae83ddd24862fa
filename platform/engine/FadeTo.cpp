/*
 * Moves a node's opacity in a straight line from its value at the start to a fixed goal.
 */
#include "platform/engine/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration, opacity);
    action->autorelease();
    return action;
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    to_ = opacity;
    return true;
}

FadeTo* FadeTo::clone() const {
    return create(getDuration(), to_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start, not at creation, so the fade continues from the current opacity.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    float value = from_ + (static_cast<float>(to_) - from_) * t;
    // Progress outside 0 to 1 can overshoot: from 0 to 255 at 1.1 gives 280.5, clamped to 255
    // instead of wrapping.
    target_->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

}  // namespace engine
