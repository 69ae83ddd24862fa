/*
 * Draws textured quads into an RGBA byte bitmap in software and turns quads into coverage masks.
 * Both jobs run through forEachFragment, which maps canvas pixel centres back into the quad,
 * applies the clip, the top mask and the quad's own test, and hands a sample to a callback. The
 * draw method picks a blend path, and that decides whether samples are floats or packed bytes.
 * Masks form a stack in which each entry already includes those below it, so drawing consults the
 * last one alone.
 */
#include "platform/engine/PixelCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine {

// Other is handled by the general loop in draw, which looks up a factor for each channel; the rest
// are template arguments of drawWith.
enum class PixelCanvas::BlendPath : int { Replace, PremultipliedOver, StraightOver, Other };

namespace {

using Blend = PixelCanvas::BlendPath;

// Values are usually 0 to 1, but a tint above 1 can push them past it; toByte clamps when a pixel
// is written.
struct Rgba {
    float r, g, b, a;
};

// Byte to 0-1, by table: the same values as b / 255.f, without a division.
const std::array<float, 256>& byteToUnit() {
    // Filled on the first call and shared by the samplers and blend loops afterwards.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<float>(i) / 255.f;
        return t;
    }();
    return table;
}

Rgba unit(const std::uint8_t* p, const std::array<float, 256>& u) {
    return {u[p[0]], u[p[1]], u[p[2]], u[p[3]]};
}

// Whole part of a coordinate, kept in [lo, hi]; NaN and huge values from a
// degenerate transform or a bad frame rectangle must not reach a cast.
int clampedFloor(float v, int lo, int hi) {
    // The comparison is negated so that NaN, which fails every ordered comparison, returns lo here
    // instead of reaching the cast.
    if (!(v >= static_cast<float>(lo))) return lo;
    if (!(v <= static_cast<float>(hi))) return hi;
    return static_cast<int>(std::floor(v));
}

// Branch-free (minss and maxss): pixels vary too much for branches to guess.
inline std::uint8_t toByte(float v) {
    v = std::min(std::max(v, 0.f), 1.f);
    // Adding a half before the truncating cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(static_cast<int>(v * 255.f + 0.5f));
}

