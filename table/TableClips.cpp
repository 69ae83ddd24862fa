/*
 * Passes timeline calls on when there is a timeline and drops them when there is none, and loads a
 * layout together with its clips.
 */
#include "table/TableClips.h"

#include "platform/engine/LayoutLoader.h"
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

Layout load(const std::string& layoutName) {
    Layout loaded;
    const auto desc = engine::LayoutLoader::readSharedLayout(layoutName);
    // An unreadable layout returns the empty pair, so callers need to test only the root.
    if (!desc) return loaded;
    loaded.root = engine::LayoutLoader::createNode(*desc, layoutName);
    // The timeline is built from the same description as the tree, and only once the tree exists.
    if (loaded.root) loaded.timeline = engine::timeline::ActionTimeline::create(desc->timeline);
    return loaded;
}

}  // namespace TableClips
