#pragma once

#include <functional>
#include <string>

#include "platform/engine/timeline/TimelineData.h"

namespace engine {
namespace timeline {

// Receives what the play head does: the frame to show and the frame events
// it passes. The owner applies the frame to its nodes.
class PlayheadClient {
public:
    virtual ~PlayheadClient() = default;
    virtual void applyFrame(float frame) = 0;
    virtual void frameEvent(const FrameEventKey& key) = 0;
};

// The play state of one timeline, free of any node: which range plays,
// where the head is, and when the range's last frame has been reached.
// Callbacks may start another clip, pause or replace the callbacks; the
// head notices and stops the step it was in.
class TimelinePlayhead {
public:
    TimelinePlayhead(const TimelineData& data, PlayheadClient& client);

    // Plays the named clip from its first frame; false (and nothing
    // changes) when the timeline has no such clip.
    bool play(const std::string& clipName, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPause(int frame);
    void pause();
    // Continues a paused range; a range that ran to its end stays ended.
    void resume();
    bool isPlaying() const { return playing_; }

    void setTimeSpeed(float speed);
    float getTimeSpeed() const { return speed_; }

    int getCurrentFrame() const;
    float getCurrentFramePosition() const { return static_cast<float>(frame_); }
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    bool isLooping() const { return loop_; }

    // Called when the playing range reaches its last frame (every pass
    // when looping). Setting replaces the previous callback.
    void setLastFrameCallback(std::function<void()> callback);
    void clearLastFrameCallback();
    bool hasLastFrameCallback() const { return static_cast<bool>(lastFrame_); }

    // Moves the head by dt seconds of play time (scaled by the speed).
    void step(double dt);
    // Seconds until the head next reports something (a frame event or the
    // range's end); a very large number when it is not moving.
    double timeToNextEvent() const;

private:
    // The rest of a step that reports something or reaches the range's end.
    void stepOn();
    void fireEventsThrough(int frame);
    void reachEnd();
    int clampFrame(int frame) const;

    const TimelineData& data_;
    PlayheadClient& client_;
    double frame_ = 0.0;
    int start_ = 0;
    int end_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    float speed_ = 1.0f;
    int lastEventFrame_ = -1;  // frame events up to here have been reported
    unsigned generation_ = 0;  // bumped by every jump, so callbacks can be noticed
    std::function<void()> lastFrame_;
};

}  // namespace timeline
}  // namespace engine
