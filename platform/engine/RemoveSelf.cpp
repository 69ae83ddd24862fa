/*
 * Detaches the target from its parent in update, handing on the cleanup choice that create stores
 * and clone copies; t plays no part.
 */
#include "platform/engine/RemoveSelf.h"

#include "platform/engine/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->cleanup_ = cleanup;
    action->autorelease();
    return action;
}

RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
