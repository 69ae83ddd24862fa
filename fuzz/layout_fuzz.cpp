// Feeds arbitrary bytes to the layout-file reader: it must refuse or accept
// them without crashing, and what it accepts must be usable (every clip inside
// the timeline, every track with keys in order).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/layout/LayoutParser.h"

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
    return 0;
}
