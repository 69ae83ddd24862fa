/*
 * Turns touches from the event dispatcher into press, move, release and cancel responses. A
 * listener made on first use forwards each phase to the onTouch methods, which update the
 * highlight, show the touch to the widgets above and then call the matching virtual event. The
 * highlight is shared state as well as a look: at release it decides between an end and a cancel,
 * so an ancestor can take a touch over by clearing it. Registration with the dispatcher is
 * separate from the listener's lifetime and is renewed in onEnter.
 */
#include "platform/engine/ui/Widget.h"

#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Touch.h"
#include "platform/engine/ui/Layout.h"

namespace engine {
namespace ui {

namespace {
constexpr float kPressZoom = 0.9f;
}

Widget* Widget::create() {
    auto* widget = new Widget();
    if (widget->init()) {
        widget->autorelease();
        return widget;
    }
    delete widget;
    return nullptr;
}

Widget::Widget() = default;

Widget::~Widget() {
    // The listener's lambdas hold a bare pointer to this widget, so it is taken off the dispatcher
    // before the widget goes.
    if (listener_ != nullptr) {
        if (EventDispatcher* dispatcher = getEventDispatcher()) {
            dispatcher->removeEventListener(listener_);
        }
        listener_->release();
    }
}

bool Widget::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// May be called repeatedly: the listener is created once and added only while unregistered.
// Without a dispatcher nothing happens, and onEnter tries again.
void Widget::registerListener() {
    EventDispatcher* dispatcher = getEventDispatcher();
    if (dispatcher == nullptr) {
        return;
    }
    if (listener_ == nullptr) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->retain();
        listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch->getLocation()); };
        listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch->getLocation()); };
        listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch->getLocation()); };
        listener_->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch->getLocation()); };
    }
    listener_->setSwallowTouches(swallowTouches_);
    if (!listener_->isRegistered()) {
        dispatcher->addEventListenerWithSceneGraphPriority(listener_, this);
    }
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) {
        return;
    }
    touchEnabled_ = enabled;
    if (enabled) {
        registerListener();
    } else if (listener_ != nullptr) {
        // Only the registration ends here. The listener is kept, so enabling touches again reuses
        // it with its callbacks.
        if (EventDispatcher* dispatcher = getEventDispatcher()) {
            dispatcher->removeEventListener(listener_);
        }
    }
}

void Widget::onEnter() {
    // A clean-up on an earlier removal dropped the listener; take it back.
    if (touchEnabled_) {
        registerListener();
    }
    Node::onEnter();
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_ != nullptr) {
        listener_->setSwallowTouches(swallow);
    }
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        // Disabling in the middle of a press also drops the pressed look, and the release then
        // counts as a cancel.
        setHighlighted(false);
    }
}

// Runs on every move of a held touch, so zoomed_ makes sure the shrink is applied once: a scale of
// 1.0 becomes 0.9 and stays there instead of going on to 0.81. The saved scale is put back as it
// was, which also undoes scale changes made during the press.
void Widget::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    if (!pressZoom_) {
        return;
    }
    if (highlighted && !zoomed_) {
        zoomed_ = true;
        zoomRestoreX_ = getScaleX();
        zoomRestoreY_ = getScaleY();
        setScale(zoomRestoreX_ * kPressZoom, zoomRestoreY_ * kPressZoom);
    } else if (!highlighted && zoomed_) {
        zoomed_ = false;
        setScale(zoomRestoreX_, zoomRestoreY_);
    }
}

void Widget::setPressZoomEnabled(bool enabled) {
    // The scale must be restored here, because setHighlighted returns early once the zoom is off
    // and would leave the widget shrunk.
    if (!enabled && zoomed_) {
        zoomed_ = false;
        setScale(zoomRestoreX_, zoomRestoreY_);
    }
    pressZoom_ = enabled;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 p = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    // The far edges are excluded: a width of 100 takes x from 0 up to but not including 100. An
    // empty widget is therefore never hit.
    return p.x >= 0.0f && p.y >= 0.0f && p.x < size.width && p.y < size.height;
}

bool Widget::isClippedOut(const Vec2& worldPoint) const {
    // Checks all ancestors, since the point has to lie inside each clipping layout and not just
    // the nearest.
    for (Node* node = getParent(); node != nullptr; node = node->getParent()) {
        auto* layout = dynamic_cast<Layout*>(node);
        if (layout != nullptr && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) {
            return true;
        }
    }
    return false;
}

