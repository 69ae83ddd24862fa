/*
 * Pairs a retained sprite frame with its delay units and user data, and keeps the reference
 * balanced as the frame is set, replaced or dropped.
 */
#include "platform/engine/AnimationFrame.h"

#include "platform/engine/SpriteFrame.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits,
                                       const ValueMap& userInfo) {
    AnimationFrame* f = new AnimationFrame();
    f->setSpriteFrame(frame);
    f->delayUnits_ = delayUnits;
    f->userInfo_ = userInfo;
    f->autorelease();
    return f;
}

AnimationFrame::~AnimationFrame() {
    if (frame_) frame_->release();
}

void AnimationFrame::setSpriteFrame(SpriteFrame* frame) {
    if (frame == frame_) return;
    // Null is accepted and leaves the step without a sprite frame; Animate::show then keeps the
    // sprite as it is.
    if (frame) frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
}

AnimationFrame* AnimationFrame::clone() const {
    return create(frame_, delayUnits_, userInfo_);
}

}  // namespace engine
