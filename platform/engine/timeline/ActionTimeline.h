#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/timeline/FrameEvent.h"
#include "platform/engine/timeline/TimelineData.h"
#include "platform/engine/timeline/TimelinePlayhead.h"

namespace engine {
namespace timeline {

// The timeline of a layout file, run as an action on the layout's root
// node: it plays named clips (frame ranges) and shows each frame's key
// values on the nodes its tracks name. It never ends by itself; it stays on
// its node until stopped, idle between clips.
class ActionTimeline : public Action, private PlayheadClient {
public:
    // An empty timeline (no clips) plays nothing; every call is harmless.
    static ActionTimeline* create();
    static ActionTimeline* create(TimelineData data);

    bool hasClip(const std::string& name) const { return data_.findClip(name) != nullptr; }
    const Clip* getClip(const std::string& name) const { return data_.findClip(name); }
    const TimelineData& getData() const { return data_; }
    int getDuration() const { return data_.duration; }

    // Plays the clip from its first frame; a missing clip is logged and
    // changes nothing.
    void play(const std::string& clipName, bool loop);
    // From a frame to the end of the timeline, or to endFrame.
    void gotoFrameAndPlay(int startFrame);
    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPause(int frame);
    void pause();
    void resume();
    bool isPlaying() const { return head_.isPlaying(); }

    // Play rate, 1 = sixty frames a second; 0 holds the frame.
    void setTimeSpeed(float speed) { head_.setTimeSpeed(speed); }
    float getTimeSpeed() const { return head_.getTimeSpeed(); }

    int getCurrentFrame() const { return head_.getCurrentFrame(); }
    int getStartFrame() const { return head_.getStartFrame(); }
    int getEndFrame() const { return head_.getEndFrame(); }

    // Called when the playing range reaches its last frame; one callback at
    // a time, a new one replaces the old.
    void setLastFrameCallFunc(std::function<void()> callback);
    void clearLastFrameCallFunc();
    bool hasLastFrameCallFunc() const { return head_.hasLastFrameCallback(); }

    void setFrameEventCallFunc(std::function<void(const FrameEvent&)> callback);
    void clearFrameEventCallFunc();

    // The node a track path names under the timeline's node (null when none).
    Node* findTarget(const std::string& path) const;

    // Action.
    Action* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    double timeToNextEvent() const override;

private:
    explicit ActionTimeline(TimelineData data);

    void applyFrame(float frame) override;
    // Between clips there is nothing to step: the action manager passes over
    // it until a clip plays again.
    void noteRest() { setResting(!head_.isPlaying()); }
    void frameEvent(const FrameEventKey& key) override;

    TimelineData data_;
    TimelinePlayhead head_;
    std::function<void(const FrameEvent&)> onFrameEvent_;
    // What each track keeps between frames: its node as last found (every
    // frame applies every track, and the nodes stay the same until the
    // subtree under the timeline's node changes) and where its key search
    // last ended.
    struct TrackState {
        const KeyTrack* track = nullptr;  // in data_, which never changes
        Node* node = nullptr;
        KeyTrack::Cursor cursor;
        bool warned = false;  // a track whose node is missing is logged once
    };
    std::vector<TrackState> tracks_;
    std::uint64_t trackNodesGeneration_ = 0;
    Node* trackNodesTarget_ = nullptr;
};

}  // namespace timeline
}  // namespace engine
