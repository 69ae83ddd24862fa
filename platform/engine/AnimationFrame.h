#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Value.h"

namespace engine {

class SpriteFrame;

// One step of an animation: a sprite frame shown for delayUnits units of the
// animation's delay.
class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits, const ValueMap& userInfo);

    SpriteFrame* getSpriteFrame() const { return frame_; }
    void setSpriteFrame(SpriteFrame* frame);
    float getDelayUnits() const { return delayUnits_; }
    void setDelayUnits(float units) { delayUnits_ = units; }
    const ValueMap& getUserInfo() const { return userInfo_; }

    AnimationFrame* clone() const;

protected:
    AnimationFrame() = default;
    ~AnimationFrame() override;

private:
    SpriteFrame* frame_ = nullptr;  // retained
    float delayUnits_ = 1.f;
    ValueMap userInfo_;
};

}  // namespace engine
