/*
 * Hides the target on update; a clone is a fresh Hide, and the reverse is a Show.
 */
#include "platform/engine/Hide.h"

#include "platform/engine/Node.h"
#include "platform/engine/Show.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

// Progress is ignored; without a target nothing happens.
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

}  // namespace engine
