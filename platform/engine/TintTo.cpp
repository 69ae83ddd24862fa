/*
 * Fades a node's colour linearly from the one it has at the start to a target colour. create()
 * stores the target, startWithTarget() records the starting colour, and update() mixes the two.
 */
#include "platform/engine/TintTo.h"

#include <cmath>

#include "platform/engine/Node.h"

namespace engine {

namespace {

// For t from 0 to 1 the result lies between both ends: 200 to 100 at 0.25 gives 175.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}

}  // namespace

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return create(duration, Color3B(r, g, b));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    action->initWithDuration(duration, color);
    action->autorelease();
    return action;
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    ActionInterval::initWithDuration(duration);
    to_ = color;
    return true;
}

TintTo* TintTo::clone() const {
    return create(getDuration(), to_);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start rather than on creation, so a clone needs only the duration and the end
    // colour.
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // Mixing from the recorded colour, not the current one, keeps rounding errors from piling up.
    target_->setColor(Color3B(mix(from_.r, to_.r, t), mix(from_.g, to_.g, t), mix(from_.b, to_.b, t)));
}

}  // namespace engine
