#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/AffineTransform.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/BlendFunc.h"
#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"

namespace engine {

// Where draws may land: a box of whole canvas pixels, [x0, x1) × [y0, y1),
// and inside it, when there is a mask, only the pixels whose byte is
// nonzero. The mask covers its own box: its byte for pixel (x, y) is at
// (y - maskY) × maskStride + (x - maskX).
struct PixelClip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> mask;
    int maskX = 0, maskY = 0, maskStride = 0;

    static PixelClip box(int x0, int y0, int x1, int y1) {
        PixelClip clip;
        clip.x0 = x0, clip.y0 = y0, clip.x1 = x1, clip.y1 = y1;
        return clip;
    }
    bool isEmpty() const { return x0 >= x1 || y0 >= y1; }
    // Whether a draw may land on the pixel.
    bool lets(int x, int y) const {
        if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
        return !mask || (*mask)[static_cast<std::size_t>(y - maskY) * static_cast<std::size_t>(maskStride) +
                                static_cast<std::size_t>(x - maskX)] != 0;
    }
};

// One textured rectangle to draw: `source` pixels (row 0 on top) inside
// `textureRect` (in source pixels, origin top-left) spread over the local
// rectangle (0, 0)-(size) and mapped onto the canvas by `transform`.
struct QuadDraw {
    const Bitmap* source = nullptr;
    // Holds the source when nothing else does (a glyph, a gradient).
    std::shared_ptr<const Bitmap> ownedSource;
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
    // When set, the draw stays inside it (a clipping node's stencil, a
    // clipping panel), whenever it is drawn.
    std::shared_ptr<const PixelClip> clip;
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
    // The same into the mask of a clip's box (`box`'s mask fields say where
    // its bytes lie; its own mask is not consulted, the quad's clip is).
    void coverInto(const QuadDraw& quad, float alphaThreshold, const PixelClip& box,
                   std::vector<std::uint8_t>& mask) const;
    void pushMask(Mask mask);
    void popMask();
    bool hasMask() const { return !masks_.empty(); }

    // The whole canvas as a clip.
    PixelClip wholeClip() const { return PixelClip::box(0, 0, width(), height()); }

    // The blends drawn by a path of their own (the canvas's business).
    enum class BlendPath : int;

private:
    // Calls fn(pixel index, sample) for every pixel the quad covers inside
    // the clips, with the quad's picture sampled there by a Sampler.
    template <class Sampler, class Fn>
    void forEachFragment(const QuadDraw& quad, Fn&& fn) const;
    template <BlendPath path>
    void drawWith(const QuadDraw& quad);

    Bitmap pixels_;
    std::vector<Mask> masks_;  // each already intersected with the one below
};

}  // namespace engine
