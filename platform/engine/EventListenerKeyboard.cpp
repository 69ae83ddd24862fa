/*
 * Builds keyboard listeners and routes a key event to the press or the release callback, depending
 * on its direction.
 */
#include "platform/engine/EventListenerKeyboard.h"

#include "platform/engine/EventKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

bool EventListenerKeyboard::checkAvailable() const {
    // One callback is enough, as invoke tests the one it needs before calling.
    return onKeyPressed || onKeyReleased;
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    EventListenerKeyboard* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

void EventListenerKeyboard::invoke(Event* event) {
    // The cast relies on the dispatcher sending keyboard events to this listener id.
    auto* key = static_cast<EventKeyboard*>(event);
    if (key->isPressed()) {
        if (onKeyPressed) onKeyPressed(key->getKeyCode(), event);
    } else if (onKeyReleased) {
        onKeyReleased(key->getKeyCode(), event);
    }
}

}  // namespace engine
