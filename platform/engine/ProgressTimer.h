#pragma once

#include "platform/engine/Node.h"
#include "platform/engine/PixelDrawable.h"

namespace engine {

class Sprite;

// Shows part of a sprite by a percentage: a sector swept clockwise from
// twelve o'clock around the midpoint (radial), or a bar growing from the
// midpoint along the bar change rate's axes (bar). The percentage is kept
// in 0..100.
class ProgressTimer : public Node, public PixelDrawable {
public:
    enum class Type { RADIAL, BAR };

    // Null (logged) without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    Sprite* getSprite() const { return sprite_; }
    void setSprite(Sprite* sprite);
    Type getType() const { return type_; }
    void setType(Type type) { type_ = type; }
    float getPercentage() const { return percentage_; }
    void setPercentage(float percentage);
    // In units of the content size; clamped to 0..1.
    const Vec2& getMidpoint() const { return midpoint_; }
    void setMidpoint(const Vec2& midpoint);
    // For bars: how much each axis grows (1 grows, 0 stays full).
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setBarChangeRate(const Vec2& rate);
    bool isReverseDirection() const { return reverse_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }

    // Whether the point (units of the content size, (0, 0) lower-left) is
    // shown at the current percentage.
    bool isPointShown(float s, float t) const;

    // Colour and opacity go to the sprite too.
    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

    void appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const override;

protected:
    ProgressTimer() = default;
    ~ProgressTimer() override;

private:
    Sprite* sprite_ = nullptr;  // retained, not a child
    Type type_ = Type::RADIAL;
    float percentage_ = 0.f;
    Vec2 midpoint_ = Vec2(0.5f, 0.5f);
    Vec2 barChangeRate_ = Vec2(1.f, 1.f);
    bool reverse_ = false;
};

}  // namespace engine
