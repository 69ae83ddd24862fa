#include <deque>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/ActionManager.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "tests/platform/engine/EngineFixture.h"

using namespace engine;

// A sequence waiting in a delay is passed over by the frames and takes their
// steps later at once. Each case runs it beside the same sequence inside a
// Speed of 1, which is stepped every frame, and wants the two to agree to
// the bit: elapsed time and virtual time at every call.
namespace {

struct Released {
    void operator()(Ref* ref) const { ref->release(); }
};

struct Track {
    // Held past its end, when the manager lets it go, to read its time.
    std::unique_ptr<Sequence, Released> held;
    Sequence* sequence = nullptr;
    std::vector<double> times;    // virtual time at each call
    std::vector<double> elapsed;  // the sequence's elapsed time then
};

class ActionWaitTest : public enginetest::EngineTest {
protected:
    Node* addNode() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    // Delay, call, delay, call; inside a Speed of 1 for the per-frame one.
    Track& run(Node* n, bool everyFrame) {
        tracks_.emplace_back();
        Track& track = tracks_.back();
        auto record = [&track] {
            track.times.push_back(director()->getVirtualTime());
            track.elapsed.push_back(track.sequence->getElapsed());
        };
        track.sequence = Sequence::create(DelayTime::create(0.7f), CallFunc::create(record),
                                          DelayTime::create(0.35f), CallFunc::create(record), nullptr);
        track.sequence->retain();
        track.held.reset(track.sequence);
        if (everyFrame) {
            n->runAction(Speed::create(track.sequence, 1.f));
        } else {
            n->runAction(track.sequence);
        }
        return track;
    }
    static void expectSame(const Track& waiting, const Track& stepped) {
        EXPECT_EQ(waiting.times, stepped.times);
        EXPECT_EQ(waiting.elapsed, stepped.elapsed);
        EXPECT_EQ(waiting.sequence->getElapsed(), stepped.sequence->getElapsed());
    }

    std::deque<Track> tracks_;
};

struct ClockCase {
    const char* name;
    double interval;
    bool fastForward;
};

TEST_F(ActionWaitTest, AWaitEndsOnTheFrameAndWithTheTimeFrameSteppingGives) {
    const ClockCase cases[] = {
        {"60 fps stepped", 1.0 / 60.0, false},
        {"60 fps fast-forward", 1.0 / 60.0, true},
        {"50 fps fast-forward", 1.0 / 50.0, true},
        {"odd interval fast-forward", 0.013, true},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        tracks_.clear();
        director()->setAnimationInterval(c.interval);
        const Track& waiting = run(addNode(), false);
        const Track& stepped = run(addNode(), true);
        if (c.fastForward) {
            director()->fastForward(2.f);
        } else {
            director()->advance(2.f);
        }
        ASSERT_EQ(waiting.times.size(), 2u);
        expectSame(waiting, stepped);
        EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
    }
}

// Alone, only the waiting sequence tells the fast-forward which frames it
// may skip.
TEST_F(ActionWaitTest, FastForwardOverAWaitCallsAtTheSteppedTimes) {
    const Track& stepped = run(addNode(), false);
    director()->advance(2.f);
    const std::vector<double> steppedTimes = stepped.times;
    tracks_.clear();
    director()->reset();
    scene = Scene::create();
    director()->runWithScene(scene);
    director()->advance(director()->getAnimationInterval());

    const Track& skipped = run(addNode(), false);
    const std::uint64_t before = director()->getTotalFrames();
    director()->fastForward(2.f);
    ASSERT_EQ(steppedTimes.size(), 2u);
    EXPECT_EQ(skipped.times, steppedTimes);
    EXPECT_LT(director()->getTotalFrames() - before, 20u);
}

struct InterruptCase {
    const char* name;
    bool pause;         // pause and later resume, or stop
    bool insideFrame;   // from another action's call, or between frames
};

// Stopped or paused while waiting, an action has had exactly the steps it
// would have had: inside a frame, those before the caller in the walk have
// had this frame's, those after it not.
TEST_F(ActionWaitTest, StopAndPauseWhileWaitingKeepTheStepsHadSoFar) {
    const InterruptCase cases[] = {
        {"stop between frames", false, false},
        {"stop inside a frame", false, true},
        {"pause between frames", true, false},
        {"pause inside a frame", true, true},
    };
    for (const InterruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        tracks_.clear();
        Node* nodes[4] = {addNode(), addNode(), addNode(), addNode()};
        Node* caller = addNode();
        auto interrupt = [&nodes, &c] {
            for (Node* n : nodes) {
                if (c.pause) {
                    n->pause();
                } else {
                    n->stopAllActions();
                }
            }
        };
        // Walk order: a waiting and a stepped pair, the caller, another pair.
        Track& early = run(nodes[0], false);
        Track& earlyStepped = run(nodes[1], true);
        if (c.insideFrame) {
            caller->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create(interrupt), nullptr));
        }
        Track& late = run(nodes[2], false);
        Track& lateStepped = run(nodes[3], true);

        director()->fastForward(0.3f);
        if (!c.insideFrame) interrupt();
        if (c.insideFrame) {
            EXPECT_GT(early.sequence->getElapsed(), late.sequence->getElapsed());
        }
        if (c.pause) {
            director()->fastForward(0.5f);
            for (Node* n : nodes) n->resume();
            director()->fastForward(2.f);
            ASSERT_EQ(early.times.size(), 2u);
            ASSERT_EQ(late.times.size(), 2u);
            EXPECT_GT(early.times[0], 1.2);
        } else {
            director()->fastForward(2.f);
            EXPECT_TRUE(early.times.empty());
            EXPECT_TRUE(late.times.empty());
        }
        expectSame(early, earlyStepped);
        expectSame(late, lateStepped);
        for (Node* n : nodes) n->removeFromParent();
        caller->removeFromParent();
    }
}

}  // namespace
