#pragma once

#include <functional>
#include <string>

namespace engine {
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
}  // namespace TableClips
