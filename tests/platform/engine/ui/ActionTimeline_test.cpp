#include <functional>
#include <string>
#include <vector>

#include "platform/engine/CallFunc.h"
#include "platform/engine/MoveBy.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "tests/platform/engine/ui/UiFixture.h"

using engine::Node;
using engine::Vec2;
using engine::timeline::ActionTimeline;
using engine::timeline::Clip;
using engine::timeline::FrameEvent;
using engine::timeline::FrameEventKey;
using engine::timeline::KeyTrack;
using engine::timeline::TimelineData;
using engine::timeline::TrackProperty;
using engine::timeline::Tween;

namespace {

// A panel "center" holding a button "btnOK", with a timeline that slides
// the panel in over "Appear" (0..30), fades it out over "Disappear" (40..60)
// and shows the button from frame 20.
class ActionTimelineTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        root = Node::create();
        center = Node::create();
        center->setName("center");
        ok = Node::create();
        ok->setName("btnOK");
        center->addChild(ok);
        root->addChild(center);
        scene->addChild(root);

        TimelineData data;
        data.duration = 60;
        data.clips = {Clip{"Appear", 0, 30}, Clip{"Disappear", 40, 60}};
        KeyTrack slide;
        slide.target = "center";
        slide.property = TrackProperty::Position;
        slide.keys = {{0, {0, -300}, Tween::Linear}, {30, {0, 0}, Tween::Linear}};
        KeyTrack fade;
        fade.target = "center";
        fade.property = TrackProperty::Opacity;
        fade.keys = {{40, {255, 0}, Tween::Linear}, {60, {0, 0}, Tween::Linear}};
        KeyTrack show;
        show.target = "center/btnOK";
        show.property = TrackProperty::Visible;
        show.keys = {{0, {0, 0}}, {20, {1, 0}}};
        data.tracks = {slide, fade, show};
        data.events = {FrameEventKey{15, "center", "whoosh"}, FrameEventKey{50, "center/btnOK", "gone"}};
        timeline = ActionTimeline::create(data);
        timeline->setTag(7);
        root->runAction(timeline);
    }
    Node* root = nullptr;
    Node* center = nullptr;
    Node* ok = nullptr;
    ActionTimeline* timeline = nullptr;
};

TEST_F(ActionTimelineTest, KeysShowOnTheirNodesAtExactFrames) {
    EXPECT_EQ(root->getActionByTag(7), timeline);
    timeline->play("Appear", false);
    EXPECT_FLOAT_EQ(center->getPositionY(), -300.0f);
    EXPECT_FALSE(ok->isVisible());
    frames(10);
    EXPECT_NEAR(center->getPositionY(), -200.0f, 0.01f);
    frames(10);
    EXPECT_NEAR(center->getPositionY(), -100.0f, 0.01f);
    EXPECT_TRUE(ok->isVisible());
    frames(10);
    EXPECT_FLOAT_EQ(center->getPositionY(), 0.0f);
    EXPECT_FALSE(timeline->isPlaying());
    timeline->play("Disappear", false);
    frames(10);
    EXPECT_NEAR(center->getOpacity(), 128, 1);
    frames(10);
    EXPECT_EQ(center->getOpacity(), 0);
}

TEST_F(ActionTimelineTest, LastFrameCallbackFiresOnceAndCanChainTheNextClip) {
    std::vector<std::string> calls;
    timeline->setLastFrameCallFunc([&] {
        calls.push_back("appeared");
        timeline->setLastFrameCallFunc([&] { calls.push_back("gone"); });
        timeline->play("Disappear", false);
    });
    timeline->play("Appear", false);
    director()->advance(0.5f);  // exactly the 30 frames of the clip
    EXPECT_EQ(calls, std::vector<std::string>{"appeared"});
    frames(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"appeared", "gone"}));
    frames(30);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ActionTimelineTest, ClearedCallbackAndMissingClipDoNothing) {
    int calls = 0;
    timeline->setLastFrameCallFunc([&] { ++calls; });
    timeline->clearLastFrameCallFunc();
    timeline->play("Appear", false);
    frames(40);
    timeline->play("NoSuchClip", true);
    frames(40);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(ActionTimelineTest, FrameEventsNameTheirNodes) {
    std::vector<std::pair<std::string, Node*>> seen;
    timeline->setFrameEventCallFunc([&](const FrameEvent& e) { seen.emplace_back(e.name, e.node); });
    timeline->gotoFrameAndPlay(0);
    frames(60);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("whoosh"), center));
    EXPECT_EQ(seen[1], std::make_pair(std::string("gone"), ok));
}