// x / 255 rounded, for x up to 255 × 255, on the two 16-bit lanes of a word
// at once (x = lanes 0x00LL00LL).
inline std::uint32_t div255Lanes(std::uint32_t x) {
    // Adding 128 to each lane makes the shifts round. For the largest input, 65025 becomes 65153,
    // plus its high byte 254 is 65407, and the shift leaves 255. As 65407 still fits 16 bits, the
    // low lane never carries into the high one.
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// The same rounding for a single product: 200 × 128 = 25600 becomes 25728, plus 100 is 25828, and
// the shift gives 100.
inline std::uint32_t div255(std::uint32_t x) {
    x += 128u;
    return (x + (x >> 8)) >> 8;
}

// Copying avoids any alignment demand on p. The callers' shifts take red from the low byte, which
// holds on a little-endian machine.
inline std::uint32_t load(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A texel coordinate and the weight of the next texel, for bilinear
// sampling at `c` (texel centres at whole + 0.5) along `size` texels, edges
// clamped as the engine's textures clamp.
struct Tap {
    // Both indices are clamped into the texture, so at an edge they can name the same texel and
    // the weight then changes nothing.
    int first, second;
    float weight;
};

inline Tap tap(float c, int size) {
    // The clamp bounds the cast below even for huge coordinates. NaN passes through it unchanged,
    // hence the self-comparison on the next line.
    float x = std::clamp(c - 0.5f, -1.f, static_cast<float>(size));
    if (x != x) x = 0.f;
    // x is at least -1: the cast of x + 1 is its floor plus one.
    const int i = static_cast<int>(x + 1.f) - 1;
    // With size 4, c = 2.25 gives x = 1.75 and i = 1: texels 1 and 2, weight 0.75. With c = 0.25,
    // x is -0.25 and i is -1, so both indices clamp to texel 0.
    return {std::clamp(i, 0, size - 1), std::clamp(i + 1, 0, size - 1), x - static_cast<float>(i)};
}

// No half-texel shift here: texel i covers i up to i + 1, and a coordinate equal to size still
// yields the last texel.
inline int nearest(float c, int size) { return clampedFloor(c, 0, size - 1); }

// Samples in 0-1 floats: every blend can use them.
class FloatSampler {
public:
    using Value = Rgba;

    // Keeps a reference to the source bitmap, so quad.source must be non-null and outlive the
    // sampler. A pure white colour skips the tint multiplications.
    explicit FloatSampler(const QuadDraw& quad)
        : src_(*quad.source), linear_(quad.linear), color_(quad.color),
          tinted_(quad.color != Color4F(1.f, 1.f, 1.f, 1.f)), table_(byteToUnit()) {}

    // Reads the first texel without looking at the size, so the bitmap must not be empty.
    Value flat() const { return tint(unit(src_.at(0, 0), table_)); }

    Value at(float u, float v) const {
        if (!linear_) return tint(unit(src_.at(nearest(u, src_.width), nearest(v, src_.height)), table_));
        return tint(bilinear(tap(u, src_.width), tap(v, src_.height)));
    }

    // Along one texture row (an upright picture): the rows' tap once.
    class Row {
    public:
        // The vertical tap stays the same along the row, so it is computed once and each pixel
        // needs just a horizontal one.
        Row(const FloatSampler& s, float v) : s_(s), rows_(tap(v, s.src_.height)) {}
        Value at(float u) const { return s_.tint(s_.bilinear(tap(u, s_.src_.width), rows_)); }

    private:
        const FloatSampler& s_;
        Tap rows_;
    };

private:
    Rgba bilinear(const Tap& x, const Tap& y) const {
        const std::uint8_t* top = src_.at(0, y.first);
        const std::uint8_t* bottom = src_.at(0, y.second);
        // Offsets are in bytes, four to a texel, and are added to the row starts taken above.
        const std::size_t a = static_cast<std::size_t>(x.first) * 4, b = static_cast<std::size_t>(x.second) * 4;
        const float fx = x.weight, fy = y.weight;
        auto mix = [&](std::size_t i) {
            return (table_[top[a + i]] * (1 - fx) + table_[top[b + i]] * fx) * (1 - fy) +
                   (table_[bottom[a + i]] * (1 - fx) + table_[bottom[b + i]] * fx) * fy;
        };
        return {mix(0), mix(1), mix(2), mix(3)};
    }
    Rgba tint(Rgba c) const {
        if (!tinted_) return c;
        return {c.r * color_.r, c.g * color_.g, c.b * color_.b, c.a * color_.a};
    }

    const Bitmap& src_;
    bool linear_;
    Color4F color_;
    bool tinted_;
    const std::array<float, 256>& table_;
};

// Samples as premultiplied RGBA bytes in one word (red in the low byte),
// two channels a multiply: the path of the usual over-blend.
class ByteSampler {
public:
    using Value = std::uint32_t;

    // The tint is rounded and clamped to bytes here, unlike in FloatSampler, so a colour component
    // above 1 acts as 1. A tint that rounds to 255 in all four channels counts as none.
    explicit ByteSampler(const QuadDraw& quad) : src_(quad.source->pixels.data()), linear_(quad.linear) {
        width_ = quad.source->width;
        height_ = quad.source->height;
        const float c[4] = {quad.color.r, quad.color.g, quad.color.b, quad.color.a};
        for (int i = 0; i < 4; ++i) tint_[i] = static_cast<std::uint32_t>(toByte(c[i]));
        tinted_ = tint_[0] != 255 || tint_[1] != 255 || tint_[2] != 255 || tint_[3] != 255;
    }

    Value flat() const { return tint(load(src_)); }

    Value at(float u, float v) const {
        if (!linear_) return tint(texel(nearest(u, width_), nearest(v, height_)));
        return tint(bilinear(tap(u, width_), weightOf(tap(v, height_))));
    }

    class Row {
    public:
        Row(const ByteSampler& s, float v) : s_(s) {
            const Tap t = tap(v, s.height_);
            // Keeping pointers to the starts of both rows leaves a horizontal offset as the only
            // address work per pixel.
            top_ = s.src_ + static_cast<std::size_t>(t.first) * static_cast<std::size_t>(s.width_) * 4;
            bottom_ = s.src_ + static_cast<std::size_t>(t.second) * static_cast<std::size_t>(s.width_) * 4;
            fy_ = weight(t.weight);
        }
        Value at(float u) const {
            const Tap x = tap(u, s_.width_);
            const std::uint32_t fx = weight(x.weight);
            const std::size_t a = static_cast<std::size_t>(x.first) * 4, b = static_cast<std::size_t>(x.second) * 4;
            const std::uint32_t upper = lerp(load(top_ + a), load(top_ + b), fx);
            const std::uint32_t lower = lerp(load(bottom_ + a), load(bottom_ + b), fx);
            return s_.tint(lerp(upper, lower, fy_));
        }

    private:
        const ByteSampler& s_;
        const std::uint8_t* top_;
        const std::uint8_t* bottom_;
        std::uint32_t fy_;
    };

private:
    struct RowsTap {
        int first, second;
        std::uint32_t weight;
    };
    // Weights run from 0 to 256, not 255, so that lerp can divide by a shift and a full weight
    // gives exactly the second texel. A weight of 0.25 becomes 64.
    static std::uint32_t weight(float w) {
        return static_cast<std::uint32_t>(std::clamp(static_cast<int>(w * 256.f + 0.5f), 0, 256));
    }
    static RowsTap weightOf(const Tap& t) { return {t.first, t.second, weight(t.weight)}; }
    // a to b by f / 256, each channel rounded.
    static std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
        // The two weights add up to 256, so a lane reaches at most 255 × 256 + 128 = 65408 and
        // cannot spill into its neighbour. For 100 and 200 with f = 64: 19200 + 12800 + 128 =
        // 32128, which shifts down to 125.
        const std::uint32_t g = 256 - f;
        const std::uint32_t rb = ((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f + 0x00800080u) >> 8;
        // Green and alpha are moved down into the same lane positions for the multiply, then
        // shifted back when the halves are joined.
        const std::uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f + 0x00800080u) >> 8;
        return (rb & 0x00FF00FFu) | ((ag & 0x00FF00FFu) << 8);
    }
    std::uint32_t texel(int x, int y) const {
        return load(src_ + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(x)) * 4);
    }
    std::uint32_t bilinear(const Tap& x, const RowsTap& y) const {
        const std::uint32_t fx = weight(x.weight);
        // Blends across each of the two rows first, then between the rows, the same order as
        // Row::at.
        return lerp(lerp(texel(x.first, y.first), texel(x.second, y.first), fx),
                    lerp(texel(x.first, y.second), texel(x.second, y.second), fx), y.weight);
    }
    Value tint(std::uint32_t c) const {
        if (!tinted_) return c;
        std::uint32_t out = 0;
        // Alpha is scaled as well as the colours.
        for (int i = 0; i < 4; ++i) out |= div255(((c >> (8 * i)) & 0xFFu) * tint_[i]) << (8 * i);
        return out;
    }

    const std::uint8_t* src_;
    bool linear_;
    int width_ = 0, height_ = 0;
    std::uint32_t tint_[4] = {255, 255, 255, 255};
    bool tinted_ = false;
};

