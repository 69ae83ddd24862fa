// Feeds arbitrary bytes to the layout-file reader: it must refuse or accept
// them without crashing, and what it accepts must be usable (every clip inside
// the timeline, every track with keys in order) and buildable: the node tree
// is made and each clip played on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Node.h"
#include "platform/engine/layout/LayoutParser.h"
#include "platform/engine/timeline/ActionTimeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::layout::LayoutDesc layout;
    std::string error;
    if (!engine::layout::LayoutParser::parse(text, layout, error)) {
        if (error.empty()) {
            std::abort();  // a refusal always says why
        }
        return 0;
    }
    const auto& tl = layout.timeline;
    for (const auto& clip : tl.clips) {
        if (clip.startFrame < 0 || clip.endFrame < clip.startFrame || clip.endFrame > tl.duration) {
            std::abort();
        }
    }
    for (const auto& track : tl.tracks) {
        if (track.keys.empty()) {
            std::abort();
        }
        for (size_t i = 1; i < track.keys.size(); ++i) {
            if (track.keys[i - 1].frame > track.keys[i].frame) {
                std::abort();
            }
        }
        // Sample between and beyond the keys: no division by a zero span.
        for (float f = -1.0f; f <= static_cast<float>(track.keys.back().frame) + 1.0f; f += 7.5f) {
            const auto v = track.valueAt(f);
            if (v.x != v.x || v.y != v.y) {
                std::abort();
            }
        }
    }
    // Build it and run every clip once (nested files are not found here and
    // become plain nodes).
    engine::Node* root = engine::LayoutLoader::createNode(layout, "fuzz.csb");
    if (root != nullptr) {
        root->retain();
        auto* timeline = engine::timeline::ActionTimeline::create(tl);
        root->runAction(timeline);
        int frameEvents = 0;
        timeline->setFrameEventCallFunc([&frameEvents](const engine::timeline::FrameEvent&) { ++frameEvents; });
        for (const auto& clip : tl.clips) {
            timeline->play(clip.name, false);
            for (int i = 0; i < 4; ++i) {
                timeline->step(0.25);
            }
        }
        root->stopAllActions();
        root->release();
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