TEST_F(ActionTimelineTest, PauseHoldsAndGotoFrameAndPausePoses) {
    timeline->gotoFrameAndPause(15);
    EXPECT_NEAR(center->getPositionY(), -150.0f, 0.01f);
    frames(20);
    EXPECT_NEAR(center->getPositionY(), -150.0f, 0.01f);
    timeline->play("Appear", false);
    frames(5);
    timeline->pause();
    frames(20);
    EXPECT_EQ(timeline->getCurrentFrame(), 5);
    timeline->resume();
    frames(25);
    EXPECT_FLOAT_EQ(center->getPositionY(), 0.0f);
}

// Between clips a timeline is passed over by the frame loop; every way of
// setting it playing again, from outside a frame or from a callback inside
// one, must wake it.
TEST_F(ActionTimelineTest, ARestingTimelineLeavesItsNodesAloneUntilWokenByAnyPlay) {
    struct Case {
        const char* name;
        std::function<void()> wake;
    };
    const std::vector<Case> cases = {
        {"play", [this] { timeline->play("Appear", false); }},
        {"gotoFrameAndPlay", [this] { timeline->gotoFrameAndPlay(0, 30, false); }},
        {"resume after pause",
         [this] {
             timeline->gotoFrameAndPlay(0, 30, false);
             timeline->pause();
             frames(5);
             timeline->resume();
         }},
        {"from another node's action in a frame",
         [this] {
             Node* other = Node::create();
             scene->addChild(other);
             other->runAction(engine::CallFunc::create([this] { timeline->play("Appear", false); }));
             frames(1);  // the call runs in this frame, the timeline plays from it
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        timeline->gotoFrameAndPause(30);
        EXPECT_FLOAT_EQ(center->getPositionY(), 0.0f);
        center->setPositionY(55.0f);
        frames(10);
        EXPECT_FLOAT_EQ(center->getPositionY(), 55.0f);  // untouched while resting

        c.wake();
        EXPECT_TRUE(timeline->isPlaying());
        frames(10);
        EXPECT_LT(center->getPositionY(), -50.0f);  // sliding in again
        frames(40);
        EXPECT_FLOAT_EQ(center->getPositionY(), 0.0f);
        EXPECT_FALSE(timeline->isPlaying());
    }
}

// A clip restarted from its own last-frame call keeps playing: the step that
// ended it must not leave the timeline resting.
TEST_F(ActionTimelineTest, AClipRestartedFromItsLastFrameCallKeepsPlaying) {
    int passes = 0;
    timeline->setLastFrameCallFunc([&] {
        if (++passes < 3) timeline->play("Appear", false);
    });
    timeline->play("Appear", false);
    frames(45);
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_NEAR(center->getPositionY(), -150.0f, 0.01f);
    frames(60);
    EXPECT_EQ(passes, 3);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(ActionTimelineTest, CallbackMayRemoveTheNodeItRunsOn) {
    timeline->setLastFrameCallFunc([&] { root->removeFromParent(); });
    timeline->play("Appear", false);
    frames(40);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTimelineTest, SpeedScalesTime) {
    timeline->setTimeSpeed(2.0f);
    timeline->play("Appear", false);
    frames(15);
    EXPECT_FLOAT_EQ(center->getPositionY(), 0.0f);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(ActionTimelineTest, FastForwardLandsOnTheSameFrames) {
    std::vector<double> at;
    timeline->setFrameEventCallFunc([&](const FrameEvent&) { at.push_back(director()->getVirtualTime()); });
    int ends = 0;
    timeline->setLastFrameCallFunc([&] { ++ends; });
    const double start = director()->getVirtualTime();
    timeline->gotoFrameAndPlay(0);
    director()->fastForward(2.0f);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0] - start, 15.0 / 60.0, 1e-6);
    EXPECT_NEAR(at[1] - start, 50.0 / 60.0, 1e-6);
    EXPECT_EQ(ends, 1);
}

// The manager passes over a target whose actions all rest: a resting
// timeline sharing its node with a moving action must neither stall the move
// nor stay asleep once the move has ended and the timeline plays again, and a
// timeline stopped while resting wakes nothing when told to play.
TEST_F(ActionTimelineTest, ARestingTimelineSharesItsNodeWithOtherActions) {
    timeline->gotoFrameAndPause(30);
    root->runAction(engine::MoveBy::create(0.5f, Vec2(60, 0)));
    frames(15);
    EXPECT_NEAR(root->getPositionX(), 30.0f, 0.5f);
    director()->fastForward(1.0f);
    EXPECT_FLOAT_EQ(root->getPositionX(), 60.0f);

    int ends = 0;
    timeline->setLastFrameCallFunc([&] { ++ends; });
    timeline->play("Appear", false);
    director()->fastForward(1.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(center->getPositionY(), 0.0f);

    root->runAction(engine::MoveBy::create(0.5f, Vec2(-60, 0)));
    timeline->retain();
    root->stopAction(timeline);
    timeline->play("Appear", false);  // no longer run by anyone
    director()->fastForward(1.0f);
    EXPECT_FLOAT_EQ(root->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(center->getPositionY(), 0.0f);
    EXPECT_EQ(ends, 1);
    timeline->release();
}

// A timeline keeps its tracks' nodes between frames: every change under its
// node that can change which node a path names must send it to the paths
// again, while a change elsewhere in the scene changes nothing.
TEST_F(ActionTimelineTest, TracksFollowTheirPathsThroughChangesUnderTheTimelinesNode) {
    struct Case {
        const char* name;
        // Changes the tree and gives the node "center/btnOK" names now.
        std::function<Node*()> change;
    };
    const std::vector<Case> cases = {
        {"the button renamed, another takes its name",
         [this] {
             Node* other = Node::create();
             other->setName("spare");
             center->addChild(other);
             frames(1);
             ok->setName("old");
             other->setName("btnOK");
             return other;
         }},
        {"a node of the same name added before it",
         [this] {
             Node* first = Node::create();
             first->setName("btnOK");
             center->addChild(first, -1);
             return first;
         }},
        {"the children reordered",
         [this] {
             Node* second = Node::create();
             second->setName("btnOK");
             center->addChild(second, 1);
             frames(1);
             center->reorderChild(second, -1);
             return second;
         }},
        {"the panel replaced by another of its name",
         [this] {
             center->removeFromParent();
             Node* panel = Node::create();
             panel->setName("center");
             Node* button = Node::create();
             button->setName("btnOK");
             panel->addChild(button);
             root->addChild(panel);
             return button;
         }},
        {"the button moved out of the panel",
         [this]() -> Node* {
             ok->moveToParent(root);
             return nullptr;
         }},
        {"a change outside the timeline's node",
         [this] {
             Node* panel = Node::create();
             panel->setName("spare");
             Node* button = Node::create();
             button->setName("btnOK");
             panel->addChild(button);
             scene->addChild(panel);
             panel->setName("center");
             return ok;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        timeline->gotoFrameAndPlay(0, 60, true);
        frames(25);
        ASSERT_TRUE(ok->isVisible());
        Node* const before = ok;
        before->retain();  // a change may take it out of the tree
        Node* const now = c.change();
        if (now != nullptr) now->setVisible(false);
        before->setVisible(false);
        frames(1);
        if (now != nullptr) {
            EXPECT_TRUE(now->isVisible());  // the track found it
        }
        if (now != before) {
            EXPECT_FALSE(before->isVisible());  // and left the old one alone
        }
        before->release();
    }
}

// A node whose rotation, once armed, hands its "lamp" name to another node:
// a setter that changes the tree while a frame is shown.
class NameSwitch : public Node {
public:
    static NameSwitch* make() {
        auto* node = new NameSwitch();
        node->setName("switch");
        node->autorelease();
        return node;
    }
    void setRotation(float degrees) override {
        Node::setRotation(degrees);
        if (from != nullptr) {
            from->setName("old");
            to->setName("lamp");
            from = to = nullptr;
        }
    }
    Node* from = nullptr;
    Node* to = nullptr;
};

// The tracks after a setter that changed the tree find their nodes by path
// again within the same frame, and leave the node the path named before alone.
TEST_F(ActionTimelineTest, TracksAfterASetterThatChangesTheTreeFollowTheirPaths) {
    Node* holder = Node::create();
    NameSwitch* turn = NameSwitch::make();
    Node* lamp = Node::create();
    lamp->setName("lamp");
    Node* spare = Node::create();
    spare->setName("spare");
    holder->addChild(turn);
    holder->addChild(lamp);
    holder->addChild(spare);
    scene->addChild(holder);
    TimelineData data;
    data.duration = 10;
    KeyTrack rotate;
    rotate.target = "switch";
    rotate.property = TrackProperty::Rotation;
    rotate.keys = {{0, {0, 0}}, {10, {90, 0}}};
    KeyTrack show;
    show.target = "lamp";
    show.property = TrackProperty::Visible;
    show.keys = {{0, {1, 0}}};
    data.tracks = {rotate, show};
    ActionTimeline* lights = ActionTimeline::create(data);
    holder->runAction(lights);
    lights->gotoFrameAndPlay(0, 10, true);
    frames(2);  // the tracks' nodes are found and kept
    lamp->setVisible(false);
    spare->setVisible(false);

    turn->from = lamp;
    turn->to = spare;
    frames(1);
    EXPECT_TRUE(spare->isVisible());
    EXPECT_FALSE(lamp->isVisible());
    frames(1);
    EXPECT_GT(turn->getRotation(), 0.0f);
    EXPECT_TRUE(spare->isVisible());
}

}  // namespace
