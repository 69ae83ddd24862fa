/*
 * Checks the scene tree: reference counts, child order, look-up, enter and exit calls, schedules,
 * coordinates, and the cascade of colour and opacity. The NodeTest cases take a running scene and
 * a way to advance frames from their fixture, since a node hears life-cycle calls and runs its
 * schedules only under that scene. Probe writes its life-cycle calls into a list owned by the
 * test, which makes their order comparable. Its objects are autoreleased, so a test that needs a
 * node past a pool drain or a removal retains it first.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Vector.h"
#include "tests/platform/engine/EngineFixture.h"

using engine::Node;
using engine::Vec2;

namespace {

// Records its life-cycle calls into a shared log.
class Probe : public Node {
public:
    // The new probe's only reference belongs to the pool: unless it is retained or added to a
    // parent, the next drain destroys it. The log must outlive the probe's last enter or exit,
    // because only its address is kept.
    static Probe* make(const std::string& name, std::vector<std::string>* log,
                       bool* destroyed = nullptr) {
        auto* p = new Probe();
        p->setName(name);
        p->log_ = log;
        p->destroyed_ = destroyed;
        p->autorelease();
        return p;
    }
    ~Probe() override {
        // Lets a test learn of the destruction without touching the freed object.
        if (destroyed_) *destroyed_ = true;
    }
    void onEnter() override {
        // The base class passes the call on to the children, so calling it first makes a child log
        // before its parent. The expected lists below depend on this order.
        Node::onEnter();
        log_->push_back("enter " + getName());
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        log_->push_back("finish " + getName());
    }
    void onExit() override {
        Node::onExit();
        log_->push_back("exit " + getName());
    }

protected:
    // Protected rather than private, since a subclass not built by make has to set it itself.
    std::vector<std::string>* log_ = nullptr;
    // May be null, for tests that do not watch the destruction.
    bool* destroyed_ = nullptr;
};

using NodeTest = enginetest::EngineTest;

// Gives the names in the order the parent keeps its children, which is what the ordering tests
// compare.
std::vector<std::string> childNames(const Node* parent) {
    std::vector<std::string> names;
    for (Node* child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

TEST(RefTest, AutoreleasedObjectLivesUntilPoolDrainUnlessRetained) {
    bool gone = false;
    std::vector<std::string> log;
    Probe* kept = Probe::make("kept", &log);
    Probe::make("temp", &log, &gone);
    kept->retain();
    // One reference from the pool and one from retain.
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_TRUE(gone);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    // The last reference: the pool has already given up its own.
    kept->release();
}

TEST(VectorTest, RetainsEachEntryAndReleasesOnEraseAndDestruction) {
    std::vector<std::string> log;
    bool gone = false;
    Node* n = Probe::make("n", &log, &gone);
    {
        engine::Vector<Node*> list;
        list.pushBack(n);
        list.pushBack(n);
        // One reference from the pool and one for each entry, as the same node may stand in a list
        // twice.
        EXPECT_EQ(n->getReferenceCount(), 3u);
        engine::Vector<Node*> copy(list);
        // The copy retains its two entries as well: 3 + 2 = 5.
        EXPECT_EQ(n->getReferenceCount(), 5u);
        // Removes one of the two equal entries, not both.
        copy.eraseObject(n);
        EXPECT_EQ(n->getReferenceCount(), 4u);
        EXPECT_EQ(list.getIndex(n), 0);
    }
    // Leaving the block released the one entry left in copy and the two in list: 4 - 3 = 1, the
    // pool's own.
    EXPECT_EQ(n->getReferenceCount(), 1u);
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_TRUE(gone);
}

TEST_F(NodeTest, ChildrenOrderedByZThenArrival) {
    Node* parent = Node::create();
    const struct { const char* name; int z; } adds[] = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 2},
                                                       {"e", -1}};
    for (const auto& add : adds) parent->addChild(Node::create(), add.z, add.name);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "e", "a", "c", "d"}));
    parent->getChildByName("a")->setLocalZOrder(0);  // moves behind equal z peers
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "e", "c", "a", "d"}));
}

// A new z moves the child alone, to where sorting all by z, then arrival,
// would put it: after its equals, the latest to arrive.
TEST_F(NodeTest, ReorderingPutsTheChildWhereASortWould) {
    Node* parent = Node::create();
    for (const char* name : {"b", "e", "a", "c", "d"}) {
        // Finding the letter in "be" gives b and e a z of -1 and the others 0. Here d starts at 0
        // and is raised to 2 afterwards.
        parent->addChild(Node::create(), std::string("be").find(name[0]) != std::string::npos ? -1 : 0, name);
    }
    parent->getChildByName("d")->setLocalZOrder(2);
    ASSERT_EQ(childNames(parent), (std::vector<std::string>{"b", "e", "a", "c", "d"}));
    // The moves run one after another on the same parent, so each order starts from the row above
    // it. Inserting or reordering a row changes what all later rows must expect.
    const struct {
        const char* name;
        int z;
        std::vector<std::string> order;
    } moves[] = {
        {"d", -5, {"d", "b", "e", "a", "c"}},  // to the front
        {"b", 9, {"d", "e", "a", "c", "b"}},   // to the back
        {"a", -1, {"d", "e", "a", "c", "b"}},  // after an equal, in its place already
        {"e", -1, {"d", "a", "e", "c", "b"}},  // after the equal that came later
        {"c", -5, {"d", "c", "a", "e", "b"}},  // after the one it now equals
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        Node* child = parent->getChildByName(move.name);
        // Moving a child inside the list must neither lose a reference nor leave an extra one
        // behind.
        const unsigned references = child->getReferenceCount();
        parent->reorderChild(child, move.z);
        EXPECT_EQ(childNames(parent), move.order);
        EXPECT_EQ(child->getLocalZOrder(), move.z);
        EXPECT_EQ(child->getReferenceCount(), references);
    }
}

TEST_F(NodeTest, LookupByNameAndTag) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid, 0, "mid");
    mid->addChild(leaf, 0, "leaf");
    leaf->setTag(7);
    EXPECT_EQ(root->getChildByName("mid"), mid);
    EXPECT_EQ(root->getChildByName("leaf"), nullptr);  // direct children only
    EXPECT_EQ(root->findDescendantByName("leaf"), leaf);
    EXPECT_EQ(root->findDescendantByTag(7), leaf);
    EXPECT_EQ(root->findDescendantByName("nothing"), nullptr);

    // Of two nodes of one name, the first met depth first, each node before
    // its children: the deep one under the earlier sibling, and a node
    // before its own namesake child.
    Node* later = Node::create();
    // A z of 1 puts this node behind mid, so the search goes through mid and all below it first.
    root->addChild(later, 1, "later");
    Node* shallow = Node::create();
    later->addChild(shallow, 0, "leaf");
    Node* under = Node::create();
    leaf->addChild(under, 0, "leaf");
    EXPECT_EQ(root->findDescendantByName("leaf"), leaf);
    // The search starts below the node it is called on, so leaf finds its child and not itself.
    EXPECT_EQ(leaf->findDescendantByName("leaf"), under);
    EXPECT_EQ(later->findDescendantByName("leaf"), shallow);
}

TEST_F(NodeTest, RemoveAllChildrenWithTagKeepsOthers) {
    Node* root = Node::create();
    // With a number as third argument the child gets a tag: 0, 1, 0, 1, 0. Removing tag 1 takes
    // two nodes and leaves three.
    for (int i = 0; i < 5; ++i) root->addChild(Node::create(), 0, i % 2);
    root->removeAllChildrenWithTag(1);
    ASSERT_EQ(root->getChildrenCount(), 3u);
    for (Node* child : root->getChildren()) EXPECT_EQ(child->getTag(), 0);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    std::vector<std::string> log;
    Probe* parent = Probe::make("parent", &log);
    parent->addChild(Probe::make("child", &log));
    EXPECT_TRUE(log.empty());  // not on stage yet
    scene->addChild(parent);
    // The finish calls come only after the whole subtree has entered.
    EXPECT_EQ(log, (std::vector<std::string>{"enter child", "enter parent", "finish child",
                                             "finish parent"}));
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit child", "exit parent"}));
}

TEST_F(NodeTest, ChildAddedDuringEnterHearsFinishedOnce) {
    std::vector<std::string> log;
    // Adds a child in the middle of its own entry. The child enters at once, and the finish pass
    // that follows for the whole subtree must reach it exactly once.
    struct Builder : Probe {
        explicit Builder(std::vector<std::string>* sink) { log_ = sink; }
        void onEnter() override {
            // The base call comes first, so the builder's own entry is done when the child
            // arrives.
            Probe::onEnter();
            addChild(Probe::make("late", log_));
        }
    };
    // Builder has no make of its own, so the name and the autorelease are set by hand.
    auto* b = new Builder(&log);
    b->setName("builder");
    b->autorelease();
    scene->addChild(b);
    EXPECT_EQ(std::count(log.begin(), log.end(), "finish late"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter late"), 1);
    b->removeFromParent();  // while the log still exists
}

TEST_F(NodeTest, RemovingANodeStopsItsSchedules) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 0.1f, "tick");
    frames(6);
    EXPECT_EQ(calls, 1);
    // Removal gives up the scene's reference, and without this one the node might be gone before
    // it is asked about its schedule.
    n->retain();
    n->removeFromParent();
    EXPECT_FALSE(n->isScheduled("tick"));
    // Six frames were enough for a call before, so twelve more would show a schedule that had
    // lived on.
    frames(12);
    EXPECT_EQ(calls, 1);
    n->release();
}

TEST_F(NodeTest, SchedulesOfANodeOffStageWaitUntilItEnters) {
    Node* n = Node::create();
    // The node has no parent while the frames run, so this reference keeps it alive.
    n->retain();
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 0.1f, "tick");
    frames(30);
    EXPECT_EQ(calls, 0);
    scene->addChild(n);
    frames(6);
    // The time spent off stage is not made up: 30 frames would have been worth several calls, yet
    // only one comes.
    EXPECT_EQ(calls, 1);
    n->release();
}

TEST_F(NodeTest, MoveToParentKeepsNodeAliveAndScheduled) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    Node* n = Node::create();
    a->addChild(n);
    int calls = 0;
    // An interval of 0 fires on every frame, so one frame before the move and one after it make
    // two calls.
    n->schedule([&](float) { ++calls; }, 0.f, "tick");
    frames(1);
    // The old parent may hold the last reference here, so the move must not let the count reach
    // zero between the two parents.
    n->moveToParent(b, 3);
    frames(1);
    EXPECT_EQ(n->getParent(), b);
    EXPECT_EQ(n->getLocalZOrder(), 3);
    EXPECT_TRUE(n->isRunning());
    EXPECT_EQ(calls, 2);
}

TEST_F(NodeTest, NodeRemovedInsideItsOwnScheduleIsFreedSafely) {
    std::vector<std::string> log;
    bool gone = false;
    Probe* p = Probe::make("p", &log, &gone);
    scene->addChild(p);
    // The callback takes the probe off the scene while its own schedule is running. The object has
    // to last until the callback returns, as the lambda and the scheduler are still at work on it.
    p->scheduleOnce([p](float) { p->removeFromParent(); }, 0.1f, "suicide");
    director()->advance(0.5f);
    // The probe is freed within that one advance and does not linger until a later one.
    EXPECT_TRUE(gone);
}

TEST_F(NodeTest, WorldAndNodeSpaceRoundTrip) {
    Node* parent = Node::create();
    // The parent maps a point p to (100, 50) + 2 * p, so its (10, 10) becomes (120, 70).
    parent->setPosition(100.f, 50.f);
    parent->setScale(2.f);
    scene->addChild(parent);
    Node* child = Node::create();
    child->setContentSize(engine::Size(10.f, 20.f));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10.f, 10.f);
    child->setRotation(90.f);  // clockwise
    parent->addChild(child);
    // The child's centre is at its parent's (10, 10), i.e. the world's (120, 70).
    Vec2 centre = child->convertToWorldSpace(Vec2(5.f, 10.f));
    EXPECT_NEAR(centre.x, 120.f, 1e-3);
    EXPECT_NEAR(centre.y, 70.f, 1e-3);
    // Clockwise: the child's +y (up) points to the world's +x.
    Vec2 top = child->convertToWorldSpace(Vec2(5.f, 20.f));
    // The top is 10 above the centre. Turned clockwise it lies 10 to the right, which the parent's
    // scale doubles: 120 + 20 = 140.
    EXPECT_NEAR(top.x, 140.f, 1e-3);
    EXPECT_NEAR(top.y, 70.f, 1e-3);
    Vec2 back = child->convertToNodeSpace(top);
    EXPECT_NEAR(back.x, 5.f, 1e-3);
    EXPECT_NEAR(back.y, 20.f, 1e-3);
    // The box is in the parent's space, so the parent's scale of 2 does not enter into it.
    engine::Rect box = child->getBoundingBox();  // rotated: 20 wide, 10 high
    EXPECT_NEAR(box.size.width, 20.f, 1e-3);
    EXPECT_NEAR(box.size.height, 10.f, 1e-3);
    EXPECT_NEAR(box.getMidX(), 10.f, 1e-3);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    // The parent does not pass its opacity on yet, so the child shows its own.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 = 64.25 gives 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeColorEnabled(true);
    parent->setColor(engine::Color3B(255, 0, 128));
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(255, 0, 128));
    // The cascade changes only what is displayed; the child's own colour stays as it was set.
    EXPECT_EQ(child->getColor(), engine::Color3B::white());
}

// Three cascading levels; each step changes one thing, and the bottom
// node must show what its whole line of parents makes of it, also when the
// change leaves the middle node showing what it showed before.
TEST_F(NodeTest, ACascadeReachesTheBottomWhateverTheMiddleShows) {
    Node* top = Node::create();
    Node* middle = Node::create();
    Node* bottom = Node::create();
    top->addChild(middle);
    middle->addChild(bottom);
    for (Node* n : {top, middle}) {
        n->setCascadeOpacityEnabled(true);
        n->setCascadeColorEnabled(true);
    }
    // The steps build on each other, and opacity and color are what bottom must show after each
    // one.
    const struct {
        const char* step;
        std::function<void()> change;
        int opacity;
        engine::Color3B color;
    } steps[] = {
        {"top fades", [&] { top->setOpacity(128); }, 128, engine::Color3B::white()},
        {"the same again", [&] { top->setOpacity(128); }, 128, engine::Color3B::white()},
        {"middle stops passing on", [&] {
             // Nothing comes through middle now, so bottom shows its own 255 and white.
             middle->setCascadeOpacityEnabled(false);
             middle->setCascadeColorEnabled(false);
         }, 255, engine::Color3B::white()},
        {"top changes unseen below", [&] {
             // Bottom must not move here, but middle has to take the new values in, because the
             // next step passes them on.
             top->setOpacity(64);
             top->setColor(engine::Color3B(0, 255, 255));
         }, 255, engine::Color3B::white()},
        {"middle passes on again", [&] {
             middle->setCascadeOpacityEnabled(true);
             middle->setCascadeColorEnabled(true);
         }, 64, engine::Color3B(0, 255, 255)},
        {"middle set as it is", [&] {
             // Setting the values middle already has must not wipe out what it receives from top.
             middle->setOpacity(255);
             middle->setColor(engine::Color3B::white());
         }, 64, engine::Color3B(0, 255, 255)},
        {"bottom tints itself", [&] { bottom->setColor(engine::Color3B(255, 0, 255)); }, 64, engine::Color3B(0, 0, 255)},
        {"moved out and back", [&] {
             // Removal gives up the parent's reference, so bottom is held until the new parent has
             // it. Directly under top it shows the same as before, since middle was at 255 and
             // white.
             bottom->retain();
             bottom->removeFromParent();
             top->addChild(bottom);
             bottom->release();
         }, 64, engine::Color3B(0, 0, 255)},
        {"back under the middle", [&] {
             bottom->retain();
             bottom->removeFromParent();
             // Changed while bottom is detached, so bottom can pick it up only when it is added
             // again: 64 * 128 / 255 = 32.1 gives 32.
             middle->setOpacity(128);
             middle->addChild(bottom);
             bottom->release();
         }, 32, engine::Color3B(0, 0, 255)},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.change();
        EXPECT_EQ(bottom->getDisplayedOpacity(), s.opacity);
        // Colours multiply channel by channel: (255, 0, 255) under (0, 255, 255) leaves (0, 0,
        // 255).
        EXPECT_EQ(bottom->getDisplayedColor(), s.color);
    }
}

TEST_F(NodeTest, AddingANodeUnderItsOwnDescendantIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    // Already the parent of b, a would become its child as well. Such a loop would cut both off
    // from any scene and give a walk down the tree no end, so the call must leave both nodes as
    // they were.
    b->addChild(a);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

}  // namespace
