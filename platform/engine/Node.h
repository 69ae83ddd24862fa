#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/AffineTransform.h"
#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Size.h"
#include "platform/engine/Vec2.h"
#include "platform/engine/Vector.h"
#include "platform/engine/detail/SelectorKey.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Scene;

// An element of the scene graph. A node keeps its children alive (one
// reference each) and sees its parent without holding it. Children are kept
// ordered by local z-order, equal z-orders in the order they were added.
//
// A node is "running" between onEnter and onExit, that is while it belongs to
// the running scene; its schedules and actions only run then. Removing a node
// with cleanup (the default) stops its actions, schedules and event listeners.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();

    // --- the tree -----------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    Node* getParent() const { return parent_; }
    const Vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }

    // Direct children only.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    // Depth first, in child order, this node excluded.
    Node* findDescendantByName(const std::string& name) const;
    Node* findDescendantByTag(int tag) const;
    // Calls fn on every descendant depth first until it returns true.
    bool enumerateDescendants(const std::function<bool(Node*)>& fn) const;

    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    // Every direct child with the tag.
    void removeAllChildrenWithTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Moves this node under another parent, keeping it alive, running and
    // with its actions and schedules.
    void moveToParent(Node* newParent, int localZOrder);
    void moveToParent(Node* newParent) { moveToParent(newParent, localZOrder_); }

    // Stops this node's and every descendant's actions, schedules and
    // listeners.
    virtual void cleanup();

    // --- identity -----------------------------------------------------------
    void setName(const std::string& name) {
        name_ = name;
        treeChanged();
    }
    // Raised whenever a change of children, their order or a name reaches
    // this node's subtree (this node's own name included): a node found by
    // its path under this one stays the one found until then. Never repeats,
    // over all nodes.
    std::uint64_t getSubtreeGeneration() const { return subtreeGeneration_; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained by the node.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // --- ordering -----------------------------------------------------------
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);
    // Drawing and touch order across the whole scene: higher is in front.
    virtual void setGlobalZOrder(float z) { globalZOrder_ = z; }
    float getGlobalZOrder() const { return globalZOrder_; }
    std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // --- geometry -----------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void getPosition(float* x, float* y) const;
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // In units of the content size: (0.5, 0.5) is the centre.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position names the lower-left corner whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    void setScale(float sx, float sy);
    virtual void setScaleX(float sx) { scaleX_ = sx; }
    virtual void setScaleY(float sy) { scaleY_ = sy; }
    // The x scale; both when they are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;

    // The rectangle in the parent's space.
    Rect getBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point rather than the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- colour -------------------------------------------------------------
    // Opacity and colour are the node's own; the displayed values multiply in
    // the parent's displayed values when the parent cascades them.
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- life cycle ---------------------------------------------------------
    virtual void onEnter();
    // After onEnter, once the node is fully on stage.
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // The scene this node belongs to, or null.
    Scene* getScene() const;

    // --- schedules ----------------------------------------------------------
    // Calls update(dt) every frame.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    // The same with the update's idle time (see Scheduler::scheduleUpdate):
    // fast-forward skips the frames in which the update has nothing to do.
    void scheduleUpdateWithPriority(int priority, std::function<double()> idle);
    void unscheduleUpdate();
    virtual void update(float dt);

    void schedule(const Scheduler::Callback& cb, const std::string& key);
    void schedule(const Scheduler::Callback& cb, float interval, const std::string& key);
    void schedule(const Scheduler::Callback& cb, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const Scheduler::Callback& cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    template <class T>
    void schedule(void (T::*member)(float), float interval = 0.f,
                  unsigned repeat = Scheduler::kRepeatForever, float delay = 0.f) {
        T* self = static_cast<T*>(this);
        schedule([self, member](float dt) { (self->*member)(dt); }, interval, repeat, delay,
                 detail::selectorKey(member));
    }
    template <class T>
    void scheduleOnce(void (T::*member)(float), float delay) {
        schedule(member, 0.f, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*member)(float)) {
        unschedule(detail::selectorKey(member));
    }
    template <class T>
    bool isScheduled(void (T::*member)(float)) const {
        return isScheduled(detail::selectorKey(member));
    }

    // Pauses or resumes this node's schedules, actions and listeners.
    virtual void pause();
    virtual void resume();

    Scheduler* getScheduler() const;

    // --- actions ------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;
    ActionManager* getActionManager() const;

    EventDispatcher* getEventDispatcher() const;

    // A one-line description for logs.
    virtual std::string getDescription() const;

protected:
    Node();
    ~Node() override;

    // Keeps children ordered after a z change or an insertion.
    void sortChildren();

private:
    void insertChild(Node* child, int localZOrder);
    Scheduler::Callback guarded(const Scheduler::Callback& cb);
    void detachChild(Node* child, bool cleanup);
    void updateCascadeOpacity();
    void updateCascadeColor();
    // This node's subtree changed: it and every ancestor get a new generation.
    void treeChanged() {
        const std::uint64_t generation = ++treeGeneration_;
        for (Node* node = this; node != nullptr; node = node->parent_) node->subtreeGeneration_ = generation;
    }

    Node* parent_ = nullptr;
    Vector<Node*> children_;
    std::string name_;
    static inline std::uint64_t treeGeneration_ = 1;
    std::uint64_t subtreeGeneration_ = ++treeGeneration_;
    int tag_ = kInvalidTag;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

    int localZOrder_ = 0;
    float globalZOrder_ = 0.f;
    std::uint64_t orderOfArrival_ = 0;

    Vec2 position_;
    Vec2 anchorPoint_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool visible_ = true;

    std::uint8_t opacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    Color3B color_ = Color3B::white();
    Color3B displayedColor_ = Color3B::white();
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    bool running_ = false;
    bool transitionFinished_ = false;
};

}  // namespace engine
