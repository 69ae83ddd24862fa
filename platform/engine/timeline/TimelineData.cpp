#include "platform/engine/timeline/TimelineData.h"

#include <limits>

namespace engine {
namespace timeline {

inline KeyValue KeyTrack::between(size_t i, float frame) const {
    const Keyframe& from = keys[i];
    if (i + 1 == keys.size()) {
        return from.value;
    }
    const Keyframe& to = keys[i + 1];
    // Visibility cannot be blended: it switches on the key.
    const Tween tween = property == TrackProperty::Visible ? Tween::Step : from.tween;
    const float span = static_cast<float>(to.frame - from.frame);
    const float t = ease(tween, (frame - static_cast<float>(from.frame)) / span);
    return KeyValue{from.value.x + (to.value.x - from.value.x) * t,
                    from.value.y + (to.value.y - from.value.y) * t};
}

KeyValue KeyTrack::valueAt(float frame) const {
    if (keys.empty()) {
        return KeyValue{};
    }
    if (frame <= static_cast<float>(keys.front().frame)) {
        return keys.front().value;
    }
    // The last key at or before the frame (with equal frames the later key
    // in the list wins, so a jump can be written as two keys on one frame).
    size_t i = 0;
    while (i + 1 < keys.size() && static_cast<float>(keys[i + 1].frame) <= frame) {
        ++i;
    }
    return between(i, frame);
}

KeyValue KeyTrack::valueNear(float frame, Cursor& cursor) const {
    if (!cursor.keysInOrder) {
        return valueAt(frame);
    }
    const size_t count = keys.size();
    if (count == 0) {
        return KeyValue{};
    }
    const Keyframe* const key = keys.data();
    if (frame <= static_cast<float>(key[0].frame)) {
        return key[0].value;
    }
    // With the keys in order, every key before one at or before the frame is
    // too: the search from 0 would pass the cursor's key on its way.
    size_t i = cursor.span;
    if (i >= count || static_cast<float>(key[i].frame) > frame) {
        i = 0;
    }
    while (i + 1 < count && static_cast<float>(key[i + 1].frame) <= frame) {
        ++i;
    }
    cursor.span = i;
    cursor.from = static_cast<float>(key[i].frame);
    if (i + 1 == count) {
        // After the last key its value holds.
        cursor.to = std::numeric_limits<float>::infinity();
        cursor.holds = true;
        cursor.value = key[i].value;
        return key[i].value;
    }
    // As between() works it out, keeping what the span's later frames need.
    const Keyframe& next = key[i + 1];
    const Tween tween = property == TrackProperty::Visible ? Tween::Step : key[i].tween;
    cursor.to = static_cast<float>(next.frame);
    cursor.start = key[i].value;
    cursor.change = KeyValue{next.value.x - key[i].value.x, next.value.y - key[i].value.y};
    cursor.length = static_cast<float>(next.frame - key[i].frame);
    cursor.tween = tween;
    const float t = ease(tween, (frame - cursor.from) / cursor.length);
    const KeyValue value{cursor.start.x + cursor.change.x * t, cursor.start.y + cursor.change.y * t};
    // A step multiplies the difference by 0 whatever the frame; no
    // difference stays none (-0 or +0 alike, by its sign, for every t > 0).
    cursor.holds = tween == Tween::Step || (cursor.change.x == 0.0f && cursor.change.y == 0.0f);
    cursor.value = value;
    return value;
}

bool KeyTrack::keysInOrder() const {
    for (size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].frame < keys[i - 1].frame) return false;
    }
    return true;
}

const Clip* TimelineData::findClip(const std::string& name) const {
    for (const Clip& clip : clips) {
        if (clip.name == name) {
            return &clip;
        }
    }
    return nullptr;
}

const char* trackPropertyName(TrackProperty property) {
    switch (property) {
    case TrackProperty::Position:
        return "position";
    case TrackProperty::Scale:
        return "scale";
    case TrackProperty::Opacity:
        return "opacity";
    case TrackProperty::Visible:
        return "visible";
    case TrackProperty::Rotation:
        return "rotation";
    }
    return "?";
}

}  // namespace timeline
}  // namespace engine
