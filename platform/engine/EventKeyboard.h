/*
 * Carries one key and its direction to keyboard listeners. Both values are set at construction and
 * have no setters, so listeners cannot change them for one another.
 */
#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/KeyCode.h"

namespace engine {

// A key pressed or released.
class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

}  // namespace engine
