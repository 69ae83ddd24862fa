/*
 * Keeps the registered listeners and the touches that are down, and hands events to the listeners
 * that match. dispatchEvent turns the event type into a listener id, orderedListeners builds the
 * delivery list for that id, and isLive is asked again just before a callback, as earlier
 * callbacks may have changed things. Touch events take their own path through dispatchTouchEvent,
 * where one-by-one listeners claim touches as they begin and the later phases follow those claims.
 * Claims are plain pointers kept in the listeners, so they must be dropped before the touch they
 * name is released.
 */
#include "platform/engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/Director.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventCustom.h"
#include "platform/engine/EventKeyboard.h"
#include "platform/engine/EventListenerCustom.h"
#include "platform/engine/EventListenerKeyboard.h"
#include "platform/engine/EventListenerTouchAllAtOnce.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/EventTouch.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"
#include "platform/engine/detail/CoreLog.h"

namespace engine {

namespace {

// Drawing order of the running scene: children below z 0, the node, then
// the other children.
void collectDrawOrder(Node* node, std::unordered_map<const Node*, std::size_t>& order) {
    const auto& children = node->getChildren();
    // Relies on the children being sorted by local z, because the first loop stops at the first
    // child that is not negative. A node with children at z -1 and 0 gives the numbers 0 for the
    // first child, 1 for the node and 2 for the other child.
    std::size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
        collectDrawOrder(children.at(i), order);
    }
    // The map's size before the insert is the next free number, so a higher number means drawn
    // later.
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) {
        collectDrawOrder(children.at(i), order);
    }
}

// A node counts as its own descendant. With a null ancestor the walk ends above the root and gives
// false.
bool isDescendantOf(const Node* node, const Node* ancestor) {
    for (const Node* up = node; up; up = up->getParent()) {
        if (up == ancestor) return true;
    }
    return false;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

// Listeners are reference counted and can outlive the dispatcher, so they are unregistered and
// lose their claims before the touches are released.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    for (auto& active : activeTouches_) active.second->release();
}

void EventDispatcher::addListener(EventListener* listener) {
    // Both public add methods test this flag, which keeps a listener from entering the list twice.
    listener->setRegistered(true);
    listeners_.pushBack(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || !listener->checkAvailable()) {
        detail::coreLog("addEventListenerWithSceneGraphPriority: unusable listener or no node");
        return;
    }
    // Tested before any field is written, so a refused second add leaves the listener's present
    // node and priority alone.
    if (listener->isRegistered()) {
        detail::coreLog("addEventListener: the listener is already added (clone it)");
        return;
    }
    listener->setAssociatedNode(node);
    listener->setFixedPriority(0);
    // On a node that is not running the listener starts paused and stays out of delivery until it
    // is resumed.
    listener->setPaused(!node->isRunning());
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener || !listener->checkAvailable() || fixedPriority == 0) {
        detail::coreLog("addEventListenerWithFixedPriority: unusable listener or priority 0");
        return;
    }
    if (listener->isRegistered()) {
        detail::coreLog("addEventListener: the listener is already added (clone it)");
        return;
    }
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(fixedPriority);
    listener->setPaused(false);
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    // The add refuses an empty callback; the caller then still gets the listener back, but
    // unregistered.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // A listener that is not in this dispatcher's list is left untouched.
    if (!listener || !listeners_.contains(listener)) return;
    listener->setRegistered(false);
    listener->setAssociatedNode(nullptr);
    // Claims go as well, or a listener added again while the finger is still down would go on
    // receiving that touch.
    if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(listener)) {
        for (auto& active : activeTouches_) touch->unclaim(active.second);
    }
    // Comes last because the list may hold the last reference to the listener.
    listeners_.eraseObject(listener);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    // Matches are collected first, since removeEventListener edits listeners_ and would upset a
    // loop running over it.
    Vector<EventListener*> doomed;
    for (EventListener* l : listeners_) {
        if (l->getType() == type) doomed.pushBack(l);
    }
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    Vector<EventListener*> doomed;
    for (EventListener* l : listeners_) {
        if (l->getType() == EventListener::Type::Custom && l->getListenerId() == eventName) {
            doomed.pushBack(l);
        }
    }
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    Vector<EventListener*> doomed;
    for (EventListener* l : listeners_) {
        // Fixed-priority listeners have no node, so removing by target passes them over.
        Node* owner = l->getAssociatedNode();
        if (owner && (owner == node || (recursive && isDescendantOf(owner, node)))) {
            doomed.pushBack(l);
        }
    }
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    // Takes the same steps per listener as removeEventListener, but empties the list once after
    // the loop instead of erasing during it.
    for (EventListener* l : listeners_) {
        l->setRegistered(false);
        l->setAssociatedNode(nullptr);
        if (auto* touch = dynamic_cast<EventListenerTouchOneByOne*>(l)) {
            for (auto& active : activeTouches_) touch->unclaim(active.second);
        }
    }
    listeners_.clear();
}

