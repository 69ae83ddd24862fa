/*
 * Fires update(1) once per start: step and advanceTo share the done_ flag, which startWithTarget
 * clears for another run.
 */
#include "platform/engine/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(double) {
    advanceTo(0.0);
}

void ActionInstant::advanceTo(double) {
    if (done_) return;
    // Set before update, so a nested advance returns at once.
    done_ = true;
    update(1.f);
}

ActionInstant* ActionInstant::reverse() const {
    return nullptr;
}

}  // namespace engine
