/*
 * Reduces the engine's multi-touch events to a single-finger stream for one target. A began event
 * claims its first touch by storing the id in state_; the moved, ended and cancelled handlers find
 * that id again through trackedTouch and do nothing when it is not in their list. Ending or
 * cancelling frees the slot for the next began event.
 */
#include "table/VNTouchController.h"

#include <new>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerTouchAllAtOnce.h"
#include "platform/engine/Touch.h"

VNTouchController* VNTouchController::createTouchController() {
    auto* controller = new (std::nothrow) VNTouchController();
    if (controller && controller->init()) {
        controller->initialiseVariables();
        controller->autorelease();
        return controller;
    }
    if (controller) controller->release();
    return nullptr;
}

VNTouchController::~VNTouchController() {
    if (listener_) {
        // The listener's lambdas capture this, so it has to leave the dispatcher before the object
        // is gone.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
    }
}

void VNTouchController::initialiseVariables() {
    // A repeated call stops here, since a second listener would deliver every touch twice.
    if (listener_) return;
    listener_ = engine::EventListenerTouchAllAtOnce::create();
    // Balanced by the release in the destructor, which still needs a valid pointer for
    // removeEventListener.
    listener_->retain();
    listener_->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event*) { onTouchesBegan(t); };
    listener_->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event*) { onTouchesMoved(t); };
    listener_->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event*) { onTouchesEnded(t); };
    listener_->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t, engine::Event*) {
        onTouchesCancelled(t);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

engine::Touch* VNTouchController::trackedTouch(const std::vector<engine::Touch*>& touches) const {
    if (!state_.tracking) return nullptr;
    for (engine::Touch* touch : touches)
        if (touch && touch->getId() == state_.touchId) return touch;
    return nullptr;
}

void VNTouchController::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // Only the front touch can be claimed. If two fingers land in one event, the second is not
    // picked up when the first lifts; it has to touch down again.
    if (touches.empty() || !touches.front() || state_.tracking) return;
    engine::Touch* touch = touches.front();
    state_.touchId = touch->getId();
    state_.tracking = true;
    if (target_) target_->touchBeganAtLocation(touch->getLocation(), TouchStateBegan);
}

void VNTouchController::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (engine::Touch* touch = trackedTouch(touches))
        if (target_) target_->touchMovingAtLocation(touch->getLocation(), TouchStateMoving);
}

void VNTouchController::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    engine::Touch* touch = trackedTouch(touches);
    if (!touch) return;
    state_.tracking = false;
    if (target_) target_->touchEndedAtLocation(touch->getLocation(), TouchStateMoving);
}

void VNTouchController::onTouchesCancelled(const std::vector<engine::Touch*>& touches) {
    // The old touchId may stay, because trackedTouch matches nothing while tracking is false.
    if (trackedTouch(touches)) state_.tracking = false;
}
