/*
 * Declares a listener with separate callbacks for keys going down and up. The callbacks are public
 * fields to be filled in after create and before adding, since the dispatcher checks them at that
 * moment.
 */
#pragma once

#include <functional>

#include "platform/engine/EventListener.h"
#include "platform/engine/KeyCode.h"

namespace engine {

// Key presses and releases (the back key arrives as KeyCode::Back).
class EventListenerKeyboard : public EventListener {
public:
    static constexpr const char* kListenerId = "__keyboard";

    static EventListenerKeyboard* create();
    bool checkAvailable() const override;
    EventListenerKeyboard* clone() const override;
    void invoke(Event* event) override;

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

protected:
    EventListenerKeyboard() : EventListener(Type::Keyboard, kListenerId) {}
};

}  // namespace engine
