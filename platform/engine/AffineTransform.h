#pragma once

#include "platform/engine/Rect.h"
#include "platform/engine/Vec2.h"

namespace engine {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    static AffineTransform identity() { return {}; }
    static AffineTransform make(float a, float b, float c, float d, float tx, float ty);

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The bounding box of the mapped rectangle.
    Rect apply(const Rect& r) const;
    // this applied after other: (this * other)(p) = this(other(p)).
    AffineTransform concat(const AffineTransform& other) const;
    AffineTransform invert() const;
};

}  // namespace engine
