#include "platform/engine/timeline/TimelineData.h"

namespace engine {
namespace timeline {

namespace {

float ease(Tween tween, float t) {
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

}  // namespace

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