// A null node matches nothing here, since listeners without an owner are skipped and
// isDescendantOf gives false for it.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    for (EventListener* l : listeners_) {
        Node* owner = l->getAssociatedNode();
        if (owner && (owner == node || (recursive && isDescendantOf(owner, node)))) {
            l->setPaused(true);
        }
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    for (EventListener* l : listeners_) {
        Node* owner = l->getAssociatedNode();
        if (owner && (owner == node || (recursive && isDescendantOf(owner, node)))) {
            l->setPaused(false);
        }
    }
}

// Paused and disabled listeners count too; being in the list is enough.
bool EventDispatcher::hasEventListener(const std::string& listenerId) const {
    for (const EventListener* l : listeners_) {
        if (l->getListenerId() == listenerId) return true;
    }
    return false;
}

// Combines three independent flags: registered is cleared by removal, enabled is set by the user
// of the listener, and paused follows the node.
bool EventDispatcher::isLive(const EventListener* listener) {
    return listener->isRegistered() && listener->isEnabled() && !listener->isPaused();
}

// Splits the live listeners by whether they have a node, sorts both groups and joins them around
// priority 0. Fixed priorities 1, -1 and -2 plus two node listeners come out as -2, -1, the two
// node listeners, then 1.
Vector<EventListener*> EventDispatcher::orderedListeners(const std::string& listenerId) const {
    std::vector<EventListener*> fixed;
    std::vector<EventListener*> graph;
    for (EventListener* l : listeners_) {
        if (l->getListenerId() != listenerId || !isLive(l)) continue;
        (l->getAssociatedNode() ? graph : fixed).push_back(l);
    }
    // The stable sort keeps listeners of equal priority in the order they were added.
    std::stable_sort(fixed.begin(), fixed.end(), [](EventListener* a, EventListener* b) {
        return a->getFixedPriority() < b->getFixedPriority();
    });
    if (!graph.empty()) {
        std::unordered_map<const Node*, std::size_t> order;
        // Without a running scene the map stays empty, and the filter below then drops the whole
        // scene-graph group.
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            collectDrawOrder(scene, order);
        }
        // Only nodes of the running scene take part.
        graph.erase(std::remove_if(graph.begin(), graph.end(),
                                   [&](EventListener* l) {
                                       return order.count(l->getAssociatedNode()) == 0;
                                   }),
                    graph.end());
        std::stable_sort(graph.begin(), graph.end(), [&](EventListener* a, EventListener* b) {
            const Node* na = a->getAssociatedNode();
            const Node* nb = b->getAssociatedNode();
            if (na->getGlobalZOrder() != nb->getGlobalZOrder()) {
                return na->getGlobalZOrder() > nb->getGlobalZOrder();
            }
            // Both nodes are in the map because the filter ran first, so operator[] inserts
            // nothing during the sort.
            return order[na] > order[nb];
        });
    }
    Vector<EventListener*> result(fixed.size() + graph.size());
    // Priority 0 is refused when adding, so the first positive entry is the border between the two
    // fixed groups. If there is none, the iterator is the end and the last loop does nothing.
    auto firstPositive = std::find_if(fixed.begin(), fixed.end(),
                                      [](EventListener* l) { return l->getFixedPriority() > 0; });
    for (auto it = fixed.begin(); it != firstPositive; ++it) result.pushBack(*it);
    for (EventListener* l : graph) result.pushBack(l);
    for (auto it = firstPositive; it != fixed.end(); ++it) result.pushBack(*it);
    return result;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !enabled_) return;
    std::string id;
    switch (event->getType()) {
        case Event::Type::Custom:
            // Custom listeners use the event name as their id, so matching by name is the same
            // lookup as for the other kinds.
            id = static_cast<EventCustom*>(event)->getEventName();
            break;
        case Event::Type::Keyboard:
            id = EventListenerKeyboard::kListenerId;
            break;
        case Event::Type::Touch:
            dispatchTouchEvent(static_cast<EventTouch*>(event));
            return;
    }
    // Holds the event through the loop, even if a callback gives up another reference to it.
    event->retain();
    // The list is a separate, retained copy, so callbacks can add or remove listeners without
    // disturbing the loop, and a removed listener still exists when isLive looks at it.
    for (EventListener* l : orderedListeners(id)) {
        if (!isLive(l)) continue;  // removed or paused by an earlier listener
        // Null for fixed-priority listeners, as they have no node.
        event->setCurrentTarget(l->getAssociatedNode());
        l->invoke(event);
        if (event->isStopped()) break;
    }
    event->setCurrentTarget(nullptr);
    event->release();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    auto* event = new EventCustom(eventName);
    event->setUserData(userData);
    dispatchEvent(event);
    // Drops the reference from new once delivery is over; a listener that wants the event for
    // longer has to retain it.
    event->release();
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    event->retain();
    const EventTouch::EventCode code = event->getEventCode();
    Vector<EventListener*> oneByOne = orderedListeners(EventListenerTouchOneByOne::kListenerId);
    // A copy, so that swallowed touches can be erased from it while the outer loop walks the
    // event's own list.
    std::vector<Touch*> unswallowed = event->getTouches();
    bool stopped = false;
    for (Touch* touch : event->getTouches()) {
        if (stopped) break;
        for (EventListener* base : oneByOne) {
            if (!isLive(base)) continue;
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            bool claimed = false;
            event->setCurrentTarget(l->getAssociatedNode());
            if (code == EventTouch::EventCode::Began) {
                if (l->onTouchBegan && l->onTouchBegan(touch, event)) {
                    claimed = true;
                    // The callback may have removed this very listener. A claim recorded then
                    // would escape forgetClaims, which walks only listeners_, and could point to a
                    // released touch.
                    if (l->isRegistered()) l->claim(touch);
                }
            } else if (l->hasClaimed(touch)) {
                // Later phases reach a listener only if it claimed the touch when it began.
                claimed = true;
                switch (code) {
                    case EventTouch::EventCode::Moved:
                        if (l->onTouchMoved) l->onTouchMoved(touch, event);
                        break;
                    case EventTouch::EventCode::Ended:
                        // The claim is dropped before the callback, so code run from the callback
                        // already finds the touch unclaimed. The local flag still remembers it for
                        // the swallow test below.
                        l->unclaim(touch);
                        if (l->onTouchEnded) l->onTouchEnded(touch, event);
                        break;
                    case EventTouch::EventCode::Cancelled:
                        l->unclaim(touch);
                        if (l->onTouchCancelled) l->onTouchCancelled(touch, event);
                        break;
                    // Handled by the branch above; listed so the switch names each code.
                    case EventTouch::EventCode::Began:
                        break;
                }
            }
            // Stopping is stronger than swallowing: it also ends the remaining touches and skips
            // the all-at-once listeners.
            if (event->isStopped()) {
                stopped = true;
                break;
            }
            if (claimed && l->isSwallowTouches()) {
                // With touches 1 and 2 in the event and 1 swallowed here, the all-at-once
                // listeners later receive an event holding just 2.
                unswallowed.erase(std::remove(unswallowed.begin(), unswallowed.end(), touch),
                                  unswallowed.end());
                break;
            }
        }
    }
    if (!stopped && !unswallowed.empty()) {
        // A separate event, because the touch list may now be shorter than the original. It has
        // its own current target and stop state.
        auto* rest = new EventTouch(code, unswallowed);
        for (EventListener* l : orderedListeners(EventListenerTouchAllAtOnce::kListenerId)) {
            if (!isLive(l)) continue;
            rest->setCurrentTarget(l->getAssociatedNode());
            l->invoke(rest);
            if (rest->isStopped()) break;
        }
        rest->release();
    }
    event->setCurrentTarget(nullptr);
    event->release();
}

