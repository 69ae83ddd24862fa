/*
 * Scrolls by moving an inner Layout under a clipping view. Drags, jumps, timed scrolls and direct
 * positioning all end in moveContainerTo(), which clamps the position and tells the listener; only
 * a resize places the container silently. Touches arrive by two ways: those on the view itself
 * through pushDownEvent() and moveEvent(), those on a widget inside through interceptTouchEvent(),
 * and both share the drag fields. The container's y is lowest with the top of the content showing
 * and 0 at its bottom. init() must have succeeded before other calls, as they use the container
 * unchecked, setContentSize() excepted.
 */
#include "platform/engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace ui {

namespace {
// A drag this long (in the view's units) that started on a widget inside
// becomes a scroll, and the widget loses its touch.
constexpr float kChildFocusCancel = 10.0f;
// One key for the timed scroll, so that a vertical jump, a new drag or the scroll's last step can
// stop it.
const char* const kScrollKey = "ScrollView.scroll";
}  // namespace

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    if (view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ScrollView::init() {
    if (!Layout::init()) {
        return false;
    }
    inner_ = Layout::create();
    if (inner_ == nullptr) {
        return false;
    }
    inner_->setName("innerContainer");
    // Goes straight to Node, because this class's own addChild() would put the container into
    // itself.
    Node::addChild(inner_, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

// Limits a position so that the container keeps covering the view. With a view 100 high and
// content 300 high, y stays within -200 (top showing) and 0 (bottom showing); content no larger
// than the view is pinned at 0.
Vec2 ScrollView::clampPosition(Vec2 position) const {
    const Size& view = getContentSize();
    const Size& content = inner_->getContentSize();
    const float minX = std::min(0.0f, view.width - content.width);
    const float minY = std::min(0.0f, view.height - content.height);
    position.x = std::max(minX, std::min(0.0f, position.x));
    position.y = std::max(minY, std::min(0.0f, position.y));
    return position;
}

void ScrollView::setInnerContainerSize(const Size& size) {
    // With a view of 100, content of 300 and y at -150, fromTop is 50; growing the content to 500
    // gives y = 100 - 500 + 50 = -350, still 50 from the top. The old height goes into fromTop, so
    // it must be read before the resize.
    const Size& view = getContentSize();
    // Keep the distance from the top (and from the left) where it was.
    const float fromTop = inner_->getPositionY() - (view.height - inner_->getContentSize().height);
    const float x = inner_->getPositionX();
    inner_->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    inner_->setPosition(clampPosition(Vec2(x, view.height - inner_->getContentSize().height + fromTop)));
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // The container is null until init() has made it. Passing its own size back grows it to at
    // least the new view and clamps its position again.
    if (inner_ != nullptr) {
        setInnerContainerSize(inner_->getContentSize());
    }
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    moveContainerTo(position);
}

void ScrollView::notify(ScrollEventType type) {
    if (callback_) {
        const auto callback = callback_;
        callback(this, type);
    }
}

void ScrollView::moveContainerTo(Vec2 position) {
    position = clampPosition(position);
    const Vec2 before = inner_->getPosition();
    // A move that clamping cancels out is not reported, so pushing on against an edge doesn't
    // repeat the edge events.
    if (position == before) {
        return;
    }
    inner_->setPosition(position);
    // A listener may drop the last other reference to the view, and the later notifications still
    // need it.
    retain();
    notify(ScrollEventType::Scrolling);
    notify(ScrollEventType::ContainerMoved);
    const Size& view = getContentSize();
    const Size& content = inner_->getContentSize();
    // Edge events are sent only for an axis that moved, so a sideways scroll along the top doesn't
    // report the top again.
    if (position.y != before.y) {
        if (position.y <= view.height - content.height) {
            notify(ScrollEventType::ScrollToTop);
        } else if (position.y >= 0.0f) {
            notify(ScrollEventType::ScrollToBottom);
        }
    }
    if (position.x != before.x) {
        if (position.x >= 0.0f) {
            notify(ScrollEventType::ScrollToLeft);
        } else if (position.x <= view.width - content.width) {
            notify(ScrollEventType::ScrollToRight);
        }
    }
    release();
}

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0.0f);
}

void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100.0f);
}

void ScrollView::jumpToPercentVertical(float percent) {
    unschedule(kScrollKey);
    const float minY = getContentSize().height - inner_->getContentSize().height;
    // Without the check, NaN would come out of std::min as 100 and jump to the bottom. Infinity
    // also becomes 0, not 100.
    const float p = std::isfinite(percent) ? std::max(0.0f, std::min(100.0f, percent)) : 0.0f;
    // With minY at -200, 25 percent gives -200 + 50 = -150. Content that fits the view has minY 0
    // and stays put.
    moveContainerTo(Vec2(inner_->getPositionX(), minY - minY * p / 100.0f));
}

// Leaves a timed vertical scroll running, since its steps keep whatever x they find.
void ScrollView::jumpToPercentHorizontal(float percent) {
    const float span = inner_->getContentSize().width - getContentSize().width;
    const float p = std::isfinite(percent) ? std::max(0.0f, std::min(100.0f, percent)) : 0.0f;
    moveContainerTo(Vec2(-span * p / 100.0f, inner_->getPositionY()));
}

