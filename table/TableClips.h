#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
namespace timeline {
class ActionTimeline;
}
}  // namespace engine

// The few timeline calls the table makes, each harmless on a null timeline
// (a table without its layouts still plays its game).
namespace TableClips {
void play(engine::timeline::ActionTimeline* timeline, const std::string& clip, bool loop);
void gotoFrameAndPause(engine::timeline::ActionTimeline* timeline, int frame);
void setLastFrameCall(engine::timeline::ActionTimeline* timeline, std::function<void()> call);
void clearLastFrameCall(engine::timeline::ActionTimeline* timeline);

// A layout's tree and its timeline from one reading of the file (a table
// loads several per game). Both null when the layout cannot be loaded; the
// tree is autoreleased, the timeline too, and not yet run.
struct Layout {
    engine::Node* root = nullptr;
    engine::timeline::ActionTimeline* timeline = nullptr;
};
Layout load(const std::string& layoutName);
}  // namespace TableClips
