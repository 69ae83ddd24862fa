#pragma once

#include <functional>

#include "platform/engine/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Touch;
class Event;

namespace ui {

enum class TouchEventType { Began, Moved, Ended, Canceled };

// Base of the touchable controls. A widget that takes touches claims a
// touch that begins inside it (while it is visible, enabled and not clipped
// away by a clipping panel above it) and reports the touch's phases to its
// listener; the touch "ends" only when it is released inside, a release
// outside is a cancel. Widgets inside a scroll view hand their touches on to
// it (see setPropagateTouchEvents) so that a drag over a button scrolls.
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A swallowing widget keeps the touches it claims from the nodes behind.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // Whether this widget's touches are also shown to the widgets above it.
    void setPropagateTouchEvents(bool propagate) { propagateTouches_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouches_; }

    // A disabled widget takes no touches (nor do the widgets inside it).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Dim look; touches are not affected.
    virtual void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }
    // Pressed look while a touch is held inside.
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // Shrinks the widget to 0.9 of its scale while pressed.
    void setPressZoomEnabled(bool enabled);
    bool isPressZoomEnabled() const { return pressZoom_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
    // Whether a touch or click listener is set: a panel with one acts on a
    // touch (a host that shows the screen lists it as something to press).
    bool hasTouchListener() const { return static_cast<bool>(touchCallback_) || static_cast<bool>(clickCallback_); }

    // Whether the point (world space) lies inside the widget's rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether a clipping ancestor hides the point.
    bool isClippedOut(const Vec2& worldPoint) const;
    // Whether the widget could claim a touch now (visible, enabled, touchable).
    bool canTakeTouches() const;

    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    // The touch phases, in world coordinates (the touch listener calls these).
    bool onTouchBegan(const Vec2& worldPoint);
    void onTouchMoved(const Vec2& worldPoint);
    void onTouchEnded(const Vec2& worldPoint);
    void onTouchCancelled(const Vec2& worldPoint);

    // A touch of a widget inside this one; scroll views take drags from it.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& worldPoint);

    void onEnter() override;

protected:
    Widget();
    ~Widget() override;

    // The widget's own response to each phase; the defaults report to the
    // listeners. Subclasses extend them (a check box flips after the release).
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();

    void propagateTouchEvent(TouchEventType type, const Vec2& worldPoint);
    Widget* getParentWidget() const;

private:
    void registerListener();

    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouches_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool pressZoom_ = false;
    bool zoomed_ = false;
    float zoomRestoreX_ = 1.0f;
    float zoomRestoreY_ = 1.0f;
    Vec2 touchBegan_;
    Vec2 touchMoved_;
    Vec2 touchEnded_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    EventListenerTouchOneByOne* listener_ = nullptr;  // retained
};

}  // namespace ui
}  // namespace engine
