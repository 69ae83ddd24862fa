/*
 * Clamps durations at zero, so negative seconds become 0, and makes a null reverse() the default
 * for subclasses.
 */
#include "platform/engine/FiniteTimeAction.h"

#include <algorithm>

#include "platform/engine/detail/VirtualTime.h"

namespace engine {

void FiniteTimeAction::setDuration(float seconds) {
    duration_ = std::max(0.0, detail::exactSeconds(seconds));
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    return nullptr;
}

}  // namespace engine