// Factor for one channel; `c` is the channel's own source or destination value.
float factor(BlendFactor f, const Rgba& s, const Rgba& d, float sc, float dc) {
    // Colour factors use the channel's own value, so it matters which channel sc and dc come from;
    // alpha factors use the whole pixel's alpha for every channel.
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
    // Reached for a value outside the listed factors, which makes its term of the blend vanish.
    return 0.f;
}

// The steps k (from 0) at which lo <= start + k × step < hi may hold, one
// step wider on each side than the exact answer: the fragment test decides
// the edges, this only keeps a row's walk short.
void stepRange(float start, float step, float lo, float hi, long& kMin, long& kMax) {
    // With no step every k has the same value, so the range is either left whole or emptied by
    // putting kMax below kMin. This also avoids dividing by zero.
    if (step == 0.f) {
        if (!(start >= lo && start < hi)) kMax = kMin - 1;
        return;
    }
    // Solves for k at both limits. From start -2.5 with step 0.5, limits 0 and 4 give a = 5 and b
    // = 13, widened to 4 and 14, while the exact steps are 5 to 12.
    float a = (lo - start) / step;
    float b = (hi - start) / step;
    // A negative step meets the upper limit first.
    if (a > b) std::swap(a, b);
    // NaN leaves the range as it was, and the caller's inside test does the trimming.
    if (!(a == a) || !(b == b)) return;
    // Keeps the casts to long in range when a tiny step produces huge quotients.
    const float limit = 1e9f;
    a = std::max(a, -limit);
    b = std::min(b, limit);
    // Narrows the incoming range rather than replacing it, so one call for x and one for y leave
    // their intersection.
    kMin = std::max(kMin, static_cast<long>(std::floor(a)) - 1);
    kMax = std::min(kMax, static_cast<long>(std::ceil(b)) + 1);
}

