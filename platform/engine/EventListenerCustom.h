/*
 * Ties a single callback to an event name, which the base class stores as the listener id. The
 * dispatcher looks listeners up by that id, so the name must equal the event's name exactly.
 */
#pragma once

#include <functional>
#include <string>

#include "platform/engine/EventListener.h"

namespace engine {

class EventCustom;

// Listens to custom events of one name.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, const Callback& callback);
    // An empty callback makes the dispatcher refuse the listener.
    bool checkAvailable() const override { return static_cast<bool>(callback_); }
    EventListenerCustom* clone() const override;
    void invoke(Event* event) override;

protected:
    EventListenerCustom(const std::string& eventName, const Callback& callback)
        : EventListener(Type::Custom, eventName), callback_(callback) {}

private:
    Callback callback_;
};

}  // namespace engine
