/*
 * Drives a play head by hand-fed time steps and checks which frames it shows, which frame events
 * it reports and when it calls back at the end of a range. Each test builds its own head over the
 * fixture's timeline, with a recorder as the client that the head calls into. A test sets
 * callbacks, starts a range by clip name or frame numbers, steps, then compares the recorder's
 * lists and the head's getters. Starting a range already shows its first frame, so the recorder
 * can hold entries before any step.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/timeline/TimelinePlayhead.h"

using engine::timeline::Clip;
using engine::timeline::FrameEventKey;
using engine::timeline::PlayheadClient;
using engine::timeline::TimelineData;
using engine::timeline::TimelinePlayhead;

namespace {

// Seconds per frame at normal speed. 1/60 has no exact binary value, so the tests that expect
// whole frame numbers after n steps also need the head to absorb the rounding error.
constexpr float kFrame = 1.0f / 60.0f;

struct Recorder : PlayheadClient {
    std::vector<float> frames;
    std::vector<std::string> events;
    // Optional, and run after the event is recorded, so a handler that restarts the head still
    // leaves its own event in the list ahead of whatever the restart reports.
    std::function<void(const FrameEventKey&)> onEvent;
    void applyFrame(float frame) override { frames.push_back(frame); }
    void frameEvent(const FrameEventKey& key) override {
        events.push_back(key.name + "@" + std::to_string(key.frame));
        if (onEvent) {
            onEvent(key);
        }
    }
};

class PlayheadTest : public ::testing::Test {
protected:
    PlayheadTest() {
        data.duration = 120;
        // "Pose" starts and ends on 105, the single-frame case. The gaps between clips make a
        // wrong start frame visible.
        data.clips = {Clip{"Appear", 0, 30}, Clip{"Idle", 40, 60}, Clip{"Pose", 105, 105},
                      Clip{"Disappear", 90, 120}};
        // The keys at 0 and 30 sit on the first and last frames of "Appear", so its boundary
        // events are covered as well as the one inside it.
        data.events = {FrameEventKey{0, "", "start"}, FrameEventKey{15, "", "mid"},
                       FrameEventKey{30, "", "end"}, FrameEventKey{45, "", "idle"}};
    }
    void frames(TimelinePlayhead& head, int n) {
        for (int i = 0; i < n; ++i) {
            head.step(kFrame);
        }
    }
    TimelineData data;
    Recorder rec;
};

TEST_F(PlayheadTest, ClipEndingOnAFrameBoundaryCallsBackOnceOnThatFrame) {
    TimelinePlayhead head(data, rec);
    int calls = 0;
    head.setLastFrameCallback([&] { ++calls; });
    ASSERT_TRUE(head.play("Appear", false));
    frames(head, 29);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(head.isPlaying());
    frames(head, 1);  // 30 frame-sized steps: exactly the clip's last frame
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(head.isPlaying());
    EXPECT_EQ(head.getCurrentFrame(), 30);
    frames(head, 20);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(rec.frames.back(), 30.0f);
}

TEST_F(PlayheadTest, OneLongStepStillShowsTheLastFrameAndCallsBackOnce) {
    TimelinePlayhead head(data, rec);
    int calls = 0;
    head.setLastFrameCallback([&] { ++calls; });
    head.play("Appear", false);
    // 2 s is 120 frames, four times the clip's length. The step must stop at 30 and still report
    // the events it jumped over, in frame order.
    head.step(2.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(rec.frames.back(), 30.0f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start@0", "mid@15", "end@30"}));
}

TEST_F(PlayheadTest, ReplacedCallbackRunsInsteadOfTheOldOne) {
    TimelinePlayhead head(data, rec);
    std::vector<std::string> calls;
    head.setLastFrameCallback([&] { calls.push_back("on"); });
    head.play("Appear", false);
    frames(head, 10);
    // A second press: the other clip and a new callback; only it calls back.
    head.setLastFrameCallback([&] { calls.push_back("off"); });
    head.play("Idle", false);
    // "Idle" lasts 20 frames, so 40 steps run well past its end. "Appear", cut off at frame 10,
    // must not count as ended.
    frames(head, 40);
    EXPECT_EQ(calls, std::vector<std::string>{"off"});
}

TEST_F(PlayheadTest, ClearedCallbackIsNotCalled) {
    TimelinePlayhead head(data, rec);
    int calls = 0;
    head.setLastFrameCallback([&] { ++calls; });
    head.clearLastFrameCallback();
    EXPECT_FALSE(head.hasLastFrameCallback());
    head.play("Appear", false);
    frames(head, 40);
    EXPECT_EQ(calls, 0);
}

TEST_F(PlayheadTest, CallbackThatClearsItselfAndChainsTheNextClip) {
    TimelinePlayhead head(data, rec);
    std::vector<std::string> calls;
    head.setLastFrameCallback([&] {
        calls.push_back("appear done");
        // The lambda goes on using its captures after clearing itself, so the callable has to stay
        // alive until its own call returns.
        head.clearLastFrameCallback();
        head.play("Idle", true);
    });
    head.play("Appear", false);
    frames(head, 30);
    EXPECT_EQ(calls, std::vector<std::string>{"appear done"});
    EXPECT_TRUE(head.isPlaying());
    EXPECT_EQ(head.getStartFrame(), 40);
    EXPECT_TRUE(head.isLooping());
    // Five passes of the 20-frame loop; with the callback cleared, none of the wraps adds a call.
    frames(head, 100);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PlayheadTest, LoopingClipWrapsAndCallsBackEveryPass) {
    TimelinePlayhead head(data, rec);
    int calls = 0;
    head.setLastFrameCallback([&] { ++calls; });
    head.play("Idle", true);
    // A pass is 20 steps. The step that reaches 60 wraps at once, so the head reads 40, not 60,
    // after it.
    frames(head, 20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(head.getCurrentFrame(), 40);
    frames(head, 5);
    EXPECT_EQ(head.getCurrentFrame(), 45);
    // 60 steps in total: ends at steps 20, 40 and 60, and frame 45 passed at steps 5, 25 and 45.
    frames(head, 35);
    EXPECT_EQ(calls, 3);
    // "idle" at 45 is reported once per pass.
    EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "idle@45"), 3);
}

TEST_F(PlayheadTest, FrameEventsReportedOnceWhenPassedInOrder) {
    TimelinePlayhead head(data, rec);
    head.play("Appear", false);
    EXPECT_EQ(rec.events, std::vector<std::string>{"start@0"});  // the first frame shows at once
    frames(head, 14);
    EXPECT_EQ(rec.events.size(), 1u);
    frames(head, 1);
    EXPECT_EQ(rec.events.back(), "mid@15");
    frames(head, 30);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start@0", "mid@15", "end@30"}));
}

TEST_F(PlayheadTest, EventHandlerThatStartsAnotherClipEndsTheStep) {
    TimelinePlayhead head(data, rec);
    rec.onEvent = [&](const FrameEventKey& key) {
        if (key.name == "mid") {
            head.play("Disappear", false);
        }
    };
    head.play("Appear", false);
    head.step(1.0f);  // passes 15 and 30; the jump at 15 wins
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start@0", "mid@15"}));
    EXPECT_EQ(head.getStartFrame(), 90);
    // The rest of the step is dropped: 45 of its 60 frames were left at the jump, yet the new clip
    // stays on its first frame.
    EXPECT_EQ(head.getCurrentFrame(), 90);
}

TEST_F(PlayheadTest, GotoFrameAndPauseHoldsTheFrame) {
    TimelinePlayhead head(data, rec);
    int calls = 0;
    head.setLastFrameCallback([&] { ++calls; });
    head.gotoFrameAndPause(10);
    EXPECT_FALSE(head.isPlaying());
    frames(head, 100);
    EXPECT_EQ(head.getCurrentFrame(), 10);
    EXPECT_FLOAT_EQ(rec.frames.back(), 10.0f);
    EXPECT_EQ(calls, 0);
    // A jump to 10 does not pass the frames before it, so the event at 0 goes unreported.
    EXPECT_TRUE(rec.events.empty());
}

TEST_F(PlayheadTest, PauseAndResumeKeepThePlace) {
    TimelinePlayhead head(data, rec);
    int calls = 0;
    head.setLastFrameCallback([&] { ++calls; });
    head.play("Appear", false);
    frames(head, 10);
    head.pause();
    frames(head, 100);
    EXPECT_EQ(head.getCurrentFrame(), 10);
    head.resume();
    // 10 frames before the pause and 20 after make the clip's 30; the 100 paused steps add
    // nothing.
    frames(head, 20);
    EXPECT_EQ(calls, 1);
    head.resume();  // an ended range stays ended
    EXPECT_FALSE(head.isPlaying());
    frames(head, 20);
    EXPECT_EQ(calls, 1);
}

TEST_F(PlayheadTest, TimeSpeedScalesPlayAndZeroStandsStill) {
    TimelinePlayhead head(data, rec);
    head.setTimeSpeed(0.5f);
    head.play("Appear", false);
    // 20 steps at half speed make 10 frames.
    frames(head, 20);
    EXPECT_EQ(head.getCurrentFrame(), 10);
    head.setTimeSpeed(0.0f);
    frames(head, 20);
    EXPECT_EQ(head.getCurrentFrame(), 10);
    head.setTimeSpeed(-3.0f);  // nonsense speeds stop rather than run backwards
    EXPECT_EQ(head.getTimeSpeed(), 0.0f);
}

TEST_F(PlayheadTest, MissingClipChangesNothing) {
    TimelinePlayhead head(data, rec);
    head.play("Idle", true);
    frames(head, 3);
    // A failed look-up returns false before touching the running range, which keeps its loop,
    // start and place: 40 plus 3 steps is 43.
    EXPECT_FALSE(head.play("NoSuchClip", false));
    EXPECT_TRUE(head.isPlaying());
    EXPECT_EQ(head.getStartFrame(), 40);
    EXPECT_EQ(head.getCurrentFrame(), 43);
}

TEST_F(PlayheadTest, FramesOutsideTheTimelineAreClamped) {
    TimelinePlayhead head(data, rec);
    // Both ends are clamped separately, -5 to 0 and 500 to the duration, 120.
    head.gotoFrameAndPlay(-5, 500, false);
    EXPECT_EQ(head.getStartFrame(), 0);
    EXPECT_EQ(head.getEndFrame(), 120);
    head.gotoFrameAndPause(1000);
    EXPECT_EQ(head.getCurrentFrame(), 120);
}

TEST_F(PlayheadTest, SingleFrameClipCallsBackOnTheNextStep) {
    TimelinePlayhead head(data, rec);
    int calls = 0;
    head.setLastFrameCallback([&] { ++calls; });
    head.play("Pose", false);
    // Start and end coincide, but play() only shows the frame. The end is left to the next step,
    // so a caller never gets the callback from inside play().
    EXPECT_EQ(calls, 0);
    head.step(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(head.getCurrentFrame(), 105);
}

// Without frame events most steps only show the frame: the frames shown, the
// range's ends and a loop's wraps must be those of the same play with events.
TEST_F(PlayheadTest, FramesAndEndsDoNotDependOnFrameEvents) {
    struct Run {
        std::vector<float> frames;
        int ends = 0;
    };
    // Each run has its own recorder and head, so the two plays share no state and differ only in
    // the timeline passed in.
    const auto play = [](const TimelineData& timeline) {
        Run run;
        Recorder shown;
        TimelinePlayhead head(timeline, shown);
        head.setLastFrameCallback([&run] { ++run.ends; });
        head.play("Appear", false);
        // Steps a little short of a frame reach the end within the head's
        // rounding allowance.
        for (int i = 0; i < 40; ++i) head.step((1.0 - 1e-5) / 60.0);
        head.gotoFrameAndPlay(40, 60, true);
        for (int i = 0; i < 50; ++i) head.step(kFrame);  // wraps twice
        // 42 frames from frame 50 would reach the end at 60 twice, after 10 and after 30 frames,
        // but the step counts a single end.
        head.step(0.7);                                   // a long step wraps once
        for (int i = 0; i < 10; ++i) head.step(kFrame * 1.5);  // and once more
        head.pause();
        head.step(kFrame);
        head.resume();
        head.step(kFrame);
        run.frames = shown.frames;
        return run;
    };
    // A copy with the same clips and duration, so the missing events are the only difference
    // between the runs.
    TimelineData quiet = data;
    quiet.events.clear();
    const Run withEvents = play(data);
    const Run without = play(quiet);
    // Compared exactly, without tolerance: both ways of stepping must do the same arithmetic, not
    // merely come close.
    EXPECT_EQ(without.frames, withEvents.frames);
    EXPECT_EQ(without.ends, withEvents.ends);
    // One end for "Appear", two wraps in the 50 steps, one in the long step and one in the steps
    // of 1.5 frames.
    EXPECT_EQ(withEvents.ends, 5);  // the clip and four wraps
}

}  // namespace