// Recognises the three presets that have their own loops; any other pair of factors goes the
// general way.
Blend blendOf(const BlendFunc& f) {
    if (f == BlendFunc::disable()) return Blend::Replace;
    if (f == BlendFunc::alphaPremultiplied()) return Blend::PremultipliedOver;
    if (f == BlendFunc::alphaNonPremultiplied()) return Blend::StraightOver;
    return Blend::Other;
}

// One pixel blended in place.
template <Blend mode>
inline void blendPixel(std::uint8_t* p, const Rgba& s, const std::array<float, 256>& table) {
    // mode is a template constant, so each instantiation needs just one of these branches. Replace
    // has no early exit: a transparent source must overwrite the pixel too.
    if (mode == Blend::Replace) {
        p[0] = toByte(s.r);
        p[1] = toByte(s.g);
        p[2] = toByte(s.b);
        p[3] = toByte(s.a);
    } else if (mode == Blend::PremultipliedOver) {
        // Nothing drawn leaves the pixel as it was.
        if (s.a <= 0.f && s.r <= 0.f && s.g <= 0.f && s.b <= 0.f) return;
        // The colour already contains its alpha, so it is added unscaled. That is why the test
        // above checks all four channels: colour with zero alpha still brightens the pixel.
        const float keep = 1.f - s.a;
        p[0] = toByte(s.r + table[p[0]] * keep);
        p[1] = toByte(s.g + table[p[1]] * keep);
        p[2] = toByte(s.b + table[p[2]] * keep);
        p[3] = toByte(s.a + table[p[3]] * keep);
    } else {
        // Every source term below is multiplied by alpha, so zero alpha could not change the
        // pixel.
        if (s.a <= 0.f) return;
        const float keep = 1.f - s.a;
        p[0] = toByte(s.r * s.a + table[p[0]] * keep);
        p[1] = toByte(s.g * s.a + table[p[1]] * keep);
        p[2] = toByte(s.b * s.a + table[p[2]] * keep);
        // Alpha is weighted by itself like the colours, so drawing at alpha 0.5 over an opaque
        // pixel gives 0.25 + 0.5 = 0.75, stored as 191.
        p[3] = toByte(s.a * s.a + table[p[3]] * keep);
    }
}

