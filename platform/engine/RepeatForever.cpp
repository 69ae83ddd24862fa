#include "platform/engine/RepeatForever.h"

#include <algorithm>

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* repeat = new RepeatForever();
    action->retain();
    repeat->inner_ = action;
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(double dt) {
    elapsed_ += dt;
    inner_->step(dt);
    // A frame longer than a cycle runs each cycle it covers, and the next
    // cycle starts at once (its first instant parts run at the boundary, as
    // in Repeat); an empty cycle runs once a frame.
    while (inner_->isDone() && target_) {
        const double over = std::max(0.0, inner_->getElapsed() - inner_->getExactDuration());
        inner_->stop();
        inner_->startWithTarget(target_);
        if (inner_->getExactDuration() <= 0.0) break;
        inner_->step(over);
    }
}

double RepeatForever::timeToNextEvent() const {
    return inner_->timeToNextEvent();
}

}  // namespace engine
