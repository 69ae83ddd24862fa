/*
 * Builds and edits an animation's frame list and keeps the cached sum of delay units in step with
 * it. Whatever replaces or extends the list here ends in recount(), because getDuration()
 * multiplies that cached sum. The animations returned are autoreleased, so a caller that keeps one
 * must retain it.
 */
#include "platform/engine/Animation.h"

#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

Animation* Animation::create() {
    Animation* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    Animation* a = create();
    // One unit per frame makes delayPerUnit the time each frame shows: 4 frames at 0.25 s make a 1
    // s loop.
    for (SpriteFrame* frame : frames) a->frames_.pushBack(AnimationFrame::create(frame, 1.f, {}));
    a->delayPerUnit_ = delayPerUnit;
    a->loops_ = loops;
    a->recount();
    return a;
}

Animation* Animation::create(const Vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned loops) {
    Animation* a = create();
    a->frames_ = frames;
    a->delayPerUnit_ = delayPerUnit;
    a->loops_ = loops;
    a->recount();
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frames_.pushBack(AnimationFrame::create(frame, 1.f, {}));
    recount();
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return;
    addSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(Vec2::zero(), texture->getContentSize())));
}

void Animation::setFrames(const Vector<AnimationFrame*>& frames) {
    frames_ = frames;
    recount();
}

// Sums afresh from zero, and runs on changes to the list, not on a setDelayUnits call on a frame
// already in it.
void Animation::recount() {
    totalDelayUnits_ = 0.f;
    for (AnimationFrame* f : frames_) totalDelayUnits_ += f->getDelayUnits();
}

Animation* Animation::clone() const {
    Vector<AnimationFrame*> frames;
    // The frames are cloned so that new delay units in one animation do not reach the other; the
    // sprite frames inside them stay shared.
    for (AnimationFrame* f : frames_) frames.pushBack(f->clone());
    Animation* a = create(frames, delayPerUnit_, loops_);
    a->restoreOriginalFrame_ = restoreOriginalFrame_;
    return a;
}

}  // namespace engine
