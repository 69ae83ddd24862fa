#pragma once

#include <vector>

#include "platform/engine/AffineTransform.h"
#include "platform/engine/PixelCanvas.h"

namespace engine {

// A node that shows pixels of its own (sprites, progress timers, render
// textures). The software renderer asks it for its quads, in drawing order;
// `toCanvas` maps the node's own space onto the canvas. Children are the
// renderer's business, not the node's.
class PixelDrawable {
public:
    virtual ~PixelDrawable() = default;
    virtual void appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const = 0;
};

}  // namespace engine
