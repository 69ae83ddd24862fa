/*
 * Each update makes the target visible whatever time is passed, and with no state to copy a clone
 * is just a new instance.
 */
#include "platform/engine/Show.h"

#include "platform/engine/Hide.h"
#include "platform/engine/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

}  // namespace engine
