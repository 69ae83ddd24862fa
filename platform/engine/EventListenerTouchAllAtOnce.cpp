/*
 * Delivers a group of touches in one call, choosing the callback by the phase of the event. The
 * dispatcher passes it the touches left over after the one-by-one listeners have run.
 */
#include "platform/engine/EventListenerTouchAllAtOnce.h"

#include "platform/engine/EventTouch.h"

namespace engine {

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new EventListenerTouchAllAtOnce();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchAllAtOnce::checkAvailable() const {
    // One phase is enough; events of the phases without a callback are ignored.
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const {
    EventListenerTouchAllAtOnce* copy = create();
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    return copy;
}

void EventListenerTouchAllAtOnce::invoke(Event* event) {
    auto* touch = static_cast<EventTouch*>(event);
    // Points at the member instead of copying it, which spares a std::function copy for each
    // event.
    const Callback* cb = nullptr;
    switch (touch->getEventCode()) {
        case EventTouch::EventCode::Began: cb = &onTouchesBegan; break;
        case EventTouch::EventCode::Moved: cb = &onTouchesMoved; break;
        case EventTouch::EventCode::Ended: cb = &onTouchesEnded; break;
        case EventTouch::EventCode::Cancelled: cb = &onTouchesCancelled; break;
    }
    // The first test covers a code outside the enum, the second a phase with no callback.
    if (cb && *cb) (*cb)(touch->getTouches(), event);
}

}  // namespace engine
