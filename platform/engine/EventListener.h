#pragma once

#include <string>

#include "platform/engine/Ref.h"

namespace engine {

class Event;
class Node;

// Receives events of one kind from the dispatcher, either at the priority
// of the node it is attached to (front-most node first) or at a fixed
// priority (lower first; negative ones before every node, positive after).
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard, Custom };

    Type getType() const { return type_; }
    // Custom listeners are keyed by event name; the others by their type.
    const std::string& getListenerId() const { return listenerId_; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Whether it has the callbacks it needs to be used.
    virtual bool checkAvailable() const = 0;
    virtual EventListener* clone() const = 0;

    // Used by the dispatcher.
    bool isRegistered() const { return registered_; }
    void setRegistered(bool registered) { registered_ = registered; }
    bool isPaused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    Node* getAssociatedNode() const { return node_; }
    void setAssociatedNode(Node* node) { node_ = node; }
    int getFixedPriority() const { return fixedPriority_; }
    void setFixedPriority(int priority) { fixedPriority_ = priority; }
    // Delivers the event to the callbacks of this kind of listener.
    virtual void invoke(Event* event) = 0;

protected:
    EventListener(Type type, const std::string& listenerId)
        : type_(type), listenerId_(listenerId) {}

private:
    Type type_;
    std::string listenerId_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

}  // namespace engine
