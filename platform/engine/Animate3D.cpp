/*
 * Maps an action's progress onto a stretch of a skeletal clip and gives the sprite a clip name and
 * time on each update. The stretch is kept in clip seconds; speed changes only the action's
 * duration, and direction only how progress is read.
 */
#include "platform/engine/Animate3D.h"

#include <algorithm>

#include "platform/engine/Animation3D.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite3D.h"

namespace engine {

Animate3D* Animate3D::create(Animation3D* animation) {
    return create(animation, 0.f, animation ? animation->getDuration() : 0.f);
}

Animate3D* Animate3D::create(Animation3D* animation, float fromTime, float duration) {
    Animate3D* action = new Animate3D();
    if (!action->init(animation, fromTime, duration)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool Animate3D::init(Animation3D* animation, float fromTime, float duration) {
    if (!animation) {
        log("Animate3D: no animation");
        return false;
    }
    animation->retain();
    animation_ = animation;
    const float total = animation->getDuration();
    // The start is clamped first because the room left for the length depends on it: in a 3 s
    // clip, fromTime 2 and duration 5 give from_ 2 and length_ 1.
    from_ = std::clamp(fromTime, 0.f, total);
    length_ = std::clamp(duration, 0.f, total - from_);
    ActionInterval::initWithDuration(length_ / speed_);
    return true;
}

Animate3D::~Animate3D() {
    if (animation_) animation_->release();
}

void Animate3D::setSpeed(float speed) {
    if (speed <= 0.f) return;
    speed_ = speed;
    setDuration(length_ / speed_);
}

void Animate3D::update(float t) {
    if (Sprite3D* sprite = dynamic_cast<Sprite3D*>(getTarget())) {
        // With from_ 1 and length_ 2, t = 0.25 gives clip time 1.5 forwards and 2.5 backwards.
        float p = backwards_ ? 1.f - t : t;
        sprite->setPlayingClip(animation_->getClipName(), from_ + length_ * p);
    }
}

Animate3D* Animate3D::clone() const {
    // create() yields speed 1 playing forwards, so both settings are carried over afterwards;
    // setSpeed also recomputes the duration.
    Animate3D* copy = create(animation_, from_, length_);
    copy->setSpeed(speed_);
    copy->backwards_ = backwards_;
    return copy;
}

Animate3D* Animate3D::reverse() const {
    Animate3D* copy = clone();
    copy->backwards_ = !backwards_;
    return copy;
}

}  // namespace engine