// Walks the whole list whatever the listener's state, so it also clears claims of listeners that
// were paused or disabled when the touch ended.
void EventDispatcher::forgetClaims(const Touch* touch) {
    for (EventListener* l : listeners_) {
        if (l->getType() == EventListener::Type::TouchOneByOne) {
            static_cast<EventListenerTouchOneByOne*>(l)->unclaim(touch);
        }
    }
}

// Turns ids and locations into one touch event. A new touch is stored in activeTouches_ when it
// begins, the same object is moved and reused for later phases, and it is dropped after its end
// has been delivered.
void EventDispatcher::injectTouches(TouchPhase phase,
                                    const std::vector<std::pair<int, Vec2>>& touches) {
    std::vector<Touch*> batch;
    for (const auto& entry : touches) {
        auto found = activeTouches_.find(entry.first);
        if (phase == TouchPhase::Began) {
            if (found != activeTouches_.end()) {
                detail::coreLog("touch %d began twice; ignored", entry.first);
                continue;
            }
            auto* touch = new Touch(entry.first, entry.second);
            activeTouches_.emplace(entry.first, touch);
            batch.push_back(touch);
        } else {
            if (found == activeTouches_.end()) continue;
            // Runs for ends and cancels too, so the touch shows its final location in those
            // callbacks.
            found->second->moveTo(entry.second);
            batch.push_back(found->second);
        }
    }
    if (batch.empty()) return;
    // Indexed by the numeric value of TouchPhase, so the entries must stay in that enum's order;
    // Ended is 2 and picks the third one.
    static const EventTouch::EventCode codes[] = {
        EventTouch::EventCode::Began, EventTouch::EventCode::Moved, EventTouch::EventCode::Ended,
        EventTouch::EventCode::Cancelled};
    // The touches outlive the delivery even when they end in it.
    for (Touch* touch : batch) touch->retain();
    auto* event = new EventTouch(codes[static_cast<int>(phase)], batch);
    // While delivery is disabled this returns at once, but the steps around it still run, so the
    // set of active touches stays in step with the input.
    dispatchEvent(event);
    event->release();
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        for (Touch* touch : batch) {
            forgetClaims(touch);
            auto found = activeTouches_.find(touch->getId());
            // A callback may have called clearActiveTouches and begun the same id again. Comparing
            // the pointer keeps the new touch in the map and avoids releasing the old one a second
            // time.
            if (found != activeTouches_.end() && found->second == touch) {
                activeTouches_.erase(found);
                touch->release();
            }
        }
    }
    // Gives back the reference taken before delivery; the one released above belonged to the map.
    for (Touch* touch : batch) touch->release();
}

