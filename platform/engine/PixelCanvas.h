#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/AffineTransform.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/BlendFunc.h"
#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"

namespace engine {

// One textured rectangle to draw: `source` pixels (row 0 on top) inside
// `textureRect` (in source pixels, origin top-left) spread over the local
// rectangle (0, 0)-(size) and mapped onto the canvas by `transform`.
struct QuadDraw {
    const Bitmap* source = nullptr;
    Rect textureRect;
    // The rectangle was stored turned a quarter clockwise in the source
    // (sheet packers do that); textureRect keeps the upright width and height.
    bool rotated = false;
    bool flippedX = false;
    bool flippedY = false;
    Size size;
    AffineTransform transform;
    // Multiplies every texel (vertex colour).
    Color4F color;
    BlendFunc blend = BlendFunc::alphaPremultiplied();
    // Bilinear sampling; nearest texel otherwise.
    bool linear = true;
    // When set, only canvas points (pixel centres) it accepts are drawn.
    std::function<bool(const Vec2& canvasPoint)> keep;
};

// A software frame buffer: RGBA8, row 0 at the bottom, y up, one unit a
// pixel. Pixels are sampled at their centres. An optional clip mask (one byte
// a pixel) limits where draws land; stencil passes write such masks.
class PixelCanvas {
public:
    PixelCanvas() = default;
    PixelCanvas(int width, int height) : pixels_(width, height) {}

    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    bool empty() const { return pixels_.empty(); }
    const Bitmap& pixels() const { return pixels_; }
    Bitmap& pixels() { return pixels_; }

    void clear(const Color4B& color);
    void draw(const QuadDraw& quad);

    // Clip masks: nonzero bytes let draws through. The mask stack is
    // intersected; an empty stack lets everything through.
    using Mask = std::vector<std::uint8_t>;
    Mask fullMask(std::uint8_t value) const;
    // Marks in `mask` every pixel the quad covers whose drawn alpha is above
    // `alphaThreshold` (a threshold of 1 or more takes the quad's whole area).
    void coverInto(const QuadDraw& quad, float alphaThreshold, Mask& mask) const;
    void pushMask(Mask mask);
    void popMask();
    bool hasMask() const { return !masks_.empty(); }

private:
    template <class Fn>
    void forEachFragment(const QuadDraw& quad, Fn&& fn) const;

    Bitmap pixels_;
    std::vector<Mask> masks_;  // each already intersected with the one below
};

}  // namespace engine
