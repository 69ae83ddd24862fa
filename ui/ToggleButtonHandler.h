#pragma once

#include <functional>
#include <memory>

#include "platform/engine/ui/Widget.h"

namespace engine {
class Node;
class Ref;
namespace timeline {
class ActionTimeline;
}
}  // namespace engine

// Drives an on/off switch: a layout node with the children "Button" and
// "Knob" and its own timeline (clips "setStateOn", "setStateOff"; frame 0
// shows on, frame 10 off). Owned by the screen; it keeps the switch node
// alive and unbinds the switch when it goes.
class ToggleButtonHandler {
public:
    using StateCallback = std::function<void(bool)>;
    static constexpr int kOffFrame = 10;

    // Null for an empty callback, a null node, or a node without its timeline.
    static std::unique_ptr<ToggleButtonHandler> create(engine::Node* switchNode, StateCallback callback,
                                                       bool initialState);
    ~ToggleButtonHandler();
    ToggleButtonHandler(const ToggleButtonHandler&) = delete;
    ToggleButtonHandler& operator=(const ToggleButtonHandler&) = delete;

    void buttonPressed(engine::Ref* sender, engine::ui::TouchEventType type);
    // Plays the state's clip and records it; notify calls back when it ends.
    void setState(bool on, bool notify);
    bool getState() const { return state_; }
    engine::timeline::ActionTimeline* getTimeline() const { return timeline_; }

private:
    ToggleButtonHandler(engine::Node* switchNode, StateCallback callback, bool initialState);
    bool init();

    engine::Node* switchNode_;                               // retained
    engine::timeline::ActionTimeline* timeline_ = nullptr;   // retained
    StateCallback callback_;
    bool state_;
};
