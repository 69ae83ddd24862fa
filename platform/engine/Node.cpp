/*
 * Keeps the scene tree and carries state through it. Every new child goes through insertChild,
 * which checks it, puts it in drawing order, hands down opacity and colour and, in a running tree,
 * enters it; detachChild is the way back out. Enter and exit walk down the tree and switch the
 * node's schedules, actions and listeners on and off, while the managers that hold these belong to
 * the Director. The child list must stay sorted by z-order and arrival, since insertion relies on
 * it.
 */
#include "platform/engine/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/ActionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Scene.h"
#include "platform/engine/detail/CoreLog.h"

namespace engine {

namespace {

// Arrival order breaks ties between equal z-orders; it only ever grows.
std::uint64_t nextArrival() {
    // A plain static without a lock, so nodes have to be made, added and reordered on one thread.
    static std::uint64_t counter = 0;
    return ++counter;
}

// Z-order decides first: a node with z -1 that arrived ninth is drawn before one with z 0 that
// arrived second.
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    }
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

// Where a child goes among children kept in drawing order: after every one
// that draws before it (those come first), before the rest.
std::size_t drawingPlace(const Vector<Node*>& children, const Node* child) {
    // A binary search, right only while the list is sorted by drawsBefore. For z-orders -1, 0, 0,
    // 5 a newly arrived child with z 0 gets index 3, behind its equals.
    const auto at = std::partition_point(children.begin(), children.end(),
                                         [child](const Node* other) { return drawsBefore(other, child); });
    return static_cast<std::size_t>(at - children.begin());
}

}  // namespace

