#include "platform/engine/timeline/TimelinePlayhead.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace timeline {

namespace {
// Frame-sized steps add up with rounding error; a head this close to a frame
// counts as on it, so a range that ends on a frame boundary ends on time.
constexpr double kFrameEpsilon = 1e-3;
}  // namespace

TimelinePlayhead::TimelinePlayhead(const TimelineData& data, PlayheadClient& client)
    : data_(data), client_(client), end_(data.duration) {}

int TimelinePlayhead::clampFrame(int frame) const {
    return std::max(0, std::min(frame, data_.duration));
}

bool TimelinePlayhead::play(const std::string& clipName, bool loop) {
    const Clip* clip = data_.findClip(clipName);
    if (clip == nullptr) {
        return false;
    }
    gotoFrameAndPlay(clip->startFrame, clip->endFrame, loop);
    return true;
}

void TimelinePlayhead::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    ++generation_;
    start_ = clampFrame(startFrame);
    end_ = std::max(start_, clampFrame(endFrame));
    loop_ = loop;
    playing_ = true;
    frame_ = start_;
    lastEventFrame_ = start_ - 1;
    const unsigned generation = generation_;
    client_.applyFrame(static_cast<float>(frame_));
    if (generation == generation_) {
        fireEventsThrough(start_);
    }
}

void TimelinePlayhead::gotoFrameAndPause(int frame) {
    ++generation_;
    playing_ = false;
    frame_ = clampFrame(frame);
    lastEventFrame_ = static_cast<int>(frame_);
    client_.applyFrame(static_cast<float>(frame_));
}

void TimelinePlayhead::pause() {
    playing_ = false;
}

void TimelinePlayhead::resume() {
    if (loop_ || frame_ + kFrameEpsilon < end_) {
        playing_ = true;
    }
}

void TimelinePlayhead::setTimeSpeed(float speed) {
    speed_ = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
}

int TimelinePlayhead::getCurrentFrame() const {
    return static_cast<int>(std::floor(frame_ + kFrameEpsilon));
}

void TimelinePlayhead::setLastFrameCallback(std::function<void()> callback) {
    lastFrame_ = std::move(callback);
}

void TimelinePlayhead::clearLastFrameCallback() {
    lastFrame_ = nullptr;
}

void TimelinePlayhead::fireEventsThrough(int frame) {
    if (data_.events.empty()) {
        return;  // nothing to report, nor to remember having reported
    }
    const unsigned generation = generation_;
    for (const FrameEventKey& key : data_.events) {
        if (key.frame <= lastEventFrame_) {
            continue;
        }
        if (key.frame > frame) {
            break;
        }
        lastEventFrame_ = key.frame;
        client_.frameEvent(key);
        if (generation != generation_) {
            return;
        }
    }
    lastEventFrame_ = std::max(lastEventFrame_, frame);
}

void TimelinePlayhead::reachEnd() {
    // The callback may replace or clear itself (or start the next clip), so
    // it runs from a copy.
    std::function<void()> callback = lastFrame_;
    if (callback) {
        callback();
    }
}

double TimelinePlayhead::timeToNextEvent() const {
    constexpr double kNever = 1.0e12;
    if (!playing_ || speed_ <= 0.0f) {
        return kNever;
    }
    double next = end_;
    for (const FrameEventKey& key : data_.events) {
        if (key.frame > lastEventFrame_) {
            next = std::min(next, static_cast<double>(key.frame));
            break;
        }
    }
    const double frames = std::max(0.0, next - frame_ - kFrameEpsilon);
    return frames / (static_cast<double>(kFramesPerSecond) * speed_);
}

void TimelinePlayhead::step(double dt) {
    if (!playing_ || !(dt > 0.0) || !std::isfinite(dt)) {
        return;
    }
    frame_ += dt * kFramesPerSecond * speed_;
    if (frame_ + kFrameEpsilon < end_ && data_.events.empty()) {
        // Most steps: inside the range and without frame events there is
        // nothing to report (nor to remember having reported) on the way.
        client_.applyFrame(static_cast<float>(frame_));
        return;
    }
    stepOn();
}

void TimelinePlayhead::stepOn() {
    const unsigned generation = generation_;
    if (frame_ + kFrameEpsilon < end_) {
        client_.applyFrame(static_cast<float>(frame_));
        if (generation == generation_) {
            fireEventsThrough(getCurrentFrame());
        }
        return;
    }

    // The range's last frame is reached: show it and report what lies on the way.
    const double overshoot = std::max(0.0, frame_ - end_);
    frame_ = end_;
    client_.applyFrame(static_cast<float>(end_));
    if (generation != generation_) {
        return;
    }
    fireEventsThrough(end_);
    if (generation != generation_) {
        return;
    }
    if (!loop_) {
        playing_ = false;
        reachEnd();
        return;
    }
    reachEnd();
    if (generation != generation_ || !playing_) {
        return;
    }
    // Wrap round; a long step never runs the range more than once.
    const int span = end_ - start_;
    frame_ = start_ + (span > 0 ? std::fmod(overshoot, static_cast<double>(span)) : 0.0);
    lastEventFrame_ = start_ - 1;
    client_.applyFrame(static_cast<float>(frame_));
    if (generation == generation_) {
        fireEventsThrough(getCurrentFrame());
    }
}

}  // namespace timeline
}  // namespace engine
