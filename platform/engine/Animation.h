#pragma once

#include "platform/engine/AnimationFrame.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

namespace engine {

class SpriteFrame;

// A list of sprite frames with their timing: frame i lasts its delay units ×
// the delay per unit; the whole runs `loops` times.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames,
                                             float delayPerUnit = 0.f, unsigned loops = 1);
    static Animation* create(const Vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned loops = 1);

    // Appends a frame of one delay unit.
    void addSpriteFrame(SpriteFrame* frame);
    void addSpriteFrameWithFile(const std::string& filename);

    const Vector<AnimationFrame*>& getFrames() const { return frames_; }
    void setFrames(const Vector<AnimationFrame*>& frames);
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    float getTotalDelayUnits() const { return totalDelayUnits_; }
    // One loop's length in seconds.
    float getDuration() const { return totalDelayUnits_ * delayPerUnit_; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    Animation* clone() const;

protected:
    Animation() = default;

private:
    void recount();

    Vector<AnimationFrame*> frames_;
    float delayPerUnit_ = 0.f;
    float totalDelayUnits_ = 0.f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
