/*
 * Runs actions on nodes in a live scene and checks when their callbacks fire, where the nodes end
 * up and who still owns what. Time is virtual and moves only when a test advances the director, so
 * results can be stated as exact frame numbers. ActionTest supplies the node and the frame-stamped
 * log entries, and a parameterised suite built on it checks end states. One test plays the same
 * scene twice, frame by frame and fast-forwarded, and compares the logs; the last one follows
 * actions that rest and wake in the middle of a frame.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/ActionManager.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "tests/platform/engine/EngineFixture.h"

using namespace engine;

namespace {

// Adds a node on the running scene to the engine fixture. The scene owns the node, so a test that
// needs it after its removal must retain it.
class ActionTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::create();
        scene->addChild(node);
        // Read after the base setup, which has already advanced one frame, so that frame is not
        // counted.
        start_ = director()->getVirtualTime();
    }
    // Virtual time since the test began, in frames at 60 fps.
    int now() const {
        // Adding 0.5 before the cast rounds to the nearest frame, so a sum that falls just short
        // of 30 still gives 30.
        return static_cast<int>((director()->getVirtualTime() - start_) * 60.0 + 0.5);
    }
    // The frame is read when the call fires, not when it is created: "a" fired after half a second
    // logs a@30. The log is held by reference and must outlive the action, while the text is
    // copied.
    CallFunc* mark(std::vector<std::string>& log, const std::string& what) {
        return CallFunc::create([this, &log, what] { log.push_back(what + "@" + std::to_string(now())); });
    }

    Node* node = nullptr;
    double start_ = 0.0;
};

TEST_F(ActionTest, MoveToIsHalfwayAtHalfTimeAndDoneAtItsEnd) {
    node->setPosition(0.f, 0.f);
    node->runAction(MoveTo::create(0.5f, Vec2(100.f, 50.f)));
    director()->advance(0.25f);
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 25.f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    director()->advance(0.25f);
    // Exact equality, unlike the tolerance at the halfway point: a finished move lands on its
    // target without rounding error.
    EXPECT_EQ(node->getPosition(), Vec2(100.f, 50.f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceFiresEachCallOnceAtItsTime) {
    std::vector<std::string> log;
    // The delays add up to 0.5, 0.75 and 1.75 seconds, which are frames 30, 45 and 105. A call
    // takes no time, so b and c share a frame. The first call fires on frame 1, the first one
    // stepped, and does not push the later ones back.
    node->runAction(Sequence::create(mark(log, "start"), DelayTime::create(0.5f), mark(log, "a"),
                                     DelayTime::create(0.25f), mark(log, "b"), mark(log, "c"),
                                     DelayTime::create(1.f), mark(log, "d"), nullptr));
    director()->advance(3.f);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "a@30", "b@45", "c@45", "d@105"}));
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestPart) {
    std::vector<std::string> log;
    // The move takes 0.5 seconds and the inner sequence 1 second, so the spawn ends at frame 60
    // and the call behind it fires in that same frame.
    node->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.5f, Vec2(10.f, 0.f)),
                      Sequence::create(DelayTime::create(1.f), mark(log, "inner"), nullptr),
                      nullptr),
        mark(log, "after"), nullptr));
    director()->advance(0.5f);
    EXPECT_EQ(node->getPositionX(), 10.f);
    director()->advance(1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"inner@60", "after@60"}));
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenTimes) {
    std::vector<std::string> log;
    node->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.25f), mark(log, "tick"), nullptr), 3));
    // Two seconds would hold eight ticks of 15 frames, so a fourth one would show if the repeat
    // ran on.
    director()->advance(2.f);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@15", "tick@30", "tick@45"}));
}

TEST_F(ActionTest, RepeatForeverKeepsItsPhaseAcrossCycles) {
    std::vector<std::string> log;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.2f), mark(log, "tick"), nullptr)));
    // Each cycle is 12 frames, so 60 frames hold exactly five ticks. If time were lost between
    // cycles, the later ticks would drift and the fifth would miss the end.
    director()->advance(1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@12", "tick@24", "tick@36", "tick@48",
                                             "tick@60"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatAndRepeatForeverStartEachCycleAtItsBoundary) {
    // Here the call comes first in the cycle. Cycles begin at 0, 0.2 and 0.4 seconds: the first
    // call waits for frame 1, and the next ones fire on frames 12 and 24, the very frames in which
    // the cycle before them ends. The endless version would tick next on frame 36, after the 30
    // frames run here.
    std::vector<std::string> finite, forever;
    node->runAction(Repeat::create(
        Sequence::create(mark(finite, "tick"), DelayTime::create(0.2f), nullptr), 3));
    node->runAction(RepeatForever::create(
        Sequence::create(mark(forever, "tick"), DelayTime::create(0.2f), nullptr)));
    director()->advance(0.5f);
    EXPECT_EQ(finite, (std::vector<std::string>{"tick@1", "tick@12", "tick@24"}));
    EXPECT_EQ(forever, finite);
}

TEST_F(ActionTest, StopByTagStopsOnlyThatAction) {
    Action* move = node->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    move->setTag(1);
    Action* spin = node->runAction(RotateBy::create(1.f, 90.f));
    spin->setTag(2);
    director()->advance(0.5f);
    EXPECT_EQ(node->getActionByTag(1), move);
    // Stopped halfway, the move leaves the node at 30 of 60 and does not undo what it did, while
    // the rotation goes on to its full 90 degrees.
    node->stopActionByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    director()->advance(0.5f);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3);
    EXPECT_NEAR(node->getRotation(), 90.f, 1e-3);
}

TEST_F(ActionTest, OneActionObjectRunsOnOneNodeAtATimeAndCanRunAgainAfter) {
    Node* other = Node::create();
    scene->addChild(other);
    auto* move = MoveBy::create(0.5f, Vec2(10.f, 0.f));
    // Without this reference the action could be freed once its first run ends.
    move->retain();  // kept for a second run
    node->runAction(move);
    other->runAction(move);  // refused: it would tear the first run apart
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    director()->advance(0.5f);
    other->runAction(move);  // finished: free to run again
    director()->advance(0.5f);
    EXPECT_EQ(node->getPositionX(), 10.f);
    EXPECT_EQ(other->getPositionX(), 10.f);
    move->release();
}

TEST_F(ActionTest, StopAllActionsByTagAndStopAll) {
    // The tags are 7, 9 and 7, so stopping by tag 7 must take two actions and leave one.
    for (int i = 0; i < 3; ++i) node->runAction(DelayTime::create(1.f))->setTag(i == 1 ? 9 : 7);
    node->stopAllActionsByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The running counts (per node and over all nodes) are kept as actions come
// and go, also when they go from inside a frame; the fast-forward decides
// how to skip frames by them.
TEST_F(ActionTest, RunningCountsFollowEveryWayAnActionEnds) {
    ActionManager* manager = director()->getActionManager();
    ASSERT_EQ(manager->getNumberOfRunningActions(), 0u);
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(MoveBy::create(0.1f, Vec2(10, 0)));  // ends by itself
    node->runAction(DelayTime::create(5.f))->setTag(3);
    other->runAction(DelayTime::create(5.f));
    other->runAction(DelayTime::create(5.f));
    // Stopped from inside a frame: a tagged action of another node, then a
    // whole node taken off the stage.
    node->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([this, other] {
        // Both stops happen while the manager is stepping actions. The sequence running this
        // callback ends in the same frame, so the node loses two actions at once.
        node->stopActionByTag(3);
        other->removeFromParent();
    }), nullptr));
    // Three on the first node (the move, the tagged delay and the sequence) and two on the other.
    EXPECT_EQ(manager->getNumberOfRunningActions(), 5u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 2u);

    // At 0.15 seconds only the move of 0.1 seconds has ended, so each count drops by one.
    director()->advance(0.15f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 4u);
    // At 0.25 seconds the callback due at 0.2 has run, and every way of ending has been counted:
    // finishing, stopping by tag and leaving the stage.
    director()->advance(0.1f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);

    node->runAction(DelayTime::create(1.f));
    node->stopAllActions();
    // A second stop finds nothing to stop and must not count down again; a total that was off by
    // one would show in the next check.
    node->stopAllActions();
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
    node->runAction(DelayTime::create(1.f));
    EXPECT_EQ(manager->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RemovingANodeMidActionStopsItAndFreesTheNode) {
    std::vector<std::string> log;
    // Reports its own destruction through a flag that lives in the test, because the node can't be
    // asked once it is gone.
    struct Watched : Node {
        bool* gone = nullptr;
        ~Watched() override { *gone = true; }
    };
    bool gone = false;
    auto* w = new Watched();
    w->gone = &gone;
    // Gives up the creating reference, so the scene becomes the only lasting owner.
    w->autorelease();
    scene->addChild(w);
    w->runAction(Sequence::create(DelayTime::create(0.5f), mark(log, "late"), nullptr));
    director()->advance(0.25f);
    w->removeFromParent();
    // Runs past the time the callback was due, so a sequence that had survived the removal would
    // have logged.
    director()->advance(1.f);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(log.empty());
}

// Counts stop() calls and reads its target in stop(), as a real action
// restoring its target's look would.
class StopProbe : public ActionInterval {
public:
    static StopProbe* make(int* stops) {
        auto* a = new StopProbe();
        // Ten seconds is far longer than these tests run, so a stop counted here never comes from
        // the action finishing by itself.
        a->initWithDuration(10.f);
        a->stops_ = stops;
        a->autorelease();
        return a;
    }
    // A copy writes to the same counter as its original.
    StopProbe* clone() const override { return make(stops_); }
    void update(float) override {}
    void stop() override {
        // A stop without a target is not counted, so the counter says how often the action was
        // stopped while its node could still be touched.
        if (target_) {
            ++*stops_;
            target_->setVisible(true);
        }
        ActionInterval::stop();
    }

private:
    int* stops_ = nullptr;
};

TEST_F(ActionTest, StopReachesTheTargetOnRemovalButNotOnDestruction) {
    int stops = 0;
    node->runAction(StopProbe::make(&stops));
    node->removeFromParent();  // cleanup: stopped while alive
    EXPECT_EQ(stops, 1);

    Node* kept = Node::create();
    scene->addChild(kept);
    kept->runAction(StopProbe::make(&stops));
    kept->removeFromParentAndCleanup(false);  // no cleanup: freed with its action
    director()->advance(0.1f);
    // Still 1 from the first node: the second was freed with its action, and by then the action
    // must not reach for a node that is being destroyed.
    EXPECT_EQ(stops, 1);
}

TEST_F(ActionTest, NodeStoppedAndFreedInsideAnotherNodesActionIsNotTouched) {
    int stops = 0;
    Node* victim = Node::create();
    scene->addChild(victim);
    victim->runAction(StopProbe::make(&stops));
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([victim] {
        victim->stopAllActions();  // stop is deferred while actions run
        victim->removeFromParentAndCleanup(false);
    }), nullptr));
    // Goes on well beyond the callback at 0.1 seconds, so the deferred stop has had its turn. The
    // victim is gone by then and must not be reached.
    director()->advance(0.5f);
    EXPECT_EQ(stops, 0);
}

TEST_F(ActionTest, CallbackThatRemovesItsOwnNodeIsSafe) {
    std::vector<std::string> log;
    node->runAction(Sequence::create(DelayTime::create(0.1f),
                                     CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                     DelayTime::create(0.1f), mark(log, "never"), nullptr));
    // The node is removed from inside its own sequence, which must live until its step returns and
    // then run none of its remaining parts.
    director()->advance(1.f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(log.empty());
}

TEST_F(ActionTest, RemoveSelfAndVisibility) {
    // Hiding happens in the first frame, showing at 0.1 seconds and removal at 0.2. The checks
    // fall between these, at 0.05, 0.15 and 0.25 seconds.
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create(),
                                     DelayTime::create(0.1f), RemoveSelf::create(), nullptr));
    director()->advance(0.05f);
    EXPECT_FALSE(node->isVisible());
    // Keeps the node alive past its removal, so that its parent can still be read.
    node->retain();
    director()->advance(0.1f);
    EXPECT_TRUE(node->isVisible());
    director()->advance(0.1f);
    EXPECT_EQ(node->getParent(), nullptr);
    node->release();
}

TEST_F(ActionTest, ConcurrentMoveBysAddUp) {
    // Each action adds its own change per frame instead of setting a position worked out at its
    // start. Otherwise the longer move would overwrite the 20 gained upwards.
    node->runAction(MoveBy::create(1.f, Vec2(10.f, 0.f)));
    node->runAction(MoveBy::create(0.5f, Vec2(0.f, 20.f)));
    director()->advance(1.f);
    EXPECT_NEAR(node->getPositionX(), 10.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20.f, 1e-3);
}

// The action is made by a function because the cases are listed before any test runs. Creating it
// inside the test gives it a live director and a reference count that belongs to that test.
struct EndStateCase {
    const char* name;
    std::function<Action*()> make;
    std::function<void(Node*)> check;
};

class ActionEndStateTest : public ActionTest,
                           public ::testing::WithParamInterface<EndStateCase> {};

TEST_P(ActionEndStateTest, ReachesItsExactEndState) {
    // Start values that differ from the defaults, so a relative action shows what it builds on:
    // ScaleBy 1.5 from 2 must give 3, and the fades start from 200.
    node->setOpacity(200);
    node->setRotation(350.f);
    node->setScale(2.f);
    node->runAction(GetParam().make());
    // Longer than every case in the list, the longest of which take 0.5 seconds, so each action
    // has finished.
    director()->advance(1.f);
    GetParam().check(node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionEndStateTest,
    ::testing::Values(
        EndStateCase{"ScaleTo", [] { return ScaleTo::create(0.5f, 0.5f, 3.f); },
                     [](Node* n) { EXPECT_EQ(n->getScaleX(), 0.5f); EXPECT_EQ(n->getScaleY(), 3.f); }},
        EndStateCase{"ScaleBy", [] { return ScaleBy::create(0.5f, 1.5f); },
                     [](Node* n) { EXPECT_FLOAT_EQ(n->getScale(), 3.f); }},
        // 350 to 10 goes forward by 20, not back by 340.
        EndStateCase{"RotateToShortWay", [] { return RotateTo::create(0.5f, 10.f); },
                     [](Node* n) { EXPECT_FLOAT_EQ(std::fmod(n->getRotation(), 360.f), 10.f); }},
        EndStateCase{"FadeOut", [] { return FadeOut::create(0.5f); },
                     [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        EndStateCase{"FadeIn", [] { return FadeIn::create(0.5f); },
                     [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        EndStateCase{"FadeTo", [] { return FadeTo::create(0.5f, 10); },
                     [](Node* n) { EXPECT_EQ(n->getOpacity(), 10); }},
        EndStateCase{"TintTo", [] { return TintTo::create(0.5f, 10, 20, 30); },
                     [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(10, 20, 30)); }},
        EndStateCase{"EaseBackOut", [] { return EaseBackOut::create(MoveTo::create(0.5f, Vec2(7.f, 9.f))); },
                     [](Node* n) { EXPECT_NEAR(n->getPositionX(), 7.f, 1e-4); EXPECT_NEAR(n->getPositionY(), 9.f, 1e-4); }},
        EndStateCase{"EaseElasticOut", [] { return EaseElasticOut::create(MoveTo::create(0.5f, Vec2(7.f, 9.f))); },
                     [](Node* n) { EXPECT_NEAR(n->getPositionX(), 7.f, 1e-4); }},
        EndStateCase{"EaseBounceOut", [] { return EaseBounceOut::create(MoveTo::create(0.5f, Vec2(7.f, 9.f))); },
                     [](Node* n) { EXPECT_NEAR(n->getPositionX(), 7.f, 1e-4); }},
        EndStateCase{"EaseInOut", [] { return EaseInOut::create(MoveTo::create(0.5f, Vec2(7.f, 9.f)), 3.f); },
                     [](Node* n) { EXPECT_NEAR(n->getPositionX(), 7.f, 1e-4); }},
        EndStateCase{"ReversedSequence", [] {
                         // Reversing turns both moves round as well as their order, so from the
                         // origin the node ends at (-5, -5).
                         return Sequence::create(MoveBy::create(0.2f, Vec2(5.f, 0.f)),
                                                 MoveBy::create(0.2f, Vec2(0.f, 5.f)), nullptr)->reverse();
                     },
                     [](Node* n) { EXPECT_NEAR(n->getPositionX(), -5.f, 1e-4); EXPECT_NEAR(n->getPositionY(), -5.f, 1e-4); }}),
    [](const ::testing::TestParamInfo<EndStateCase>& info) { return info.param.name; });

TEST_F(ActionTest, EaseShapesTheMiddleNotTheEnds) {
    // With a rate of 2, half the time gives 0.5 squared, or 0.25 of the way: 25 of 100.
    node->runAction(EaseIn::create(MoveTo::create(1.f, Vec2(100.f, 0.f)), 2.f));
    director()->advance(0.5f);
    EXPECT_NEAR(node->getPositionX(), 25.f, 1e-3);
}

TEST_F(ActionTest, SpeedScalesTimeAndCanChangeWhileRunning) {
    std::vector<std::string> log;
    auto* speed = Speed::create(Sequence::create(DelayTime::create(1.f), mark(log, "a"),
                                                 DelayTime::create(1.f), mark(log, "b"), nullptr),
                                2.f);
    node->runAction(speed);
    director()->advance(0.5f);
    // At double speed the first inner second took 30 frames. The second one now runs at half speed
    // and takes 120, so b comes at frame 150.
    speed->setSpeed(0.5f);
    director()->advance(3.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a@30", "b@150"}));
}

TEST_F(ActionTest, ActionsOfANodeOffStageWaitUntilItEnters) {
    Node* offstage = Node::create();
    // No parent holds this node yet, so the test must. The reference is given back once the scene
    // has it.
    offstage->retain();
    offstage->runAction(MoveTo::create(0.5f, Vec2(10.f, 0.f)));
    director()->advance(1.f);
    EXPECT_EQ(offstage->getPositionX(), 0.f);
    scene->addChild(offstage);
    offstage->release();
    // Exactly the length of the move: it reaches its end only if none of its time had passed off
    // stage and none is lost on entering.
    director()->advance(0.5f);
    EXPECT_EQ(offstage->getPositionX(), 10.f);
}

TEST_F(ActionTest, ActionRunFromACallbackStartsNextFrame) {
    std::vector<std::string> log;
    // The outer call fires on frame 30. The new sequence takes its first step on frame 31 and
    // needs 30 steps, so it ends on frame 60; stepping it at once would have given 59.
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
        node->runAction(Sequence::create(DelayTime::create(0.5f), mark(log, "inner"), nullptr));
    }), nullptr));
    director()->advance(2.f);
    EXPECT_EQ(log, std::vector<std::string>{"inner@60"});
}

// A scene with actions of every kind, callbacks that start more and stop
// others; returns what ran when and where the nodes ended.
std::vector<std::string> runActionWorld(bool fastForward) {
    // Both runs start from a reset director and a first frame of their own, so their time stamps
    // can be compared as text.
    Director* d = Director::getInstance();
    d->reset();
    Scene* s = Scene::create();
    d->runWithScene(s);
    d->mainLoop();
    std::vector<std::string> log;
    auto at = [d](const std::string& what) {
        // Counts in steps of 1/600 second, ten to a frame, so even a shift smaller than a frame
        // would make the logs differ.
        return what + "@" + std::to_string(static_cast<long>(d->getVirtualTime() * 600 + 0.5));
    };
    Node* a = Node::create();
    Node* b = Node::create();
    a->retain();  // read after it removed itself
    s->addChild(a);
    s->addChild(b);
    // This node moves for 2.5 seconds, calls back, waits 10 more and removes itself at 12.5, well
    // inside the 30 seconds played.
    a->runAction(Sequence::create(
        EaseSineInOut::create(MoveTo::create(2.5f, Vec2(300.f, 40.f))),
        CallFunc::create([&, b] {
            log.push_back(at("a-moved"));
            // The spin turns 90 degrees a second, 1.5 a frame. This node's actions are stepped
            // first, so on frame 150 the spin is stopped before its own step: 149 steps make 223.5
            // degrees, not 225.
            b->stopActionByTag(5);
            b->runAction(Repeat::create(Sequence::create(DelayTime::create(0.7f),
                                                         CallFunc::create([&] { log.push_back(at("b-tick")); }),
                                                         nullptr), 4));
        }),
        DelayTime::create(10.f), RemoveSelf::create(), nullptr));
    b->runAction(RotateBy::create(8.f, 720.f))->setTag(5);
    // At half speed the call comes after 6 seconds instead of 3, and the fade ends at 10, so the
    // final opacity is 30.
    b->runAction(Speed::create(Sequence::create(DelayTime::create(3.f),
                                                CallFunc::create([&] { log.push_back(at("slow")); }),
                                                FadeTo::create(2.f, 30), nullptr), 0.5f));
    // The timer writes to the same log, so its order relative to the actions is compared as well.
    b->schedule([&](float) { log.push_back(at("timer")); }, 4.f, 2, 1.f, "t");
    if (fastForward) d->fastForward(30.f); else d->advance(30.f);
    log.push_back("a-parent=" + std::to_string(a->getParent() != nullptr));
    // Only now, after the parent has been read, as this may free the node.
    a->release();
    char buf[120];
    std::snprintf(buf, sizeof buf, "b rot=%.3f op=%d", b->getRotation(), b->getOpacity());
    log.push_back(buf);
    return log;
}

TEST(ActionFastForwardTest, FastForwardReachesTheSameEndStateAsFrameStepping) {
    std::vector<std::string> stepped = runActionWorld(false);
    // Read before the second run, which resets the same director.
    std::uint64_t steppedFrames = Director::getInstance()->getTotalFrames();
    std::vector<std::string> jumped = runActionWorld(true);
    std::uint64_t jumpedFrames = Director::getInstance()->getTotalFrames();
    EXPECT_EQ(jumped, stepped);
    // Equal logs alone would not show that anything was skipped; the lower frame count does.
    EXPECT_LT(jumpedFrames, steppedFrames);
    EXPECT_EQ(stepped.back(), "b rot=223.500 op=30");  // the spin was stopped mid-way
    // This test has no fixture to clean up behind it, so it leaves a fresh director itself.
    Director::getInstance()->reset();
}

}  // namespace

// A long action that can rest and wake on demand, counting its steps and
// running a hook from inside each.
class Sleeper : public ActionInterval {
public:
    static Sleeper* make() {
        auto* a = new Sleeper();
        // Long enough never to finish here, so an action falls silent only because it rests.
        a->initWithDuration(100.f);
        a->autorelease();
        return a;
    }
    Sleeper* clone() const override { return make(); }
    void update(float) override {}
    void step(double dt) override {
        // Counted before the hook, and the hook runs before the base step, so an action can put
        // itself to rest in the middle of its own step.
        ++steps;
        if (onStep) onStep();
        ActionInterval::step(dt);
    }
    void rest() { setResting(true); }
    void wake() { setResting(false); }

    int steps = 0;
    std::function<void()> onStep;
};

TEST_F(ActionTest, TargetsWokenDuringAFrameStepInTheirTurnOrTheNextFrame) {
    Node* later = Node::create();
    Node* last = Node::create();
    scene->addChild(later);
    scene->addChild(last);
    Sleeper* first = Sleeper::make();
    Sleeper* second = Sleeper::make();
    Sleeper* third = Sleeper::make();
    // The order of these calls is the order in which the targets are stepped, and the expectations
    // below depend on it.
    node->runAction(first);
    later->runAction(second);
    last->runAction(third);
    // Put to rest before the first frame, so neither has taken a step yet.
    second->rest();
    third->rest();
    ActionManager* manager = director()->getActionManager();

    // The first target comes to rest while it wakes the last: the walk still
    // reaches the last one in the same frame.
    first->onStep = [&] {
        first->rest();
        third->wake();
    };
    director()->advance(1.f / 60.f);
    EXPECT_EQ(first->steps, 1);
    EXPECT_EQ(second->steps, 0);
    EXPECT_EQ(third->steps, 1);

    // A target before the one stepping, woken now, waits for the next frame.
    first->onStep = nullptr;
    // Wakes two targets that the walk has already passed in this frame. Their counts must stay at
    // 1 and 0 until the next one.
    third->onStep = [&] {
        third->rest();
        second->wake();
        first->wake();
    };
    director()->advance(1.f / 60.f);
    EXPECT_EQ(first->steps, 1);
    EXPECT_EQ(second->steps, 0);
    EXPECT_EQ(third->steps, 2);
    director()->advance(1.f / 60.f);
    // The two woken targets step once each, and the third, now at rest, stays at 2.
    EXPECT_EQ(first->steps, 2);
    EXPECT_EQ(second->steps, 1);
    EXPECT_EQ(third->steps, 2);

    // Only awake actions are asked for their next event.
    first->rest();
    second->rest();
    // With everything at rest there is no next event, which is reported as an enormous time and
    // not as 0.
    EXPECT_GT(manager->timeUntilNextEvent(), 1e12);
    second->wake();
    // The second has taken a single step of 1/60 second, and the time it spent resting is not
    // counted, so 100 seconds less that one frame remain.
    EXPECT_NEAR(manager->timeUntilNextEvent(), 100.0 - 1.0 / 60.0, 1e-6);
}
