/*
 * Draws a sprite partly, by percentage. The sprite supplies its quads, and each gets a per-point
 * test that maps a canvas point back into the timer's own space and asks whether it falls in the
 * shown sector or bar. The sprite is retained but is no child of the node, so size, colour and
 * opacity are passed between the two by hand.
 */
#include "platform/engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    ProgressTimer* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        // The new object's only reference is dropped here, which deletes it.
        timer->release();
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) {
        log("ProgressTimer: no sprite");
        return false;
    }
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    percentage_ = 0.f;
    type_ = Type::RADIAL;
    midpoint_ = Vec2(0.5f, 0.5f);
    barChangeRate_ = Vec2(1.f, 1.f);
    reverse_ = false;
    return true;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == sprite_) return;
    // The new sprite is retained before the old one is released, in case the old one held the last
    // reference to it.
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = Vec2(std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f));
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (sprite_) sprite_->setColor(color);
}

void ProgressTimer::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    if (sprite_) sprite_->setOpacity(opacity);
}

bool ProgressTimer::isPointShown(float s, float t) const {
    const float alpha = percentage_ / 100.f;
    // Full and empty are settled first. Otherwise rounding could drop points at the end of a full
    // circle, and a bar whose rate is 0 on both axes would show whole at 0 percent.
    if (alpha >= 1.f) return true;
    if (alpha <= 0.f) return false;
    if (type_ == Type::BAR) {
        // The shown box is centred on the midpoint and pushed back inside
        // the picture when it would stick out.
        auto span = [&](float mid, float rate, float v) {
            // At rate 1 the box is alpha wide, at rate 0 it spans the axis. With the midpoint at
            // 0, rate 1 and 50 percent, half is 0.25; the box from -0.25 to 0.25 is pushed to 0 to
            // 0.5, so the bar grows from the left.
            const float half = ((1.f - rate) + alpha * rate) * 0.5f;
            float lo = mid - half, hi = mid + half;
            if (lo < 0.f) { hi -= lo; lo = 0.f; }
            if (hi > 1.f) { lo -= hi - 1.f; hi = 1.f; }
            return v >= lo && v <= hi;
        };
        return span(midpoint_.x, barChangeRate_.x, s) && span(midpoint_.y, barChangeRate_.y, t);
    }
    // Clockwise angle from twelve o'clock, 0..2π.
    const double pi2 = 6.283185307179586;
    // With x before y, atan2 gives 0 straight up and grows clockwise. A point directly right of
    // the midpoint gives a quarter turn, so it shows above 25 percent.
    double angle = std::atan2(static_cast<double>(s - midpoint_.x),
                              static_cast<double>(t - midpoint_.y));
    if (angle < 0) angle += pi2;
    // Mirrors the sweep to run counterclockwise. The fmod brings a full turn back to 0, so twelve
    // o'clock stays the start. Bars ignore this flag.
    if (reverse_) angle = std::fmod(pi2 - angle, pi2);
    return angle < alpha * pi2;
}

void ProgressTimer::appendQuads(const AffineTransform& toCanvas,
                                std::vector<QuadDraw>& out) const {
    if (!sprite_ || percentage_ <= 0.f) return;
    // Collected apart from out, so that quads already there from other nodes don't get this
    // timer's test.
    std::vector<QuadDraw> quads;
    // The sprite is drawn as if placed at this node's origin, lower-left.
    sprite_->appendQuads(toCanvas, quads);
    const Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const AffineTransform fromCanvas = toCanvas.invert();
    for (QuadDraw& q : quads) {
        if (percentage_ < 100.f) {
            // The test holds a plain pointer to this timer and reads its percentage when called,
            // so the quads must be used while the timer is alive.
            q.keep = [this, fromCanvas, size](const Vec2& canvasPoint) {
                Vec2 p = fromCanvas.apply(canvasPoint);
                return isPointShown(p.x / size.width, p.y / size.height);
            };
        }
        out.push_back(std::move(q));
    }
}

}  // namespace engine
