/*
 * Wraps an interval action and scales the time handed to it; the inner action, retained for the
 * wrapper's lifetime, does the work and decides when it is done.
 */
#include "platform/engine/Speed.h"

#include <limits>

#include "platform/engine/ActionInterval.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed) {
    if (!action) return nullptr;
    auto* s = new Speed();
    action->retain();
    s->inner_ = action;
    s->speed_ = speed;
    s->autorelease();
    return s;
}

Speed::~Speed() {
    if (inner_) inner_->release();
}

Speed* Speed::clone() const {
    return create(inner_->clone(), speed_);
}

Speed* Speed::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r, speed_) : nullptr;
}

bool Speed::isDone() const {
    return inner_->isDone();
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

// At speed 2, a dt of 0.1 advances the inner action by 0.2. A zero or negative speed holds it
// where it is.
void Speed::step(double dt) {
    if (speed_ > 0.f) inner_->step(dt * speed_);
}

// Converts inner time back to outer time: 1 second at speed 2 is due in 0.5. While held, the
// maximum stands for no event and keeps zero out of the division.
double Speed::timeToNextEvent() const {
    if (speed_ <= 0.f) return std::numeric_limits<double>::max();
    return inner_->timeToNextEvent() / speed_;
}

}  // namespace engine
