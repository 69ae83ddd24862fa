/*
 * Builds, combines and inverts 2D affine maps, and boxes a mapped rectangle. The functions return
 * new values and leave their operands unchanged.
 */
#include "platform/engine/AffineTransform.h"

#include <algorithm>

namespace engine {

AffineTransform AffineTransform::make(float a, float b, float c, float d, float tx, float ty) {
    AffineTransform t;
    t.a = a;
    t.b = b;
    t.c = c;
    t.d = d;
    t.tx = tx;
    t.ty = ty;
    return t;
}

// A rotation or skew can make any corner the extreme one, so all four are mapped. With a = d = 0,
// b = 1, c = -1, the rectangle at (0, 0) sized 2 by 1 becomes the one at (-1, 0) sized 1 by 2.
Rect AffineTransform::apply(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    return make(a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty);
}

AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    if (det == 0.f) {
        return identity();
    }
    float inv = 1.f / det;
    // The translation is the inverse linear part applied to (-tx, -ty): a scale of 2 with tx = 6
    // gives a = 0.5 and tx = -3.
    return make(d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv,
                (b * tx - a * ty) * inv);
}

}  // namespace engine