// Premultiplied over on bytes: out = s + d × (255 - s.alpha) / 255, each
// channel rounded and kept within 255.
inline void overPixel(std::uint8_t* p, std::uint32_t s) {
    if (s == 0) return;
    // An opaque source has keep 0 and is stored as it stands, without reading the destination.
    const std::uint32_t keep = 255 - (s >> 24);
    std::uint32_t out = s;
    if (keep != 0) {
        const std::uint32_t d = load(p);
        const std::uint32_t kept = div255Lanes((d & 0x00FF00FFu) * keep) | (div255Lanes(((d >> 8) & 0x00FF00FFu) * keep) << 8);
        out = 0;
        for (int i = 0; i < 32; i += 8) {
            // Rounding, or a colour larger than its alpha, can take a sum past a byte. Red 200
            // with alpha 100 over red 255 keeps 155 and sums to 355, which would run into green if
            // not capped.
            const std::uint32_t sum = ((s >> i) & 0xFFu) + ((kept >> i) & 0xFFu);
            out |= (sum > 255 ? 255u : sum) << i;
        }
    }
    std::memcpy(p, &out, 4);
}

}  // namespace

// Fills the whole bitmap whatever masks are pushed.
void PixelCanvas::clear(const Color4B& color) {
    const std::uint8_t bytes[4] = {color.r, color.g, color.b, color.a};
    std::uint32_t word;
    std::memcpy(&word, bytes, 4);
    std::uint8_t* p = pixels_.pixels.data();
    const std::size_t n = pixels_.pixels.size() / 4;
    for (std::size_t i = 0; i < n; ++i) std::memcpy(p + i * 4, &word, 4);
}

