/*
 * A pair of floats with componentwise arithmetic, usable in constant expressions; no range is
 * enforced, so a subtraction can leave negative sides.
 */
#pragma once

namespace engine {

// A width and a height.
struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    // Exact comparison without tolerance: results that differ by rounding are unequal, and a NaN
    // side makes a size unequal even to itself.
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }

    static constexpr Size zero() { return {0.f, 0.f}; }
};

}  // namespace engine
