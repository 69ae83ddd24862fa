/*
 * Gives plane geometry as a small value type: the operators build new vectors component by
 * component, the compound ones change the left side in place, and distance() is the length() of a
 * difference.
 */
#pragma once

#include <cmath>

namespace engine {

// A point or a vector in the plane.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison per component: values that differ only by rounding are unequal here.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // Tests each axis by itself, bounds included: with variance 0.5, (0, 0) matches (0.5, 0.5)
    // although their distance is about 0.71.
    bool fuzzyEquals(const Vec2& o, float variance) const {
        return std::fabs(x - o.x) <= variance && std::fabs(y - o.y) <= variance;
    }

    static constexpr Vec2 zero() { return {0.f, 0.f}; }
    static constexpr Vec2 anchorMiddle() { return {0.5f, 0.5f}; }
};

inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

}  // namespace engine
