#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
namespace timeline {
class ActionTimeline;
}
}  // namespace engine

// A layout file added to a node, with its timeline kept and run on it: the
// clips of pop-ups, strips and cards. Each play sets its own last-frame
// callback (or none), so no callback of an earlier clip fires at the end of
// the next one. The timeline goes with its owner.
class LayoutClips {
public:
    LayoutClips() = default;
    ~LayoutClips();
    LayoutClips(const LayoutClips&) = delete;
    LayoutClips& operator=(const LayoutClips&) = delete;

    // Adds the layout's tree to `parent` and runs its timeline on the node
    // named `timelineOn` in the tree (the tree's root when empty). The root,
    // or null (logged) when the layout is missing.
    engine::Node* load(engine::Node* parent, const std::string& layoutName, const std::string& timelineOn = "");

    // Plays the clip once; `atLastFrame` runs when it has played.
    void play(const std::string& clip, std::function<void()> atLastFrame = nullptr);
    // Null until loaded.
    engine::timeline::ActionTimeline* timeline() const { return timeline_; }

private:
    engine::timeline::ActionTimeline* timeline_ = nullptr;  // retained
};
