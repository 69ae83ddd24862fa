/*
 * Builds a layout's tree under a parent and keeps a timeline made from the same description, whose
 * clips are then played by name. load() has to succeed first: until then play() returns without
 * running its callback.
 */
#include "ui/LayoutClips.h"

#include <utility>

#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/NodeFinder.h"

LayoutClips::~LayoutClips() {
    if (timeline_ == nullptr) return;
    // The node running the timeline may keep it alive after this object, and the callback's
    // captures may be gone by then.
    timeline_->clearLastFrameCallFunc();
    timeline_->release();
}

engine::Node* LayoutClips::load(engine::Node* parent, const std::string& layoutName, const std::string& timelineOn) {
    // One reading of the file for the tree and the timeline.
    const auto desc = engine::LayoutLoader::readSharedLayout(layoutName);
    engine::Node* root = desc ? engine::LayoutLoader::createNode(*desc, layoutName) : nullptr;
    if (root == nullptr) {
        engine::log("LayoutClips: layout %s missing", layoutName.c_str());
        return nullptr;
    }
    parent->addChild(root);
    // A second load gives up the earlier timeline, but the earlier tree stays under its parent.
    if (timeline_ != nullptr) timeline_->release();
    timeline_ = engine::timeline::ActionTimeline::create(desc->timeline);
    timeline_->retain();
    // A name not found in the tree falls back to the root.
    engine::Node* target = timelineOn.empty() ? root : engine::ui::NodeFinder::find(root, timelineOn);
    (target != nullptr ? target : root)->runAction(timeline_);
    return root;
}

void LayoutClips::play(const std::string& clip, std::function<void()> atLastFrame) {
    if (timeline_ == nullptr) return;
    if (atLastFrame) timeline_->setLastFrameCallFunc(std::move(atLastFrame));
    else timeline_->clearLastFrameCallFunc();
    timeline_->play(clip, false);
}
