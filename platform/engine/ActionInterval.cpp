/*
 * Keeps an action's elapsed time and turns each advance into a progress value handed to update,
 * through the overridable onAdvance.
 */
#include "platform/engine/ActionInterval.h"

#include <algorithm>

#include "platform/engine/detail/VirtualTime.h"

namespace engine {

bool ActionInterval::initWithDuration(float seconds) {
    setDuration(seconds);
    elapsed_ = 0.0;
    return true;
}

bool ActionInterval::isDone() const {
    // Same tolerance as progressAt, so an action that counts as done has progress 1.
    return elapsed_ + detail::kTimeEpsilon >= duration_;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(double dt) {
    advanceTo(elapsed_ + dt);
}

void ActionInterval::advanceTo(double elapsed) {
    elapsed_ = std::max(0.0, elapsed);
    onAdvance(elapsed_);
}

void ActionInterval::catchUp(const double* steps, std::size_t count) {
    double elapsed = elapsed_;
    // Clamps after every step, as advanceTo does: from 0, steps of -0.5 and 0.2 end at 0.2, not at
    // 0.
    for (std::size_t i = 0; i < count; ++i) elapsed = std::max(0.0, elapsed + steps[i]);
    advanceTo(elapsed);
}

void ActionInterval::onAdvance(double elapsed) {
    update(progressAt(elapsed));
}

float ActionInterval::progressAt(double elapsed) const {
    // Testing for a zero duration first also avoids dividing by it.
    if (duration_ <= 0.0 || elapsed + detail::kTimeEpsilon >= duration_) return 1.f;
    return static_cast<float>(std::max(0.0, elapsed / duration_));
}

double ActionInterval::timeToNextEvent() const {
    return std::max(0.0, duration_ - elapsed_);
}

ActionInterval* ActionInterval::reverse() const {
    return nullptr;
}

}  // namespace engine
