/*
 * Plays an inner action several times by mapping the total elapsed time onto one run after
 * another. done_ counts finished runs, and innerRunning_ tells stop whether the inner action still
 * needs stopping. update turns its 0-1 share into seconds and hands over to onAdvance.
 */
#include "platform/engine/Repeat.h"

#include <algorithm>

#include "platform/engine/detail/VirtualTime.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* repeat = new Repeat();
    action->retain();
    repeat->inner_ = action;
    repeat->times_ = times;
    repeat->duration_ = action->getExactDuration() * times;
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    innerRunning_ = times_ > 0;
    if (innerRunning_) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    onAdvance(static_cast<double>(t) * duration_);
}

void Repeat::onAdvance(double elapsed) {
    const double length = inner_->getExactDuration();
    // One call may finish several runs: with length 0.5, three runs and elapsed 1.2, two runs
    // finish and the third advances to 0.2. Runs of no length all finish in the first call.
    while (done_ < times_ && target_) {
        const double local = elapsed - length * done_;
        if (local + detail::kTimeEpsilon < length) {
            inner_->advanceTo(std::max(0.0, local));
            break;
        }
        inner_->advanceTo(length);
        inner_->stop();
        // Cleared before the next start, so stop won't stop a finished run again.
        innerRunning_ = false;
        ++done_;
        if (done_ < times_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
    }
}

double Repeat::timeToNextEvent() const {
    return done_ >= times_ ? 0.0 : inner_->timeToNextEvent();
}

}  // namespace engine
