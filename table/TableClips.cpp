#include "table/TableClips.h"

#if __has_include("platform/engine/timeline/ActionTimeline.h")
#include "platform/engine/timeline/ActionTimeline.h"
#define TABLE_CLIPS_PLAY 1
#endif

namespace TableClips {

#if TABLE_CLIPS_PLAY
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
#else
void play(engine::timeline::ActionTimeline*, const std::string&, bool) {}
void gotoFrameAndPause(engine::timeline::ActionTimeline*, int) {}
void setLastFrameCall(engine::timeline::ActionTimeline*, std::function<void()>) {}
void clearLastFrameCall(engine::timeline::ActionTimeline*) {}
#endif

}  // namespace TableClips
