#pragma once

#include <functional>

#include "platform/engine/ui/Layout.h"

namespace engine {
namespace ui {

enum class ScrollEventType {
    ScrollToTop,
    ScrollToBottom,
    ScrollToLeft,
    ScrollToRight,
    Scrolling,
    ContainerMoved,
};

// A clipping window onto a larger inner container. Children added to the
// scroll view go into the container; dragging inside the view (also a drag
// that begins on a widget in it) moves the container within its bounds.
// The vertical scrolled percent is 0 with the top of the content showing and
// 100 at its bottom.
class ScrollView : public Layout {
public:
    enum class Direction { None, Vertical, Horizontal, Both };
    using Callback = std::function<void(Ref* sender, ScrollEventType type)>;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    Layout* getInnerContainer() const { return inner_; }
    // Never smaller than the view; the content keeps its place from the top.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Over `seconds`; 0 jumps at once.
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    void addEventListener(Callback callback) { callback_ = std::move(callback); }

    // Children belong to the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    const Vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const;
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;

    void setContentSize(const Size& size) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& worldPoint) override;

protected:
    ScrollView() = default;
    void pushDownEvent() override;
    void moveEvent() override;

private:
    void beginDrag(const Vec2& worldPoint);
    // Returns whether the container moved.
    bool dragTo(const Vec2& worldPoint);
    void moveContainerTo(Vec2 position);
    Vec2 clampPosition(Vec2 position) const;
    void notify(ScrollEventType type);
    void scrollStep(float dt);

    Layout* inner_ = nullptr;  // a child of this view
    Direction direction_ = Direction::Vertical;
    bool scrollBar_ = true;
    bool bounce_ = false;
    Vec2 dragLast_;
    Vec2 dragStart_;
    bool dragging_ = false;
    float scrollFrom_ = 0.0f;
    float scrollTo_ = 0.0f;
    float scrollTime_ = 0.0f;
    float scrollElapsed_ = 0.0f;
    bool scrollAttenuated_ = false;
    Callback callback_;
};

}  // namespace ui
}  // namespace engine
