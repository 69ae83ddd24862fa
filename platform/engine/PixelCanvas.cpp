#include "platform/engine/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba texel(const Bitmap& src, int x, int y) {
    x = std::clamp(x, 0, src.width - 1);
    y = std::clamp(y, 0, src.height - 1);
    const std::uint8_t* p = src.at(x, y);
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// Whole part of a coordinate, kept in [lo, hi]; NaN and huge values from a
// degenerate transform or a bad frame rectangle must not reach a cast.
int clampedFloor(float v, int lo, int hi) {
    if (!(v >= static_cast<float>(lo))) return lo;
    if (!(v <= static_cast<float>(hi))) return hi;
    return static_cast<int>(std::floor(v));
}

Rgba sample(const Bitmap& src, float u, float v, bool linear) {
    if (!linear) {
        return texel(src, clampedFloor(u, 0, src.width - 1), clampedFloor(v, 0, src.height - 1));
    }
    float x = std::clamp(u - 0.5f, -1.f, static_cast<float>(src.width));
    float y = std::clamp(v - 0.5f, -1.f, static_cast<float>(src.height));
    if (x != x) x = 0.f;
    if (y != y) y = 0.f;
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0);
    float fy = y - static_cast<float>(y0);
    Rgba p00 = texel(src, x0, y0), p10 = texel(src, x0 + 1, y0);
    Rgba p01 = texel(src, x0, y0 + 1), p11 = texel(src, x0 + 1, y0 + 1);
    auto mix = [&](float a, float b, float c, float d) {
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
    };
    return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
            mix(p00.b, p10.b, p01.b, p11.b), mix(p00.a, p10.a, p01.a, p11.a)};
}

// Factor for one channel; `c` is the channel's own source or destination value.
float factor(BlendFactor f, const Rgba& s, const Rgba& d, float sc, float dc) {
    switch (f) {
        case BlendFactor::ZERO: return 0.f;
        case BlendFactor::ONE: return 1.f;
        case BlendFactor::SRC_COLOR: return sc;
        case BlendFactor::ONE_MINUS_SRC_COLOR: return 1.f - sc;
        case BlendFactor::SRC_ALPHA: return s.a;
        case BlendFactor::ONE_MINUS_SRC_ALPHA: return 1.f - s.a;
        case BlendFactor::DST_COLOR: return dc;
        case BlendFactor::ONE_MINUS_DST_COLOR: return 1.f - dc;
        case BlendFactor::DST_ALPHA: return d.a;
        case BlendFactor::ONE_MINUS_DST_ALPHA: return 1.f - d.a;
    }
    return 0.f;
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

}  // namespace

void PixelCanvas::clear(const Color4B& color) {
    for (std::size_t i = 0; i + 3 < pixels_.pixels.size(); i += 4) {
        pixels_.pixels[i] = color.r;
        pixels_.pixels[i + 1] = color.g;
        pixels_.pixels[i + 2] = color.b;
        pixels_.pixels[i + 3] = color.a;
    }
}

template <class Fn>
void PixelCanvas::forEachFragment(const QuadDraw& quad, Fn&& fn) const {
    const Bitmap* src = quad.source;
    if (!src || src->empty() || quad.size.width <= 0 || quad.size.height <= 0 || empty()) return;
    const float det = quad.transform.a * quad.transform.d - quad.transform.b * quad.transform.c;
    if (!(det != 0.f) || !std::isfinite(det)) return;  // squashed to a line: covers nothing
    Rect bounds = quad.transform.apply(Rect(0, 0, quad.size.width, quad.size.height));
    const int x0 = clampedFloor(bounds.getMinX(), 0, width());
    const int y0 = clampedFloor(bounds.getMinY(), 0, height());
    const int x1 = clampedFloor(std::ceil(bounds.getMaxX()), 0, width());
    const int y1 = clampedFloor(std::ceil(bounds.getMaxY()), 0, height());
    const AffineTransform inverse = quad.transform.invert();
    const Rect& tr = quad.textureRect;
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            Vec2 local = inverse.apply(Vec2(px + 0.5f, py + 0.5f));
            if (local.x < 0 || local.y < 0 || local.x >= quad.size.width ||
                local.y >= quad.size.height) {
                continue;
            }
            if (quad.keep && !quad.keep(Vec2(px + 0.5f, py + 0.5f))) continue;
            float s = local.x / quad.size.width;   // 0 left, 1 right
            float t = local.y / quad.size.height;  // 0 bottom, 1 top
            if (quad.flippedX) s = 1.f - s;
            if (quad.flippedY) t = 1.f - t;
            float u, v;
            if (quad.rotated) {
                u = tr.origin.x + t * tr.size.height;
                v = tr.origin.y + s * tr.size.width;
            } else {
                u = tr.origin.x + s * tr.size.width;
                v = tr.origin.y + (1.f - t) * tr.size.height;
            }
            Rgba c = sample(*src, u, v, quad.linear);
            c.r *= quad.color.r;
            c.g *= quad.color.g;
            c.b *= quad.color.b;
            c.a *= quad.color.a;
            fn(px, py, c);
        }
    }
}

void PixelCanvas::draw(const QuadDraw& quad) {
    const Mask* mask = masks_.empty() ? nullptr : &masks_.back();
    const std::size_t w = static_cast<std::size_t>(width());
    forEachFragment(quad, [&](int px, int py, const Rgba& s) {
        if (mask && !(*mask)[static_cast<std::size_t>(py) * w + static_cast<std::size_t>(px)]) {
            return;
        }
        std::uint8_t* p = pixels_.at(px, py);
        Rgba d{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
        const float sv[4] = {s.r, s.g, s.b, s.a};
        const float dv[4] = {d.r, d.g, d.b, d.a};
        for (int i = 0; i < 4; ++i) {
            float out = sv[i] * factor(quad.blend.src, s, d, sv[i], dv[i]) +
                        dv[i] * factor(quad.blend.dst, s, d, sv[i], dv[i]);
            p[i] = toByte(out);
        }
    });
}

PixelCanvas::Mask PixelCanvas::fullMask(std::uint8_t value) const {
    return Mask(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()), value);
}

void PixelCanvas::coverInto(const QuadDraw& quad, float alphaThreshold, Mask& mask) const {
    if (mask.size() != static_cast<std::size_t>(width()) * static_cast<std::size_t>(height())) {
        mask = fullMask(0);
    }
    const Mask* clip = masks_.empty() ? nullptr : &masks_.back();
    const std::size_t w = static_cast<std::size_t>(width());
    forEachFragment(quad, [&](int px, int py, const Rgba& s) {
        std::size_t i = static_cast<std::size_t>(py) * w + static_cast<std::size_t>(px);
        if (clip && !(*clip)[i]) return;
        if (alphaThreshold >= 1.f || s.a > alphaThreshold) mask[i] = 1;
    });
}

void PixelCanvas::pushMask(Mask mask) {
    const std::size_t n = static_cast<std::size_t>(width()) * static_cast<std::size_t>(height());
    mask.resize(n, 0);
    if (!masks_.empty()) {
        const Mask& below = masks_.back();
        for (std::size_t i = 0; i < n; ++i) mask[i] = (mask[i] && below[i]) ? 1 : 0;
    }
    masks_.push_back(std::move(mask));
}

void PixelCanvas::popMask() {
    if (!masks_.empty()) masks_.pop_back();
}

}  // namespace engine
