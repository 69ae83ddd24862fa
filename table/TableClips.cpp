#include "table/TableClips.h"

#include "platform/engine/timeline/ActionTimeline.h"

namespace TableClips {

void play(engine::timeline::ActionTimeline* timeline, const std::string& clip, bool loop) {
    if (timeline) timeline->play(clip, loop);
}
void gotoFrameAndPause(engine::timeline::ActionTimeline* timeline, int frame) {
    if (timeline) timeline->gotoFrameAndPause(frame);
}
void setLastFrameCall(engine::timeline::ActionTimeline* timeline, std::function<void()> call) {
    if (timeline) timeline->setLastFrameCallFunc(std::move(call));
}
void clearLastFrameCall(engine::timeline::ActionTimeline* timeline) {
    if (timeline) timeline->clearLastFrameCallFunc();
}

}  // namespace TableClips