void EventDispatcher::clearActiveTouches() {
    for (auto& active : activeTouches_) {
        // Must come before the release, so that no listener is left with a pointer to a freed
        // touch.
        forgetClaims(active.second);
        active.second->release();
    }
    activeTouches_.clear();
}

void EventDispatcher::injectTouchBegan(int id, const Vec2& location) {
    injectTouches(TouchPhase::Began, {{id, location}});
}

void EventDispatcher::injectTouchMoved(int id, const Vec2& location) {
    injectTouches(TouchPhase::Moved, {{id, location}});
}

void EventDispatcher::injectTouchEnded(int id, const Vec2& location) {
    injectTouches(TouchPhase::Ended, {{id, location}});
}

void EventDispatcher::injectTouchCancelled(int id, const Vec2& location) {
    injectTouches(TouchPhase::Cancelled, {{id, location}});
}

// If the id is already down, the begin is ignored but the end still goes out and finishes the
// earlier touch.
void EventDispatcher::injectTap(int id, const Vec2& location) {
    injectTouchBegan(id, location);
    injectTouchEnded(id, location);
}

void EventDispatcher::injectKeyPressed(KeyCode key) {
    auto* event = new EventKeyboard(key, true);
    dispatchEvent(event);
    event->release();
}

void EventDispatcher::injectKeyReleased(KeyCode key) {
    auto* event = new EventKeyboard(key, false);
    dispatchEvent(event);
    event->release();
}

// The press is delivered in full before the release is created, so stopping the first event has no
// effect on the second.
void EventDispatcher::injectBackKey() {
    injectKeyPressed(KeyCode::Back);
    injectKeyReleased(KeyCode::Back);
}

}  // namespace engine