// Calls fn(index, sample) once for each canvas pixel whose centre lies in the quad and passes the
// masks and tests. The index counts pixels from the start of the bitmap, row by row, so callers
// multiply it by 4 to reach bytes.
template <class Sampler, class Fn>
void PixelCanvas::forEachFragment(const QuadDraw& quad, Fn&& fn) const {
    const Bitmap* src = quad.source;
    // These checks must come before the sampler is built, since its constructor dereferences the
    // source and flat() reads a texel.
    if (!src || src->empty() || quad.size.width <= 0 || quad.size.height <= 0 || empty()) return;
    const float det = quad.transform.a * quad.transform.d - quad.transform.b * quad.transform.c;
    if (!(det != 0.f) || !std::isfinite(det)) return;  // squashed to a line: covers nothing
    Rect bounds = quad.transform.apply(Rect(0, 0, quad.size.width, quad.size.height));
    // The box is half-open, with floor for the low ends and ceil for the high ones: an extent of
    // 2.3 to 5.1 visits columns 2 to 5. Clamping to the canvas keeps every index in the bitmap.
    int x0 = clampedFloor(bounds.getMinX(), 0, width());
    int y0 = clampedFloor(bounds.getMinY(), 0, height());
    int x1 = clampedFloor(std::ceil(bounds.getMaxX()), 0, width());
    int y1 = clampedFloor(std::ceil(bounds.getMaxY()), 0, height());
    const PixelClip* clip = quad.clip.get();
    if (clip) {
        x0 = std::max(x0, clip->x0);
        y0 = std::max(y0, clip->y0);
        x1 = std::min(x1, clip->x1);
        y1 = std::min(y1, clip->y1);
    }
    if (x0 >= x1 || y0 >= y1) return;
    // Mask bytes are read without a bounds test, so the clip's box has to lie within the area its
    // mask covers.
    const std::uint8_t* clipMask = clip && clip->mask ? clip->mask->data() : nullptr;
    const std::size_t clipStride = clipMask ? static_cast<std::size_t>(clip->maskStride) : 0;
    // The top entry is enough because pushMask has already combined it with the ones below.
    const std::uint8_t* stackMask = masks_.empty() ? nullptr : masks_.back().data();
    // Settled once per quad, so that unmasked quads skip three tests per pixel.
    const bool plain = !clipMask && !stackMask && !quad.keep;
    const std::size_t w = static_cast<std::size_t>(width());

    // Takes canvas points to the quad's local space; the determinant check above guarantees that
    // it exists.
    const AffineTransform inverse = quad.transform.invert();
    const float quadW = quad.size.width, quadH = quad.size.height;
    const Sampler sampler(quad);
    // A one-texel picture (a colour fill) is the same wherever it is sampled.
    const bool flat = src->width == 1 && src->height == 1;
    const typename Sampler::Value flatValue = sampler.flat();
    // Texture coordinates are affine in the local point: u = u0 + ux x + uy y.
    const Rect& tr = quad.textureRect;
    // Local y grows upwards while texture rows grow downwards, hence the negative vy. A 30 by 40
    // rectangle at (10, 20) drawn at its own size has v0 = 60 and vy = -1, so the local bottom
    // maps to v = 60 and the top to v = 20.
    float u0, ux, uy, v0, vx, vy;
    {
        // s runs 0 to 1 from the left, t 0 to 1 from the bottom, as drawn.
        const float s0 = quad.flippedX ? 1.f : 0.f, sx = (quad.flippedX ? -1.f : 1.f) / quadW;
        const float t0 = quad.flippedY ? 1.f : 0.f, ty = (quad.flippedY ? -1.f : 1.f) / quadH;
        // A rotated frame lies on its side in the texture: size.height runs along u and size.width
        // along v. So u follows local y and v follows local x, and a 30 by 40 frame occupies 40
        // texels across and 30 down.
        if (quad.rotated) {
            u0 = tr.origin.x + t0 * tr.size.height, ux = 0.f, uy = ty * tr.size.height;
            v0 = tr.origin.y + s0 * tr.size.width, vx = sx * tr.size.width, vy = 0.f;
        } else {
            u0 = tr.origin.x + s0 * tr.size.width, ux = sx * tr.size.width, uy = 0.f;
            v0 = tr.origin.y + (1.f - t0) * tr.size.height, vx = 0.f, vy = -ty * tr.size.height;
        }
    }
    // The right and top edges are excluded, so a centre lying exactly there is left to a quad that
    // starts at that edge.
    auto inside = [&](const Vec2& local) {
        return local.x >= 0 && local.y >= 0 && local.x < quadW && local.y < quadH;
    };
    for (int py = y0; py < y1; ++py) {
        // The local point of each pixel centre, stepped along the row.
        const Vec2 rowStart = inverse.apply(Vec2(x0 + 0.5f, py + 0.5f));
        // Each point is computed from k rather than by repeated addition, so rounding errors do
        // not build up along a long row.
        auto localAt = [&](long k) {
            const float fk = static_cast<float>(k);
            return Vec2(rowStart.x + fk * inverse.a, rowStart.y + fk * inverse.b);
        };
        // k counts pixels from x0, and both ends are inclusive.
        long kMin = 0, kMax = x1 - x0 - 1;
        stepRange(rowStart.x, inverse.a, 0.f, quadW, kMin, kMax);
        stepRange(rowStart.y, inverse.b, 0.f, quadH, kMin, kMax);
        // The quad covers one run of each row: its ends are found exactly.
        while (kMin <= kMax && !inside(localAt(kMin))) ++kMin;
        while (kMax >= kMin && !inside(localAt(kMax))) --kMax;
        if (kMin > kMax) continue;
        const std::size_t rowIndex = static_cast<std::size_t>(py) * w + static_cast<std::size_t>(x0);
        // The clip's mask bytes of this row, from x0.
        const std::uint8_t* clipRow =
            clipMask ? clipMask + static_cast<std::size_t>(py - clip->maskY) * clipStride +
                           static_cast<std::size_t>(x0 - clip->maskX)
                     : nullptr;
        // The quickest case: one colour with nothing to test, so neither coordinates nor sampling
        // are needed.
        if (flat && plain) {
            for (long k = kMin; k <= kMax; ++k) fn(rowIndex + static_cast<std::size_t>(k), flatValue);
            continue;
        }
        // The texture point steps evenly along the row too.
        const float uStart = u0 + ux * rowStart.x + uy * rowStart.y, du = ux * inverse.a + uy * inverse.b;
        const float vStart = v0 + vx * rowStart.x + vy * rowStart.y, dv = vx * inverse.a + vy * inverse.b;
        auto visit = [&](auto&& texel) {
            for (long k = kMin; k <= kMax; ++k) {
                const std::size_t index = rowIndex + static_cast<std::size_t>(k);
                if (!plain) {
                    // The byte lookups come before the call to keep, and sampling follows them
                    // all, so a rejected pixel costs little. clipRow is indexed from x0, stackMask
                    // from the start of the canvas.
                    if (clipRow && !clipRow[k]) continue;
                    if (stackMask && !stackMask[index]) continue;
                    // The test receives the pixel centre in canvas coordinates, not local ones.
                    if (quad.keep && !quad.keep(Vec2(x0 + static_cast<float>(k) + 0.5f, py + 0.5f))) continue;
                }
                fn(index, texel(static_cast<float>(k)));
            }
        };
        if (flat) {
            visit([&](float) { return flatValue; });
        } else if (quad.linear && dv == 0.f) {
            // An upright picture samples one pair of texture rows along a canvas row.
            const typename Sampler::Row row(sampler, vStart);
            visit([&](float k) { return row.at(uStart + k * du); });
        } else {
            // Covers nearest sampling, and linear sampling where v changes along the canvas row,
            // as in a turned picture.
            visit([&](float k) { return sampler.at(uStart + k * du, vStart + k * dv); });
        }
    }
}