bool Widget::canTakeTouches() const {
    if (!touchEnabled_ || !enabled_ || !isVisibleInTree()) {
        return false;
    }
    // Only the enabled flag is asked of the widgets above; they needn't be touchable themselves.
    for (Widget* w = getParentWidget(); w != nullptr; w = w->getParentWidget()) {
        if (!w->isEnabled()) {
            return false;
        }
    }
    return true;
}

Widget* Widget::getParentWidget() const {
    // Plain nodes in between are skipped, so the result may be several levels up.
    for (Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            return widget;
        }
    }
    return nullptr;
}

void Widget::propagateTouchEvent(TouchEventType type, const Vec2& worldPoint) {
    if (!propagateTouches_) {
        return;
    }
    if (Widget* parent = getParentWidget()) {
        parent->interceptTouchEvent(type, this, worldPoint);
    }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& worldPoint) {
    // Plain widgets pass it further up; scroll views act on it.
    (void)sender;
    // Passing it on makes this widget the sender, so each ancestor sees the widget directly below
    // it in the chain and not the one touched. A widget with propagation switched off ends the
    // chain here.
    propagateTouchEvent(type, worldPoint);
}

bool Widget::onTouchBegan(const Vec2& worldPoint) {
    // Returning false leaves the touch unclaimed.
    if (!canTakeTouches() || !hitTest(worldPoint) || isClippedOut(worldPoint)) {
        return false;
    }
    touchBegan_ = worldPoint;
    touchMoved_ = worldPoint;
    retain();  // a listener may remove this widget
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::Began, worldPoint);
    pushDownEvent();
    release();
    return true;
}

void Widget::onTouchMoved(const Vec2& worldPoint) {
    touchMoved_ = worldPoint;
    retain();
    // Set before the ancestors hear of the move, so one that clears the highlight to take the
    // touch over has the last word. Otherwise, sliding out and back in restores the pressed look.
    setHighlighted(hitTest(worldPoint) && !isClippedOut(worldPoint));
    propagateTouchEvent(TouchEventType::Moved, worldPoint);
    moveEvent();
    release();
}

void Widget::onTouchEnded(const Vec2& worldPoint) {
    touchEnded_ = worldPoint;
    retain();
    // Goes first so that an ancestor can still clear the highlight before it is read below. The
    // release point isn't tested again; the highlight left by the last phase decides.
    propagateTouchEvent(TouchEventType::Ended, worldPoint);
    // A parent may have taken the touch over (a scroll that began on us).
    const bool inside = highlighted_;
    setHighlighted(false);
    if (inside && enabled_) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
    release();
}

void Widget::onTouchCancelled(const Vec2& worldPoint) {
    touchEnded_ = worldPoint;
    retain();
    // Cleared before anyone is told, so listeners already see the widget unpressed.
    setHighlighted(false);
    propagateTouchEvent(TouchEventType::Canceled, worldPoint);
    cancelUpEvent();
    release();
}

void Widget::pushDownEvent() {
    if (touchCallback_) {
        // Called through a copy, because the listener may set another one and destroy the stored
        // function while it runs.
        const auto callback = touchCallback_;
        callback(this, TouchEventType::Began);
    }
}

void Widget::moveEvent() {
    if (touchCallback_) {
        const auto callback = touchCallback_;
        callback(this, TouchEventType::Moved);
    }
}

// The touch listener hears of the end before the click listener. The click callback is looked up
// afterwards, so one set or cleared by the touch listener already counts. Both calls rely on the
// reference onTouchEnded holds, as either may remove the widget.
void Widget::releaseUpEvent() {
    if (touchCallback_) {
        const auto callback = touchCallback_;
        callback(this, TouchEventType::Ended);
    }
    if (clickCallback_) {
        const auto callback = clickCallback_;
        callback(this);
    }
}

// Reached by a release outside, a touch taken over by an ancestor or a cancelled touch. Click
// listeners aren't called.
void Widget::cancelUpEvent() {
    if (touchCallback_) {
        const auto callback = touchCallback_;
        callback(this, TouchEventType::Canceled);
    }
}

}  // namespace ui
}  // namespace engine
