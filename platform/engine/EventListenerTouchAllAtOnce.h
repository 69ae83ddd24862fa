/*
 * Declares a listener with one callback per touch phase, each receiving the whole list of touches.
 */
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/EventListener.h"

namespace engine {

class Touch;

// Gets every touch of an event together (those no one-by-one listener
// swallowed).
class EventListenerTouchAllAtOnce : public EventListener {
public:
    // Shared by the listeners of this class, so one lookup in the dispatcher finds them together.
    static constexpr const char* kListenerId = "__touch_all_at_once";
    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;

    static EventListenerTouchAllAtOnce* create();
    bool checkAvailable() const override;
    EventListenerTouchAllAtOnce* clone() const override;
    void invoke(Event* event) override;

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;

protected:
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce, kListenerId) {}
};

}  // namespace engine