Node* Node::create() {
    Node* node = new Node();
    if (node->init()) {
        // The caller does not own the result: it must be added to a parent or retained, or the
        // autorelease pool frees it.
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

Node::Node() : orderOfArrival_(nextArrival()) {}

Node::~Node() {
    // Nothing may call back into a dead node: drop what still names it.
    // The actions are dropped without stop(): this node is half destroyed.
    Director* director = Director::getInstance();
    director->getActionManager()->dropAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    // A child may live on when someone else holds it; with its parent cleared it counts as free
    // and can be added elsewhere.
    for (Node* child : children_) {
        child->parent_ = nullptr;
    }
    if (!children_.empty()) treeChanged();
    children_.clear();
    if (userObject_) {
        userObject_->release();
    }
}

bool Node::init() {
    return true;
}

// --- the tree ---------------------------------------------------------------

void Node::addChild(Node* child) {
    // The null check is needed because the child's own z-order is read before insertChild can look
    // at the pointer.
    if (child) insertChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the insertion so that the child's onEnter already sees the tag; it stays set even
    // if the insertion is refused.
    if (child) child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    insertChild(child, localZOrder);
}

// All checks come before the first change, so a refused child keeps its z-order, arrival and
// parent and this tree stays as it was.
void Node::insertChild(Node* child, int localZOrder) {
    if (!child) {
        detail::coreLog("addChild: null child");
        return;
    }
    if (child->parent_) {
        detail::coreLog("addChild: '%s' already has a parent", child->name_.c_str());
        return;
    }
    // Having no parent does not rule a child out as an ancestor: it can be the root above this
    // very node. Linking it would close a ring, and the loops that climb parent_ would never end.
    for (const Node* up = this; up; up = up->parent_) {
        if (up == child) {
            detail::coreLog("addChild: '%s' would become its own descendant",
                            child->name_.c_str());
            return;
        }
    }
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival();
    child->parent_ = this;
    // Insert after every child that draws before it.
    children_.insert(drawingPlace(children_, child), child);
    treeChanged();
    // The child may have been set up without a parent, so its shown values are worked out anew.
    // 255 and white are the neutral values for a parent that does not cascade.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    // Entered last, when the child is linked and sorted, so its onEnter can reach its parent and
    // scene.
    if (running_) {
        child->onEnter();
        // A child added while this node is still entering hears "finished"
        // together with its parent.
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

// Looks at direct children only. When several share the tag, the one drawn first is returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// A true from fn ends the whole walk, not just the current branch, and is passed up as the result.
// The loop runs over the live list, so fn must not add or remove children.
bool Node::enumerateDescendants(const std::function<bool(Node*)>& fn) const {
    for (Node* child : children_) {
        if (fn(child) || child->enumerateDescendants(fn)) return true;
    }
    return false;
}

Node* Node::findDescendantByName(const std::string& name) const {
    // Depth first, each node before its children, as enumerateDescendants.
    for (Node* child : children_) {
        if (child->name_ == name) return child;
        if (Node* found = child->findDescendantByName(name)) return found;
    }
    return nullptr;
}

Node* Node::findDescendantByTag(int tag) const {
    Node* found = nullptr;
    enumerateDescendants([&](Node* node) {
        if (node->tag_ != tag) return false;
        found = node;
        return true;
    });
    return found;
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child may be freed by leaving the list: keep it until done.
    child->retain();
    // The exit calls come while the child is still linked, so its handlers can still find parent
    // and scene.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child's actions and schedules stay registered but paused by onExit, and
    // they go on when it enters a tree again.
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.eraseObject(child);
    treeChanged();
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithTag(int tag, bool cleanup) {
    // Gathered first, because removing a child changes the list being walked.
    Vector<Node*> doomed;
    for (Node* child : children_) {
        if (child->tag_ == tag) doomed.pushBack(child);
    }
    for (Node* child : doomed) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // onExit handlers may add or remove children; work on a copy.
    Vector<Node*> doomed(children_);
    for (Node* child : doomed) {
        // A handler may already have taken the child away, hence the parent check. Children that
        // handlers add during the loop are not in the copy and stay.
        if (child->parent_ == this) detachChild(child, cleanup);
    }
}

// Within the same parent this is just a new z-order, and a null parent does nothing. The new
// parent must not lie below this node: addChild would refuse it after the old parent had already
// let go.
void Node::moveToParent(Node* newParent, int localZOrder) {
    if (!newParent || newParent == parent_) {
        if (newParent) newParent->reorderChild(this, localZOrder);
        return;
    }
    // Between the two parents nobody else may hold the node, so this reference keeps it alive.
    // Removing it without cleanup lets its actions and schedules carry on afterwards.
    retain();
    removeFromParentAndCleanup(false);
    newParent->addChild(this, localZOrder);
    release();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : Vector<Node*>(children_)) {
        child->cleanup();
    }
}

void Node::setUserObject(Ref* object) {
    // Retained before the old one is released, so setting the same object again cannot free it in
    // between.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

// --- ordering ---------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    if (parent_) {
        // The parent has to move the node within its list; changing the number alone would break
        // the sorted order that drawingPlace needs.
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // A new arrival number puts the child on top of its equals even if z does not change: A, B, C
    // with the same z become B, C, A when A is reordered.
    child->orderOfArrival_ = nextArrival();
    // The others stay in order; the child, now the latest arrival, moves to
    // just after every sibling that draws before it, where a sort puts it.
    child->retain();
    children_.eraseObject(child);
    children_.insert(drawingPlace(children_, child), child);
    child->release();
    treeChanged();
}

void Node::sortChildren() {
    children_.stableSort(drawsBefore);
    treeChanged();
}

// --- geometry ---------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
}

void Node::getPosition(float* x, float* y) const {
    if (x) *x = position_.x;
    if (y) *y = position_.y;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) return false;
    }
    return true;
}

AffineTransform Node::getNodeToParentTransform() const {
    // parent <- translate(position) rotate scale translate(-anchor)
    const float radians = -rotation_ * 3.14159265358979f / 180.f;
    // The angle was negated above, so positive rotations turn clockwise where y points up: at 90
    // degrees the x axis goes to (0, -1).
    const float cosR = std::cos(radians);
    const float sinR = std::sin(radians);
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    // The position then places the node's own origin, not its anchor. With size 100 by 50, anchor
    // (0.5, 0.5) and position (10, 20), the origin becomes (60, 45); taking off the anchor (50,
    // 25) gives (10, 20) again. Rotation and scale still work about the anchor.
    if (ignoreAnchor_) origin += anchor;
    const float a = cosR * scaleX_;
    const float b = sinR * scaleX_;
    const float c = -sinR * scaleY_;
    const float d = cosR * scaleY_;
    return AffineTransform::make(a, b, c, d, origin.x - (a * anchor.x + c * anchor.y),
                                 origin.y - (b * anchor.x + d * anchor.y));
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* up = parent_; up; up = up->parent_) {
        // Each ancestor goes on the left, so a point passes through this node's transform first
        // and the root's last.
        t = up->getNodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().invert();
}

// Given in the parent's coordinates and made from this node's content size alone; children that
// reach beyond it are not counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2(), contentSize_));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor instead of the node's origin: with size 100 by 50 and a centred
    // anchor, (50, 25) becomes (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// --- colour -----------------------------------------------------------------

void Node::setOpacity(std::uint8_t opacity) {
    // The node's own value is kept apart from the shown one, so the shown value can be worked out
    // again whenever the parent changes.
    opacity_ = opacity;
    std::uint8_t parentOpacity = 255;
    if (parent_ && parent_->cascadeOpacity_) parentOpacity = parent_->displayedOpacity_;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // Whole-number arithmetic that rounds down: 128 under a parent showing 128 gives 64. The
    // product is formed as an int, so it does not overflow before the division.
    const auto shown = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    // The children already follow what this node shows: unchanged, they stay.
    if (shown == displayedOpacity_) return;
    displayedOpacity_ = shown;
    if (cascadeOpacity_) {
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    updateCascadeOpacity();
}

void Node::updateCascadeOpacity() {
    // Called on the children directly, because this node's own shown value has not changed and its
    // updateDisplayedOpacity would return early. With the cascade off, 255 sets the children back
    // to their own opacity.
    std::uint8_t mine = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(mine);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    Color3B parentColor = Color3B::white();
    if (parent_ && parent_->cascadeColor_) parentColor = parent_->displayedColor_;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled by the parent's: (200, 100, 255) under (128, 255, 0) shows as (100,
    // 100, 0).
    const Color3B shown(static_cast<std::uint8_t>(color_.r * parentColor.r / 255),
                        static_cast<std::uint8_t>(color_.g * parentColor.g / 255),
                        static_cast<std::uint8_t>(color_.b * parentColor.b / 255));
    // The children already follow what this node shows: unchanged, they stay.
    if (shown == displayedColor_) return;
    displayedColor_ = shown;
    if (cascadeColor_) {
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    updateCascadeColor();
}

void Node::updateCascadeColor() {
    Color3B mine = cascadeColor_ ? displayedColor_ : Color3B::white();
    for (Node* child : children_) child->updateDisplayedColor(mine);
}

// --- life cycle -------------------------------------------------------------

void Node::onEnter() {
    // Set before the loop, so that a child added by a handler is entered by insertChild; the
    // running_ check below then keeps it from entering twice.
    running_ = true;
    // Children entered by an onEnter are entered by addChild itself.
    for (Node* child : Vector<Node*>(children_)) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
    // Starts what was registered while the node was outside a running tree, as runAction and the
    // schedule calls add it paused.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    for (Node* child : Vector<Node*>(children_)) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    transitionFinished_ = false;
    for (Node* child : Vector<Node*>(children_)) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // Pauses this node before its children exit. Nothing is removed here; that is the work of
    // cleanup.
    pause();
    running_ = false;
    transitionFinished_ = false;
    for (Node* child : Vector<Node*>(children_)) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

Scene* Node::getScene() const {
    const Node* top = this;
    while (top->parent_) top = top->parent_;
    // Null when the topmost node is not a Scene, as in a tree that has not been attached to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

// --- schedules --------------------------------------------------------------

Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}

Scheduler::Callback Node::guarded(const Scheduler::Callback& cb) {
    // The callback may remove this node; keep it alive until it returns.
    Node* self = this;
    // The pointer is held without a reference between calls, so a schedule does not keep its node
    // alive; the destructor takes the schedules away instead. The callback itself is copied into
    // the lambda.
    return [self, cb](float dt) {
        self->retain();
        cb(dt);
        self->release();
    };
}

void Node::scheduleUpdateWithPriority(int priority) {
    getScheduler()->scheduleUpdate(guarded([this](float dt) { update(dt); }), this, priority,
                                   !running_);
}

void Node::scheduleUpdateWithPriority(int priority, std::function<double()> idle) {
    getScheduler()->scheduleUpdate(guarded([this](float dt) { update(dt); }), this, priority,
                                   !running_, std::move(idle));
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const Scheduler::Callback& cb, const std::string& key) {
    schedule(cb, 0.f, Scheduler::kRepeatForever, 0.f, key);
}

void Node::schedule(const Scheduler::Callback& cb, float interval, const std::string& key) {
    schedule(cb, interval, Scheduler::kRepeatForever, 0.f, key);
}

void Node::schedule(const Scheduler::Callback& cb, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // The other schedule forms end here, so each callback gets the same guard and starts paused
    // when the node is not running.
    getScheduler()->schedule(guarded(cb), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const Scheduler::Callback& cb, float delay, const std::string& key) {
    // A repeat of 0 means one run in all, after the delay.
    schedule(cb, 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    getScheduler()->unscheduleAllForTarget(this);
}

// Affects this node alone; onExit reaches the children by calling itself on each.
void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- actions ----------------------------------------------------------------

ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}

Action* Node::runAction(Action* action) {
    if (!action) {
        detail::coreLog("runAction: null action");
        return nullptr;
    }
    // The action may be added before the node is in a scene; it then waits, paused, until onEnter
    // resumes the node.
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // Only the action is passed, not this node, unlike in the calls by tag.
    getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

std::string Node::getDescription() const {
    char buf[160];
    // A long name is cut to fit the buffer, at most 159 characters in all, and the text still ends
    // properly.
    std::snprintf(buf, sizeof buf, "<Node | name = %s | tag = %d>", name_.c_str(), tag_);
    return buf;
}

}  // namespace engine
