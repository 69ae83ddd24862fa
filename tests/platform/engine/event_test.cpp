/*
 * Checks who hears an event, in which order and until when. The fixture's helpers build nodes
 * under the running scene and register listeners that write a label into a shared log; a test then
 * dispatches or injects an event and compares the log with the exact sequence expected. Custom
 * events cover ordering, removal, pausing and stopping, while injected touches cover claiming and
 * swallowing. The log is checked directly after the call, so delivery has to happen inside it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Director.h"
#include "platform/engine/EventCustom.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerCustom.h"
#include "platform/engine/EventListenerKeyboard.h"
#include "platform/engine/EventListenerTouchAllAtOnce.h"
#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"
#include "tests/platform/engine/EngineFixture.h"

using namespace engine;

namespace {

// Listener callbacks write to log through this, so they may run only while the fixture exists. A
// test that dispatches twice clears the log in between if it wants to see the second round alone.
class EventTest : public enginetest::EngineTest {
protected:
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // The returned pointer is not retained: it is good for as long as the parent, or somebody
    // else, holds the node.
    Node* addNode(Node* parent, const std::string& name, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z, name);
        return n;
    }
    void listenCustom(Node* node, const std::string& label, const std::string& event = "ping") {
        // The label is captured by value, since the callback runs after this helper has returned.
        // The same goes for the other helpers.
        auto* l = EventListenerCustom::create(event, [this, label](EventCustom*) { log.push_back(label); });
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    }
    void listenFixed(int priority, const std::string& label, const std::string& event = "ping") {
        auto* l = EventListenerCustom::create(event, [this, label](EventCustom*) { log.push_back(label); });
        dispatcher()->addEventListenerWithFixedPriority(l, priority);
    }
    // A one-by-one listener on node that claims touches when `claims`.
    EventListenerTouchOneByOne* listenTouch(Node* node, const std::string& label, bool claims,
                                            bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // The value returned here decides whether the listener gets the rest of this touch. Touch
        // ids go into the log so that fingers can be told apart.
        l->onTouchBegan = [this, label, claims](Touch* t, Event*) {
            log.push_back(label + " began " + std::to_string(t->getId()));
            return claims;
        };
        l->onTouchMoved = [this, label](Touch* t, Event*) {
            log.push_back(label + " moved " + std::to_string(t->getId()));
        };
        l->onTouchEnded = [this, label](Touch* t, Event*) {
            log.push_back(label + " ended " + std::to_string(t->getId()));
        };
        l->onTouchCancelled = [this, label](Touch* t, Event*) {
            log.push_back(label + " cancelled " + std::to_string(t->getId()));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    std::vector<std::string> log;
};

TEST_F(EventTest, CustomEventOrderFixedNegativeThenFrontMostNodeThenFixedPositive) {
    Node* back = addNode(scene, "back", 0);
    Node* front = addNode(scene, "front", 1);
    Node* child = addNode(back, "child", 0);  // drawn after its parent, before "front"
    Node* raised = addNode(back, "raised", -5);
    raised->setGlobalZOrder(10.f);  // in front of everything despite its place
    // Listeners are registered in a mixed order, so the expected log can come only from sorting.
    // Fixed priorities run in ascending order, negative ones before the nodes and positive ones
    // after. Nodes run in reverse drawing order: "raised" with global order 10, then "front", then
    // "child", which is drawn over its parent "back".
    listenFixed(5, "fixed+5");
    listenCustom(back, "back");
    listenFixed(-3, "fixed-3");
    listenCustom(front, "front");
    listenCustom(child, "child");
    listenCustom(raised, "raised");
    listenFixed(1, "fixed+1");
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"fixed-3", "raised", "front", "child", "back",
                                             "fixed+1", "fixed+5"}));
}

TEST_F(EventTest, CustomEventCarriesUserDataAndOnlyReachesItsName) {
    int payload = 42;
    int seen = 0;
    // The event carries only a pointer to payload. That works because the listener reads it during
    // the dispatch call, while the local variable is still there.
    dispatcher()->addCustomEventListener("data", [&](EventCustom* e) {
        seen = *static_cast<int*>(e->getUserData());
    });
    listenFixed(1, "other", "other");
    dispatcher()->dispatchCustomEvent("data", &payload);
    EXPECT_EQ(seen, 42);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, SceneGraphListenersOnlyHearWhileTheirNodeIsInTheRunningScene) {
    Scene* other = Scene::create();  // never run
    // Neither this scene nor the parentless node below is held by anything else, so each is
    // retained for the test and released at the end.
    other->retain();
    Node* elsewhere = addNode(other, "elsewhere");
    listenCustom(elsewhere, "elsewhere");
    Node* offstage = Node::create();
    offstage->retain();
    listenCustom(offstage, "offstage");
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_TRUE(log.empty());
    // The listener was registered while the node had no parent. Joining the running scene is
    // enough to make it heard, with no second registration.
    scene->addChild(offstage);
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(log, std::vector<std::string>{"offstage"});
    offstage->release();
    other->release();
}

TEST_F(EventTest, ListenersGoWithTheirNodeAndByName) {
    Node* n = addNode(scene, "n");
    listenCustom(n, "node");
    listenFixed(1, "fixed");
    // Removing the node takes its listener along, and n must not be used after this. The
    // fixed-priority listener belongs to no node and stays until it is removed by name.
    n->removeFromParent();
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(log, std::vector<std::string>{"fixed"});
    dispatcher()->removeCustomEventListeners("ping");
    EXPECT_FALSE(dispatcher()->hasEventListener("ping"));
    log.clear();
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, RemovalAndAdditionDuringDispatch) {
    // Declared ahead of the first listener because its callback refers to this variable, which is
    // filled in before anything is dispatched.
    EventListenerCustom* second = nullptr;
    dispatcher()->addEventListenerWithFixedPriority(
        EventListenerCustom::create("ping", [&](EventCustom*) {
            log.push_back("first");
            dispatcher()->removeEventListener(second);
            listenFixed(3, "added");
        }),
        1);
    second = EventListenerCustom::create("ping", [&](EventCustom*) { log.push_back("second"); });
    dispatcher()->addEventListenerWithFixedPriority(second, 2);
    // The first listener acts on the list while it is being walked: "second" is dropped before its
    // turn, and "added", though its priority 3 is still to come, waits for the next dispatch.
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    log.clear();
    dispatcher()->dispatchCustomEvent("ping");
    // "added" appears once although the first listener registers another one during this round:
    // that one too would be heard only from the following dispatch on.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventTest, ListenerWhoseNodeIsRemovedInDispatchGetsNothingMore) {
    Node* front = addNode(scene, "front", 1);
    Node* back = addNode(scene, "back", 0);
    // "front" has the higher z and is called first, so the node behind it is already gone when its
    // turn would come. The dispatcher may not call a listener it had lined up earlier.
    auto* l = EventListenerCustom::create("ping", [&](EventCustom*) {
        log.push_back("front");
        back->removeFromParent();  // frees it and its listener
    });
    dispatcher()->addEventListenerWithSceneGraphPriority(l, front);
    listenCustom(back, "back");
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(log, std::vector<std::string>{"front"});
}

TEST_F(EventTest, StopPropagationEndsDelivery) {
    // Priority -1 puts the stopper before the listener at 1, so stopping has to reach beyond the
    // negative priorities into the positive ones.
    dispatcher()->addEventListenerWithFixedPriority(
        EventListenerCustom::create("ping", [&](EventCustom* e) {
            log.push_back("stopper");
            e->stopPropagation();
        }),
        -1);
    listenFixed(1, "later");
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(log, std::vector<std::string>{"stopper"});
}

TEST_F(EventTest, SwallowingListenerKeepsTheTouchFromThoseBehind) {
    Node* back = addNode(scene, "back", 0);
    Node* front = addNode(scene, "front", 1);
    listenTouch(back, "back", true, false);
    listenTouch(front, "front", true, true);
    // The front listener both claims and swallows the touch, so "back" never sees its beginning
    // and therefore gets no move or end either. Once the touch has ended, the dispatcher must have
    // forgotten it, which the count of 0 checks.
    dispatcher()->injectTouchBegan(1, Vec2(10.f, 10.f));
    dispatcher()->injectTouchMoved(1, Vec2(12.f, 10.f));
    dispatcher()->injectTouchEnded(1, Vec2(12.f, 10.f));
    EXPECT_EQ(log, (std::vector<std::string>{"front began 1", "front moved 1", "front ended 1"}));
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(EventTest, OnlyClaimingListenersGetMovesAndEnds) {
    Node* back = addNode(scene, "back", 0);
    Node* front = addNode(scene, "front", 1);
    listenTouch(back, "back", true, false);
    listenTouch(front, "front", false, true);  // declines: swallowing does not apply
    dispatcher()->injectTouchBegan(3, Vec2());
    // "front" was asked first and said no, so only "back" is told of the cancellation.
    dispatcher()->injectTouchCancelled(3, Vec2());
    EXPECT_EQ(log, (std::vector<std::string>{"front began 3", "back began 3", "back cancelled 3"}));
}

TEST_F(EventTest, AllAtOnceListenerGetsTheTouchesNobodySwallowed) {
    Node* front = addNode(scene, "front", 1);
    auto* swallower = listenTouch(front, "front", false, true);
    // The callback is replaced after registration, so the dispatcher has to use what the listener
    // holds at the time of the touch. The swallow flag set by the helper stays on and takes effect
    // for finger 1 only.
    swallower->onTouchBegan = [this](Touch* t, Event*) {
        log.push_back("front began " + std::to_string(t->getId()));
        return t->getId() == 1;  // takes finger 1 only
    };
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event*) {
        for (Touch* t : touches) {
            log.push_back("all " + std::to_string(t->getId()) + " at " +
                          std::to_string(static_cast<int>(t->getLocation().x)));
        }
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(all, scene);
    // Both fingers arrive in one call. The one-by-one listener is asked about each of them before
    // the all-at-once listener gets a single list with what is left: finger 2, at x = 7.
    dispatcher()->injectTouches(EventDispatcher::TouchPhase::Began,
                                {{1, Vec2(5.f, 0.f)}, {2, Vec2(7.f, 0.f)}});
    EXPECT_EQ(log, (std::vector<std::string>{"front began 1", "front began 2", "all 2 at 7"}));
}

TEST_F(EventTest, TouchListenerRemovedMidTouchGetsNoEnd) {
    Node* n = addNode(scene, "n");
    auto* l = listenTouch(n, "n", true, true);
    dispatcher()->injectTouchBegan(1, Vec2());
    // The touch is claimed and still down at this point. Removing the listener drops it silently:
    // neither an end nor a cancellation is logged.
    dispatcher()->removeEventListener(l);
    dispatcher()->injectTouchEnded(1, Vec2());
    EXPECT_EQ(log, std::vector<std::string>{"n began 1"});
}

TEST_F(EventTest, BackKeyReachesKeyboardListenersAsReleased) {
    Node* n = addNode(scene, "n");
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, Event*) {
        log.push_back("released " + std::to_string(static_cast<int>(key)));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, n);
    // The key is logged as the number behind its KeyCode, so the test also fixes the value 6 for
    // the back key.
    dispatcher()->injectBackKey();
    EXPECT_EQ(log, std::vector<std::string>{"released 6"});
}

TEST_F(EventTest, PausedNodeHearsNothingUntilResumed) {
    Node* n = addNode(scene, "n");
    listenCustom(n, "n");
    // Pausing keeps the listener registered but silent. The event sent meanwhile is lost rather
    // than saved up: after resuming, only the second one is logged.
    n->pause();
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_TRUE(log.empty());
    n->resume();
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(log, std::vector<std::string>{"n"});
}

}  // namespace