float ScrollView::getScrolledPercentVertical() const {
    const float minY = getContentSize().height - inner_->getContentSize().height;
    // Content that fits has no range to divide by, so it counts as being at the top.
    if (minY >= 0.0f) {
        return 0.0f;
    }
    return (inner_->getPositionY() - minY) / -minY * 100.0f;
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float span = inner_->getContentSize().width - getContentSize().width;
    if (span <= 0.0f) {
        return 0.0f;
    }
    return -inner_->getPositionX() / span * 100.0f;
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    // Written as a negation so that NaN jumps at once too, as zero and negative times do.
    if (!(seconds > 0.0f)) {
        jumpToPercentVertical(percent);
        return;
    }
    scrollFrom_ = getScrolledPercentVertical();
    scrollTo_ = std::isfinite(percent) ? std::max(0.0f, std::min(100.0f, percent)) : 0.0f;
    scrollTime_ = seconds;
    scrollElapsed_ = 0.0f;
    scrollAttenuated_ = attenuated;
    schedule([this](float dt) { scrollStep(dt); }, kScrollKey);
}

void ScrollView::scrollStep(float dt) {
    scrollElapsed_ += dt;
    float t = std::min(1.0f, scrollElapsed_ / scrollTime_);
    if (scrollAttenuated_) {
        // Cubic ease-out: fast at first, slow at the end. Half of the time already covers 1 -
        // 0.125 = 87.5 percent of the way.
        t = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    }
    const float percent = scrollFrom_ + (scrollTo_ - scrollFrom_) * t;
    const bool done = scrollElapsed_ >= scrollTime_;
    // Stopped before the move, because a listener called by it may start a new scroll under the
    // same key, which a later unschedule would end.
    if (done) {
        unschedule(kScrollKey);
    }
    // Worked out anew at each step, so the percent holds for the current sizes if the content is
    // resized on the way.
    const float minY = getContentSize().height - inner_->getContentSize().height;
    moveContainerTo(Vec2(inner_->getPositionX(), minY - minY * percent / 100.0f));
}

void ScrollView::beginDrag(const Vec2& worldPoint) {
    unschedule(kScrollKey);
    dragStart_ = convertToNodeSpace(worldPoint);
    dragLast_ = dragStart_;
    dragging_ = false;
}

bool ScrollView::dragTo(const Vec2& worldPoint) {
    // Measured in the view's space, not the container's, which shifts with each move.
    const Vec2 point = convertToNodeSpace(worldPoint);
    Vec2 delta = point - dragLast_;
    // Updated even when the container can't follow, so after a pull past the edge it moves as soon
    // as the finger turns back.
    dragLast_ = point;
    if (direction_ == Direction::Vertical) {
        delta.x = 0.0f;
    } else if (direction_ == Direction::Horizontal) {
        delta.y = 0.0f;
    } else if (direction_ == Direction::None) {
        return false;
    }
    if (delta == Vec2()) {
        return false;
    }
    const Vec2 before = inner_->getPosition();
    moveContainerTo(before + delta);
    return inner_->getPosition() != before;
}

void ScrollView::pushDownEvent() {
    Layout::pushDownEvent();
    beginDrag(getTouchBeganPosition());
}

void ScrollView::moveEvent() {
    Layout::moveEvent();
    // A touch on the view itself scrolls from the first move; the minimum distance applies only to
    // touches on a widget inside.
    dragTo(getTouchMovePosition());
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& worldPoint) {
    if (!isEnabled() || !isTouchEnabled()) {
        Layout::interceptTouchEvent(type, sender, worldPoint);
        return;
    }
    switch (type) {
    case TouchEventType::Began:
        beginDrag(worldPoint);
        break;
    case TouchEventType::Moved: {
        const Vec2 point = convertToNodeSpace(worldPoint);
        // The distance counts in any direction, also across the scrolling one. Once passed, the
        // touch stays a scroll even if it returns to its start.
        if (!dragging_ && point.distance(dragStart_) > kChildFocusCancel) {
            dragging_ = true;
        }
        if (dragging_) {
            // The touch is a scroll now, not a press of the widget.
            sender->setHighlighted(false);
            // The first step covers the whole way from the start: after moves to 6 and then 12
            // units, the container moves by 12, not 6.
            dragTo(worldPoint);
        } else {
            dragLast_ = dragStart_;
        }
        break;
    }
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
        if (dragging_) {
            sender->setHighlighted(false);
        }
        dragging_ = false;
        break;
    }
    Layout::interceptTouchEvent(type, sender, worldPoint);
}

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The container itself is refused by the branch below, as inner_ must stay valid for the
    // view's whole life.
    if (child != nullptr && child->getParent() == inner_) {
        inner_->removeChild(child, cleanup);
    } else if (child != inner_) {
        Layout::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildren() {
    inner_->removeAllChildren();
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}

const Vector<Node*>& ScrollView::getChildren() const {
    return inner_->getChildren();
}

std::size_t ScrollView::getChildrenCount() const {
    return inner_->getChildrenCount();
}

Node* ScrollView::getChildByName(const std::string& name) const {
    return inner_->getChildByName(name);
}

Node* ScrollView::getChildByTag(int tag) const {
    return inner_->getChildByTag(tag);
}

}  // namespace ui
}  // namespace engine
