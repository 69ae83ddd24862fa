#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/engine/timeline/TimelineData.h"
#include "platform/engine/timeline/TimelinePlayhead.h"

using engine::timeline::Clip;
using engine::timeline::FrameEventKey;
using engine::timeline::Keyframe;
using engine::timeline::KeyTrack;
using engine::timeline::PlayheadClient;
using engine::timeline::TimelineData;
using engine::timeline::TimelinePlayhead;
using engine::timeline::TrackProperty;
using engine::timeline::Tween;

namespace {

KeyTrack track(TrackProperty property, std::vector<Keyframe> keys) {
    KeyTrack t;
    t.property = property;
    t.keys = std::move(keys);
    return t;
}

TEST(KeyTrack, InterpolatesAtExactFrames) {
    const KeyTrack t = track(TrackProperty::Position,
                             {{0, {0, 0}, Tween::Linear}, {10, {100, -50}, Tween::Step}, {20, {0, 0}, Tween::Linear}});
    struct Case {
        float frame;
        float x;
        float y;
    } cases[] = {
        {-3, 0, 0},      // before the first key
        {0, 0, 0},       {5, 50, -25}, {2.5f, 25, -12.5f},
        {10, 100, -50},  // on a key
        {15, 100, -50},  // a step key holds until the next key
        {20, 0, 0},      {99, 0, 0},  // after the last key
    };
    for (const Case& c : cases) {
        const auto v = t.valueAt(c.frame);
        EXPECT_FLOAT_EQ(v.x, c.x) << "frame " << c.frame;
        EXPECT_FLOAT_EQ(v.y, c.y) << "frame " << c.frame;
    }
}

TEST(KeyTrack, EasingsMeetTheKeysAndBendBetween) {
    for (Tween tween : {Tween::EaseIn, Tween::EaseOut, Tween::EaseInOut}) {
        const KeyTrack t = track(TrackProperty::Opacity, {{0, {0, 0}, tween}, {10, {200, 0}, Tween::Linear}});
        EXPECT_FLOAT_EQ(t.valueAt(0).x, 0.0f);
        EXPECT_FLOAT_EQ(t.valueAt(10).x, 200.0f);
        const float quarter = t.valueAt(2.5f).x;
        if (tween == Tween::EaseOut) {
            EXPECT_GT(quarter, 50.0f);
        } else {
            EXPECT_LT(quarter, 50.0f);
        }
    }
    const KeyTrack inOut = track(TrackProperty::Opacity, {{0, {0, 0}, Tween::EaseInOut}, {10, {200, 0}}});
    EXPECT_FLOAT_EQ(inOut.valueAt(5).x, 100.0f);
}

TEST(KeyTrack, VisibilitySwitchesOnTheKeyAndTwoKeysOnOneFrameJump) {
    const KeyTrack vis = track(TrackProperty::Visible, {{0, {1, 0}}, {10, {0, 0}}});
    EXPECT_EQ(vis.valueAt(9.9f).x, 1.0f);
    EXPECT_EQ(vis.valueAt(10).x, 0.0f);

    const KeyTrack jump = track(TrackProperty::Position, {{0, {0, 0}}, {10, {10, 0}}, {10, {500, 0}}, {20, {600, 0}}});
    EXPECT_FLOAT_EQ(jump.valueAt(10).x, 500.0f);
    EXPECT_FLOAT_EQ(jump.valueAt(15).x, 550.0f);
}

// A playing timeline looks its tracks up through a cursor: whatever order the
// frames come in, the value must be the one the plain look-up gives, bit for
// bit (a step, equal keys, two keys on one frame, after the last key, -0,
// keys out of frame order).
TEST(KeyTrack, ACursorGivesTheSameValuesAsThePlainLookUp) {
    const std::vector<KeyTrack> tracks = {
        track(TrackProperty::Position,
              {{0, {0, 0}, Tween::Linear}, {10, {100, -50}, Tween::Step}, {20, {0, 0}, Tween::EaseInOut}, {30, {5, 5}}}),
        track(TrackProperty::Scale, {{0, {1, 1}, Tween::EaseOut}, {15, {1, 1}, Tween::EaseIn}, {30, {1.2f, 0.8f}}}),
        track(TrackProperty::Visible, {{0, {0, 0}}, {10, {1, 0}}, {10, {0, 0}}, {20, {1, 0}}}),
        track(TrackProperty::Opacity, {{5, {-0.0f, 0}, Tween::Linear}, {25, {-0.0f, 0}, Tween::Linear}, {26, {0, 0}}}),
        track(TrackProperty::Rotation, {{12, {90, 0}}}),
        track(TrackProperty::Rotation, {}),
        // Out of frame order: a span found at 25 (10..30) is not the one the
        // look-up ends on at 19.
        track(TrackProperty::Position, {{0, {0, 0}}, {20, {20, 0}}, {10, {100, 0}}, {30, {0, 0}}}),
    };
    std::vector<float> frames;
    for (float f = -2.0f; f <= 34.0f; f += 0.25f) frames.push_back(f);
    for (float f = 34.0f; f >= -2.0f; f -= 1.5f) frames.push_back(f);  // backwards, as a loop wraps
    for (float f : {10.0f, 20.0f, 9.99f, 10.0f, 0.0f, 30.0f, 5.0f, 25.0f, 25.5f, 26.0f, 12.0f}) frames.push_back(f);
    for (size_t t = 0; t < tracks.size(); ++t) {
        KeyTrack::Cursor cursor;
        cursor.keysInOrder = tracks[t].keysInOrder();
        for (float f : frames) {
            const auto plain = tracks[t].valueAt(f);
            const auto viaCursor = tracks[t].valueAt(f, cursor);
            EXPECT_EQ(std::signbit(plain.x), std::signbit(viaCursor.x)) << "track " << t << " frame " << f;
            EXPECT_FLOAT_EQ(plain.x, viaCursor.x) << "track " << t << " frame " << f;
            EXPECT_FLOAT_EQ(plain.y, viaCursor.y) << "track " << t << " frame " << f;
        }
    }
    EXPECT_FALSE(tracks.back().keysInOrder());
    EXPECT_TRUE(tracks[2].keysInOrder());
}

std::uint32_t bits(float value) {
    std::uint32_t out = 0;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

// The frames a play head shows come with rounding error, jump back to a
// clip's start, wrap round a loop and stop on a pose: through all of them the
// cursor must give the plain look-up's value, bit for bit, for every easing.
TEST(KeyTrack, ACursorFollowsThePlayHeadThroughJumpsWrapsAndPoses) {
    struct Shown : PlayheadClient {
        std::vector<KeyTrack> tracks;
        std::vector<KeyTrack::Cursor> cursors;
        int frames = 0;
        void applyFrame(float frame) override {
            ++frames;
            for (size_t t = 0; t < tracks.size(); ++t) {
                const auto plain = tracks[t].valueAt(frame);
                const auto viaCursor = tracks[t].valueAt(frame, cursors[t]);
                ASSERT_EQ(bits(plain.x), bits(viaCursor.x)) << "track " << t << " frame " << frame;
                ASSERT_EQ(bits(plain.y), bits(viaCursor.y)) << "track " << t << " frame " << frame;
            }
        }
        void frameEvent(const FrameEventKey&) override {}
    } shown;
    shown.tracks = {
        track(TrackProperty::Scale, {{0, {1, 1}, Tween::EaseOut},
                                     {15, {1.1f, 1.1f}, Tween::Linear},
                                     {20, {1.1f, 1.1f}, Tween::EaseIn},
                                     {30, {1, 1}, Tween::EaseInOut},
                                     {45, {0.3f, -0.0f}, Tween::Step},
                                     {50, {0.5f, 0}}}),
        track(TrackProperty::Rotation, {{0, {0, 0}}, {60, {-360, 0}}}),
        track(TrackProperty::Visible, {{0, {1, 0}}, {30, {0, 0}}, {30, {1, 0}}, {55, {0, 0}}}),
        track(TrackProperty::Position, {{10, {-0.0f, 5}}, {40, {-0.0f, 5}, Tween::EaseIn}, {40, {3, 4}}}),
    };
    shown.cursors.resize(shown.tracks.size());
    TimelineData data;
    data.duration = 60;
    data.clips = {Clip{"In", 0, 30}, Clip{"Out", 30, 60}};
    TimelinePlayhead head(data, shown);
    const auto steps = [&head](int n, double seconds) {
        for (int i = 0; i < n; ++i) head.step(seconds);
    };
    head.play("In", false);
    steps(35, 1.0 / 60.0);  // to its end and past it
    head.play("Out", false);
    steps(12, 1.0 / 60.0);
    head.play("In", false);  // back to the start
    steps(7, 1.0 / 60.0);
    head.gotoFrameAndPlay(12, 50, true);
    steps(80, 1.3 / 60.0);  // wraps round
    head.step(0.9);         // a long step
    head.gotoFrameAndPause(17);
    head.gotoFrameAndPause(45);
    head.gotoFrameAndPause(3);
    head.play("In", false);  // replayed from its start
    steps(31, 1.0 / 60.0);
    EXPECT_GT(shown.frames, 150);
}

}  // namespace