// Picks the cheapest loop for its mode: a lookup table for a single colour, packed bytes for
// premultiplied over, floats for the rest.
template <PixelCanvas::BlendPath mode>
void PixelCanvas::drawWith(const QuadDraw& quad) {
    const auto& table = byteToUnit();
    std::uint8_t* base = pixels_.pixels.data();
    const Bitmap* src = quad.source;
    // Replace is left out because its result does not depend on the pixel underneath, so a table
    // would gain nothing.
    if (mode != Blend::Replace && src && src->width == 1 && src->height == 1) {
        // One colour over every pixel: each channel's result depends on the
        // channel under it alone, so it is worked out once for each byte.
        std::uint8_t lut[4][256];
        const Rgba c = FloatSampler(quad).flat();
        for (int d = 0; d < 256; ++d) {
            // The same byte goes into all four channels, so one blend fills an entry in each
            // table. Premultiplied red and alpha of 51 over 100 give 51 + 100 × 204 / 255 = 131,
            // stored in lut[0][100].
            std::uint8_t under[4] = {static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(d),
                                     static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(d)};
            blendPixel<mode>(under, c, table);
            for (int i = 0; i < 4; ++i) lut[i][d] = under[i];
        }
        forEachFragment<FloatSampler>(quad, [&](std::size_t index, const Rgba&) {
            std::uint8_t* p = base + index * 4;
            p[0] = lut[0][p[0]];
            p[1] = lut[1][p[1]];
            p[2] = lut[2][p[2]];
            p[3] = lut[3][p[3]];
        });
        return;
    }
    if (mode == Blend::PremultipliedOver) {
        forEachFragment<ByteSampler>(quad, [&](std::size_t index, std::uint32_t s) { overPixel(base + index * 4, s); });
        return;
    }
    forEachFragment<FloatSampler>(quad,
                                  [&](std::size_t index, const Rgba& s) { blendPixel<mode>(base + index * 4, s, table); });
}

