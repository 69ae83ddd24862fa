/*
 * Turns touches on a switch node's widgets into an on/off state, plays the matching timeline clip
 * and reports the state when the clip ends. create() hands out a handler only if init() finds the
 * timeline. The widgets and the timeline hold callbacks with a bare pointer to the handler, so the
 * destructor unhooks them before it releases the nodes.
 */
#include "ui/ToggleButtonHandler.h"

#include "core/VNSoundManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/timeline/ActionTimeline.h"

std::unique_ptr<ToggleButtonHandler> ToggleButtonHandler::create(engine::Node* switchNode, StateCallback callback,
                                                                 bool initialState) {
    if (!callback) {
        engine::log("ToggleButtonHandler: a switch needs a callback");
        return nullptr;
    }
    if (switchNode == nullptr) {
        engine::log("ToggleButtonHandler: no switch node");
        return nullptr;
    }
    std::unique_ptr<ToggleButtonHandler> handler(new ToggleButtonHandler(switchNode, std::move(callback), initialState));
    if (!handler->init()) return nullptr;
    return handler;
}

ToggleButtonHandler::ToggleButtonHandler(engine::Node* switchNode, StateCallback callback, bool initialState)
    : switchNode_(switchNode), callback_(std::move(callback)), state_(initialState) {
    switchNode_->retain();
}

ToggleButtonHandler::~ToggleButtonHandler() {
    for (const char* name : {"Button", "Knob"}) {
        if (auto* widget = dynamic_cast<engine::ui::Widget*>(switchNode_->getChildByName(name)))
            widget->addTouchEventListener(nullptr);
    }
    // Null when init() found no timeline: create() then destroys the half-built handler through
    // here.
    if (timeline_ != nullptr) {
        timeline_->clearLastFrameCallFunc();
        timeline_->release();
    }
    switchNode_->release();
}

bool ToggleButtonHandler::init() {
    // The timeline is looked up as the action on the node that has the node's own tag.
    timeline_ = dynamic_cast<engine::timeline::ActionTimeline*>(switchNode_->getActionByTag(switchNode_->getTag()));
    if (timeline_ == nullptr) {
        // Without its clips the switch could show nothing.
        engine::log("ToggleButtonHandler: switch \"%s\" has no timeline", switchNode_->getName().c_str());
        return false;
    }
    timeline_->retain();
    using namespace std::placeholders;
    for (const char* name : {"Button", "Knob"}) {
        auto* widget = dynamic_cast<engine::ui::Widget*>(switchNode_->getChildByName(name));
        // A missing part is only logged; the switch still works through the other one.
        if (widget == nullptr) {
            engine::log("ToggleButtonHandler: switch lacks \"%s\"", name);
            continue;
        }
        widget->addTouchEventListener(std::bind(&ToggleButtonHandler::buttonPressed, this, _1, _2));
    }
    // Only the off state needs a jump; for on, the timeline stays at the frame it has.
    if (!state_) timeline_->gotoFrameAndPause(kOffFrame);
    return true;
}

void ToggleButtonHandler::buttonPressed(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    VNSoundManager::getInstance()->playSoundSFX(SFXButtonClick);
    setState(!state_, true);
}

void ToggleButtonHandler::setState(bool on, bool notify) {
    if (notify) {
        // state_ is read when the clip reaches its last frame, so the callback gets the value
        // assigned below, not the present one. A silent change clears the hook, or one left from
        // an earlier touch would report it.
        timeline_->setLastFrameCallFunc([this]() { callback_(state_); });
    } else {
        timeline_->clearLastFrameCallFunc();
    }
    timeline_->play(on ? "setStateOn" : "setStateOff", false);
    state_ = on;
}
