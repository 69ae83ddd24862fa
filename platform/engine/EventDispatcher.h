#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/EventListener.h"
#include "platform/engine/KeyCode.h"
#include "platform/engine/Vec2.h"
#include "platform/engine/Vector.h"

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;
class Touch;

// Delivers events to listeners. For one event the order is: fixed
// priorities below 0 (lowest first), then scene-graph listeners of running
// nodes of the running scene, front-most first (higher global z first, then
// later in drawing order first), then fixed priorities above 0. Listeners may
// be added and removed while an event is being delivered: removed ones get no
// further events, added ones get the next event.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener follows the node: paused while the node is not running,
    // removed when the node is cleaned up or destroyed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority must not be 0 (that is the scene graph's place).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener at fixed priority 1; returns it.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type type);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    bool hasEventListener(const std::string& listenerId) const;

    // Turns delivery of every event on or off.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Touch events go to the touch listeners: one-by-one listeners first,
    // touch by touch, then the all-at-once listeners with the touches no one
    // swallowed.
    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // --- input from hosts and tests, delivered at once ------------------------
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    // Touches by id at world (design) locations. A began id already down and
    // moves or ends of ids not down are ignored.
    void injectTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches);
    void injectTouchBegan(int id, const Vec2& location);
    void injectTouchMoved(int id, const Vec2& location);
    void injectTouchEnded(int id, const Vec2& location);
    void injectTouchCancelled(int id, const Vec2& location);
    // A tap: began and ended at one place.
    void injectTap(int id, const Vec2& location);
    void injectKeyPressed(KeyCode key);
    void injectKeyReleased(KeyCode key);
    // The Android back button: pressed, then released.
    void injectBackKey();
    std::size_t getActiveTouchCount() const { return activeTouches_.size(); }
    // Forgets the fingers that are down without telling anyone (a reset).
    void clearActiveTouches();

protected:
    // The listeners with this id in delivery order (retained copies).
    Vector<EventListener*> orderedListeners(const std::string& listenerId) const;
    static bool isLive(const EventListener* listener);

private:
    void addListener(EventListener* listener);
    void dispatchTouchEvent(EventTouch* event);
    void forgetClaims(const Touch* touch);

    Vector<EventListener*> listeners_;  // in the order they were added
    std::map<int, Touch*> activeTouches_;  // retained
    bool enabled_ = true;
};

}  // namespace engine