// Turns the quad's run-time blend function into a compile-time mode, so the per-pixel loops of the
// presets do not branch on it.
void PixelCanvas::draw(const QuadDraw& quad) {
    switch (blendOf(quad.blend)) {
        case Blend::Replace: drawWith<Blend::Replace>(quad); return;
        case Blend::PremultipliedOver: drawWith<Blend::PremultipliedOver>(quad); return;
        case Blend::StraightOver: drawWith<Blend::StraightOver>(quad); return;
        case Blend::Other: break;
    }
    const auto& table = byteToUnit();
    std::uint8_t* base = pixels_.pixels.data();
    forEachFragment<FloatSampler>(quad, [&](std::size_t index, const Rgba& s) {
        std::uint8_t* p = base + index * 4;
        // The old pixel is copied before any channel is written, because the alpha and colour
        // factors of later channels must still see it.
        const Rgba d = unit(p, table);
        const float sv[4] = {s.r, s.g, s.b, s.a};
        const float dv[4] = {d.r, d.g, d.b, d.a};
        for (int i = 0; i < 4; ++i) {
            // Source and destination terms are summed and then clamped: with ONE for both factors,
            // 0.6 + 0.7 is stored as 255.
            const float out = sv[i] * factor(quad.blend.src, s, d, sv[i], dv[i]) +
                              dv[i] * factor(quad.blend.dst, s, d, sv[i], dv[i]);
            p[i] = toByte(out);
        }
    });
}

PixelCanvas::Mask PixelCanvas::fullMask(std::uint8_t value) const {
    return Mask(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()), value);
}

// Marks are only ever added, so several quads can build up one mask. A mask of the wrong size is
// replaced by an empty one first, losing what it held.
void PixelCanvas::coverInto(const QuadDraw& quad, float alphaThreshold, Mask& mask) const {
    if (mask.size() != static_cast<std::size_t>(width()) * static_cast<std::size_t>(height())) {
        mask = fullMask(0);
    }
    std::uint8_t* out = mask.data();
    forEachFragment<FloatSampler>(quad, [&](std::size_t index, const Rgba& s) {
        // A threshold of 1 or more marks the whole quad whatever its alpha. Below that the
        // comparison is strict, so 0 still leaves out fully transparent pixels.
        if (alphaThreshold >= 1.f || s.a > alphaThreshold) out[index] = 1;
    });
}

// Writes into a mask that covers just part of the canvas. It is not resized here: the caller must
// supply enough bytes for the box, laid out by its maskStride, maskX and maskY.
void PixelCanvas::coverInto(const QuadDraw& quad, float alphaThreshold, const PixelClip& box,
                            std::vector<std::uint8_t>& mask) const {
    const std::size_t stride = static_cast<std::size_t>(box.maskStride);
    const std::size_t w = static_cast<std::size_t>(width());
    std::uint8_t* out = mask.data();
    forEachFragment<FloatSampler>(quad, [&](std::size_t index, const Rgba& s) {
        if (alphaThreshold < 1.f && !(s.a > alphaThreshold)) return;
        // Recovers the canvas column and row from the index, as the mask has its own origin and
        // stride.
        const int x = static_cast<int>(index % w), y = static_cast<int>(index / w);
        if (x < box.x0 || x >= box.x1 || y < box.y0 || y >= box.y1) return;
        // With maskX 10, maskY 5 and stride 20, pixel (12, 7) lands at 2 × 20 + 2 = 42.
        out[static_cast<std::size_t>(y - box.maskY) * stride + static_cast<std::size_t>(x - box.maskX)] = 1;
    });
}

void PixelCanvas::pushMask(Mask mask) {
    const std::size_t n = static_cast<std::size_t>(width()) * static_cast<std::size_t>(height());
    // A mask that is too short is padded with zeros, so the pixels it does not mention are
    // blocked.
    mask.resize(n, 0);
    if (!masks_.empty()) {
        const Mask& below = masks_.back();
        // Intersecting with the entry below means a nested mask can only narrow the drawable area,
        // and reduces the values to 0 or 1.
        for (std::size_t i = 0; i < n; ++i) mask[i] = (mask[i] && below[i]) ? 1 : 0;
    }
    masks_.push_back(std::move(mask));
}

void PixelCanvas::popMask() {
    // The entry underneath was stored complete, so removing the top restores the earlier area
    // without recomputing. Popping an empty stack does nothing.
    if (!masks_.empty()) masks_.pop_back();
}

}  // namespace engine
