#include "platform/engine/Action.h"

#include "platform/engine/ActionManager.h"

namespace engine {

Action* Action::reverse() const {
    return nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::step(double) {}

void Action::update(float) {}

void Action::catchUp(const double* steps, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) step(steps[i]);
}

void Action::restingChanged() {
    ActionManager::noteAwake(*runningOn_, !resting_);
}

double Action::timeToNextEvent() const {
    return 0.0;
}

}  // namespace engine
