#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

class Animation3D;

// Plays a skeletal clip (or a stretch of it) on a Sprite3D: the sprite's
// playing clip time runs from the start of the stretch to its end over the
// action's duration (the stretch's length divided by the speed).
class Animate3D : public ActionInterval {
public:
    static Animate3D* create(Animation3D* animation);
    static Animate3D* create(Animation3D* animation, float fromTime, float duration);

    void setSpeed(float speed);
    float getSpeed() const { return speed_; }
    Animation3D* getAnimation() const { return animation_; }

    void update(float t) override;
    Animate3D* clone() const override;
    Animate3D* reverse() const override;

protected:
    Animate3D() = default;
    ~Animate3D() override;

private:
    bool init(Animation3D* animation, float fromTime, float duration);

    Animation3D* animation_ = nullptr;  // retained
    float from_ = 0.f;
    float length_ = 0.f;
    float speed_ = 1.f;
    bool backwards_ = false;
};

}  // namespace engine
