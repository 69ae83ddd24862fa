#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
namespace timeline {

// Timelines run at a fixed editor rate; frame numbers in layout files count
// sixtieths of a second.
constexpr float kFramesPerSecond = 60.0f;

// A named frame range of a timeline ("Appear" = frames 0..30, say).
struct Clip {
    std::string name;
    int startFrame = 0;
    int endFrame = 0;
};

enum class TrackProperty { Position, Scale, Opacity, Visible, Rotation };

enum class Tween { Linear, Step, EaseIn, EaseOut, EaseInOut };

// Two components are enough for every animated property: position and scale
// use both, opacity, rotation and visibility only `x`.
struct KeyValue {
    float x = 0.0f;
    float y = 0.0f;
};

struct Keyframe {
    int frame = 0;
    KeyValue value;
    Tween tween = Tween::Linear;  // how the value moves towards the next key
};

// How far a tween has moved at t (0..1) of its span.
inline float ease(Tween tween, float t) {
    if (tween == Tween::Linear) return t;  // most keys
    switch (tween) {
    case Tween::EaseIn:
        return t * t;
    case Tween::EaseOut:
        return t * (2.0f - t);
    case Tween::EaseInOut:
        return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Tween::Step:
        return 0.0f;
    case Tween::Linear:
        break;
    }
    return t;
}

// The keys of one property of one node. The node is named by a path of node
// names from the timeline's root ("center/popUpBase"); "" is the root itself.
struct KeyTrack {
    std::string target;
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;  // sorted by frame (the parser sorts them)

    // The property's value at a (possibly fractional) frame. Before the first
    // key the first key holds, after the last the last one does.
    KeyValue valueAt(float frame) const;
    // Where the last look-up of a playing track ended, so that the next,
    // at a nearby frame, finds its key span from there without a search and
    // blends from what the span already worked out. A span over which the
    // value cannot change (a step, two equal keys, after the last key) keeps
    // its value.
    struct Cursor {
        std::size_t span = 0;  // index of the key the span starts at
        bool holds = false;    // `value` stands for every frame in (from, to)
        float from = 0.0f;     // the span's key frames; (0, 0) holds no frame
        float to = 0.0f;
        KeyValue value;
        // The blend of a span that moves: its first value, the difference
        // to the next key's, its length in frames and its easing.
        KeyValue start;
        KeyValue change;
        float length = 1.0f;
        Tween tween = Tween::Linear;
        // Keys out of frame order cannot be searched from a span: each frame
        // is looked up in full.
        bool keysInOrder = true;
    };
    // The same value as valueAt(frame).
    KeyValue valueAt(float frame, Cursor& cursor) const {
        // Strictly inside the span the search would end on the same key, and
        // between() gives from.value + (to.value - from.value) * t with
        // t > 0: a span that cannot move keeps the value worked out, one that
        // moves blends the same way from what the cursor kept.
        if (cursor.from < frame && frame < cursor.to) {
            if (cursor.holds) return cursor.value;
            const float t = ease(cursor.tween, (frame - cursor.from) / cursor.length);
            return KeyValue{cursor.start.x + cursor.change.x * t, cursor.start.y + cursor.change.y * t};
        }
        return valueNear(frame, cursor);
    }
    // Whether the keys are in frame order, as the parser leaves them.
    bool keysInOrder() const;

private:
    KeyValue valueNear(float frame, Cursor& cursor) const;
    KeyValue between(std::size_t i, float frame) const;
};

// A named marker on one node at one frame; the timeline reports it to its
// frame-event listener when the play head passes the frame.
struct FrameEventKey {
    int frame = 0;
    std::string target;
    std::string name;
};

struct TimelineData {
    int duration = 0;  // last frame of the whole timeline
    std::vector<Clip> clips;
    std::vector<KeyTrack> tracks;
    std::vector<FrameEventKey> events;  // sorted by frame

    const Clip* findClip(const std::string& name) const;
};

const char* trackPropertyName(TrackProperty property);

}  // namespace timeline
}  // namespace engine
