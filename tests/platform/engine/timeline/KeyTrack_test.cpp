#include <gtest/gtest.h>

#include "platform/engine/timeline/TimelineData.h"

using engine::timeline::Keyframe;
using engine::timeline::KeyTrack;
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

}  // namespace
