/*
 * Turns elapsed time into a frame index and sets that frame on the target sprite when the index
 * changes. initWithAnimation builds a table of start times and a loop length, startWithTarget
 * saves the frame to put back, onAdvance looks the time up and show applies the result. The table
 * is a snapshot of the timing taken at init, while show reads the animation's frame list at the
 * moment of use.
 */
#include "platform/engine/Animate.h"

#include <cmath>

#include "platform/engine/Animation.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/detail/VirtualTime.h"

namespace engine {

namespace {
// Hides the error of a float delay widened to double: three units of 0.1f come to about
// 0.3000000045 and round to 0.3.
double micro(double seconds) {
    return std::round(seconds * 1e6) / 1e6;
}
}  // namespace

Animate* Animate::create(Animation* animation) {
    Animate* action = new Animate();
    if (!action->initWithAnimation(animation)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) {
        log("Animate: no animation");
        return false;
    }
    // Retained before the old one is released, so passing the animation already held cannot free
    // it in between.
    animation->retain();
    if (animation_) animation_->release();
    animation_ = animation;
    const double delay = static_cast<double>(animation->getDelayPerUnit());
    starts_.clear();
    double units = 0.0;
    // Each start comes from the running total of units, so rounding errors do not add up. Units 1,
    // 2, 1 at 0.5 s give starts 0, 0.5 and 1.5 and a loop length of 2.
    for (AnimationFrame* frame : animation->getFrames()) {
        starts_.push_back(micro(units * delay));
        units += static_cast<double>(frame->getDelayUnits());
    }
    loopLength_ = micro(units * delay);
    ActionInterval::initWithDuration(
        static_cast<float>(loopLength_ * static_cast<double>(animation->getLoops())));
    return true;
}

Animate::~Animate() {
    if (originalFrame_) originalFrame_->release();
    if (animation_) animation_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first show of a new run sets the sprite even if the last run
    // ended on that same frame.
    currentFrame_ = -1;
    if (originalFrame_) {
        originalFrame_->release();
        originalFrame_ = nullptr;
    }
    Sprite* sprite = dynamic_cast<Sprite*>(target);
    if (sprite && animation_->getRestoreOriginalFrame()) {
        originalFrame_ = sprite->getSpriteFrame();
        if (originalFrame_) originalFrame_->retain();
    }
}

void Animate::stop() {
    Sprite* sprite = dynamic_cast<Sprite*>(getTarget());
    if (sprite && originalFrame_ && animation_->getRestoreOriginalFrame()) {
        sprite->setSpriteFrame(originalFrame_);
    }
    if (originalFrame_) {
        originalFrame_->release();
        originalFrame_ = nullptr;
    }
    ActionInterval::stop();
}

void Animate::show(int index) {
    if (index == currentFrame_ || index < 0) return;
    currentFrame_ = index;
    Sprite* sprite = dynamic_cast<Sprite*>(getTarget());
    AnimationFrame* frame = animation_->getFrames().at(static_cast<std::size_t>(index));
    if (sprite && frame && frame->getSpriteFrame()) sprite->setSpriteFrame(frame->getSpriteFrame());
}

void Animate::onAdvance(double elapsed) {
    if (starts_.empty()) return;
    const int last = static_cast<int>(starts_.size()) - 1;
    // The end needs its own case: after 3 loops of 2 s, elapsed 6 would wrap to 0 below and show
    // the first frame instead of the last. A zero loop length also ends here, which keeps it out
    // of the division.
    if (loopLength_ <= 0.0 || elapsed + detail::kTimeEpsilon >= getExactDuration()) {
        show(last);
        return;
    }
    // The epsilon counts a time a hair short of a loop's end as the next loop; within may then be
    // slightly negative, and index stays 0. With 2 s loops and starts 0, 0.5 and 1.5, elapsed 4.5
    // gives loops 2, within 0.5 and index 1.
    double loops = std::floor((elapsed + detail::kTimeEpsilon) / loopLength_);
    double within = elapsed - loops * loopLength_;
    int index = 0;
    while (index < last && starts_[static_cast<std::size_t>(index) + 1] <=
                               within + detail::kTimeEpsilon) {
        ++index;
    }
    show(index);
}

Animate* Animate::clone() const {
    return create(animation_->clone());
}

Animate* Animate::reverse() const {
    Vector<AnimationFrame*> frames;
    const auto& mine = animation_->getFrames();
    for (auto it = mine.rbegin(); it != mine.rend(); ++it) frames.pushBack((*it)->clone());
    Animation* reversed =
        Animation::create(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed);
}

}  // namespace engine
