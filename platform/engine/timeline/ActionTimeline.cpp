/*
 * Runs a layout's timeline as an action: the play head keeps the time and calls back into
 * applyFrame() and frameEvent(), which turn frames into node properties and listener calls. Play,
 * jump, pause, resume and step go to the head first, then noteRest() tells the action manager
 * whether a range still plays. The node of each track is kept between frames, stamped with the
 * target and its subtree generation, and looked up again once either differs.
 */
#include "platform/engine/timeline/ActionTimeline.h"

#include <string_view>

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace engine {
namespace timeline {

ActionTimeline* ActionTimeline::create() {
    return create(TimelineData{});
}

ActionTimeline* ActionTimeline::create(TimelineData data) {
    auto* timeline = new ActionTimeline(std::move(data));
    timeline->autorelease();
    return timeline;
}

// data_ has to be filled before head_ is built, since the head keeps a reference to it and reads
// its duration. The track states then point into data_.tracks, so that vector must not be resized
// or replaced later.
ActionTimeline::ActionTimeline(TimelineData data)
    : data_(std::move(data)), head_(data_, *this), tracks_(data_.tracks.size()) {
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        tracks_[i].track = &data_.tracks[i];
        tracks_[i].cursor.keysInOrder = data_.tracks[i].keysInOrder();
    }
    noteRest();
}

void ActionTimeline::play(const std::string& clipName, bool loop) {
    // The head shows the first frame and reports its events before this returns, so a listener may
    // already have paused or started another clip; noteRest() reads whatever state is left.
    if (!head_.play(clipName, loop)) {
        engine::log("timeline: no clip \"%s\"", clipName.c_str());
    }
    noteRest();
}

void ActionTimeline::gotoFrameAndPlay(int startFrame) {
    gotoFrameAndPlay(startFrame, data_.duration, false);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop) {
    gotoFrameAndPlay(startFrame, data_.duration, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    // Going on with a duration of 0 would set the head playing, and the next step would reach the
    // end at frame 0 and run the last-frame callback.
    if (data_.clips.empty() && data_.tracks.empty() && data_.events.empty()) {
        return;  // the stand-in for a layout that could not be read plays nothing
    }
    head_.gotoFrameAndPlay(startFrame, endFrame, loop);
    noteRest();
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    // The frame is clamped to 0..duration and its events are not reported: the head counts them as
    // passed. The range's end stays as it was, which decides whether resume() can go on.
    head_.gotoFrameAndPause(frame);
    noteRest();
}

void ActionTimeline::pause() {
    head_.pause();
    noteRest();
}

void ActionTimeline::resume() {
    head_.resume();
    noteRest();
}

void ActionTimeline::setLastFrameCallFunc(std::function<void()> callback) {
    head_.setLastFrameCallback(std::move(callback));
}

void ActionTimeline::clearLastFrameCallFunc() {
    head_.clearLastFrameCallback();
}

void ActionTimeline::setFrameEventCallFunc(std::function<void(const FrameEvent&)> callback) {
    onFrameEvent_ = std::move(callback);
}

void ActionTimeline::clearFrameEventCallFunc() {
    onFrameEvent_ = nullptr;
}

namespace {
// A child by name, the name given as part of a path (every frame of every
// track asks: no string is made).
Node* childNamed(const Node* node, std::string_view name) {
    for (Node* child : node->getChildren()) {
        if (child->getName() == name) return child;
    }
    return nullptr;
}
}  // namespace

// Walks the path one name at a time through direct children, skipping empty parts, so "a//b" and
// "a/b/" both lead to b under a. The first child with a matching name wins.
Node* ActionTimeline::findTarget(const std::string& path) const {
    Node* node = getTarget();
    if (node == nullptr || path.empty()) {
        return node;
    }
    const std::string_view whole(path);
    size_t begin = 0;
    while (node != nullptr && begin <= whole.size()) {
        const size_t slash = whole.find('/', begin);
        const std::string_view part =
            whole.substr(begin, slash == std::string_view::npos ? std::string_view::npos : slash - begin);
        if (!part.empty()) {
            node = childNamed(node, part);
        }
        if (slash == std::string_view::npos) {
            break;
        }
        begin = slash + 1;
    }
    if (node == nullptr && path.find('/') == std::string::npos) {
        // A bare name may sit anywhere below.
        node = getTarget()->findDescendantByName(path);
    }
    return node;
}

void ActionTimeline::applyFrame(float frame) {
    Node* const target = getTarget();
    if (target == nullptr) {
        return;
    }
    if (trackNodesTarget_ != target || trackNodesGeneration_ != target->getSubtreeGeneration()) {
        // The kept pointers hold no reference to their nodes, so they are followed only while the
        // target and its generation match the marks set here.
        for (TrackState& state : tracks_) state.node = findTarget(state.track->target);
        trackNodesGeneration_ = target->getSubtreeGeneration();
        trackNodesTarget_ = target;
    }
    const auto end = tracks_.end();
    // The node of the track at `state`, once the tracks before it have been
    // shown: a setter that changed the tree (or took the timeline off its
    // node) sends the later tracks to their paths again.
    const auto nodeOf = [this, end](std::vector<TrackState>::iterator state) -> Node* {
        if (state == end) {
            return nullptr;
        }
        Node* const now = getTarget();
        return now == trackNodesTarget_ && now->getSubtreeGeneration() == trackNodesGeneration_
                   ? state->node
                   : findTarget(state->track->target);
    };
    auto state = tracks_.begin();
    // The first track needs no check through nodeOf(), as no setter has run since the look-up
    // above.
    Node* node = state != end ? state->node : nullptr;
    for (; state != end; node = nodeOf(++state)) {
        const KeyTrack& track = *state->track;
        if (node == nullptr) {
            if (!state->warned) {
                state->warned = true;
                engine::log("timeline: no node \"%s\" for its %s track", track.target.c_str(),
                            trackPropertyName(track.property));
            }
            continue;
        }
        const KeyValue v = track.valueAt(frame, state->cursor);
        // The properties the game's layouts key most often come first.
        const TrackProperty property = track.property;
        if (property == TrackProperty::Visible) {
            node->setVisible(v.x >= 0.5f);
        } else if (property == TrackProperty::Scale) {
            node->setScaleX(v.x);
            node->setScaleY(v.y);
        } else if (property == TrackProperty::Rotation) {
            node->setRotation(v.x);
        } else if (property == TrackProperty::Position) {
            node->setPosition(Vec2(v.x, v.y));
        } else if (property == TrackProperty::Opacity) {
            // Clamping comes before the cast because a byte would wrap: 300 gives 255 instead of
            // 44, and 127.5 rounds to 128.
            node->setOpacity(static_cast<std::uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v.x)))));
        }
    }
}

void ActionTimeline::frameEvent(const FrameEventKey& key) {
    if (!onFrameEvent_) {
        return;
    }
    // The listener may replace itself.
    const auto callback = onFrameEvent_;
    callback(FrameEvent{findTarget(key.target), key.name, key.frame});
}

// The copy has the same data and speed but starts idle at frame 0; the playing range and both
// callbacks are not carried over.
Action* ActionTimeline::clone() const {
    ActionTimeline* copy = create(data_);
    copy->setTimeSpeed(getTimeSpeed());
    return copy;
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Dropping the mark makes the next applyFrame() look up the nodes afresh, without relying on
    // the new target differing in address or generation from the last.
    trackNodesTarget_ = nullptr;
    noteRest();
}

void ActionTimeline::step(double dt) {
    // Keep this timeline alive while its callbacks run: one of them may stop
    // it or remove its node.
    retain();
    head_.step(dt);
    noteRest();
    // This may drop the last reference, so no member may be touched after it; noteRest() has to
    // come first.
    release();
}

double ActionTimeline::timeToNextEvent() const {
    return head_.timeToNextEvent();
}

}  // namespace timeline
}  // namespace engine
