/*
 * Builds a pause whose clone() and reverse() are new actions of the same duration.
 */
#include "platform/engine/DelayTime.h"

#include <algorithm>

#include "platform/engine/detail/VirtualTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

double DelayTime::waitingFor() const {
    // With duration_ 2 and elapsed_ 0.5 this is 1.5 less kTimeEpsilon; once the time is up it
    // stays 0.
    return std::max(0.0, duration_ - detail::kTimeEpsilon - elapsed_);
}

DelayTime* DelayTime::clone() const {
    return create(getDuration());
}

DelayTime* DelayTime::reverse() const {
    return create(getDuration());
}

}  // namespace engine
