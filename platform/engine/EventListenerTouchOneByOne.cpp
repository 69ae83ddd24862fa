/*
 * Creates and copies one-by-one touch listeners and manages their list of claimed touches.
 */
#include "platform/engine/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

// Claims are not copied, so a clone gets nothing from touches already down; it has to claim its
// own.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    EventListenerTouchOneByOne* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->swallow_ = swallow_;
    return copy;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(claimed_.begin(), claimed_.end(), touch) != claimed_.end();
}

// Compares pointers and does nothing if the touch was not claimed, so callers need not check
// first.
void EventListenerTouchOneByOne::unclaim(const Touch* touch) {
    claimed_.erase(std::remove(claimed_.begin(), claimed_.end(), touch), claimed_.end());
}

}  // namespace engine
