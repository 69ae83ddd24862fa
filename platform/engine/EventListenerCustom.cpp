/*
 * Creates, copies and runs listeners that hold one callback for one event name.
 */
#include "platform/engine/EventListenerCustom.h"

#include "platform/engine/EventCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const Callback& callback) {
    auto* listener = new EventListenerCustom(eventName, callback);
    listener->autorelease();
    return listener;
}

EventListenerCustom* EventListenerCustom::clone() const {
    // The listener id is the event name, so the copy hears the same events. It starts
    // unregistered, which lets it be added separately.
    return create(getListenerId(), callback_);
}

void EventListenerCustom::invoke(Event* event) {
    if (callback_) callback_(static_cast<EventCustom*>(event));
}

}  // namespace engine
