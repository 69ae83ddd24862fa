#pragma once

#include <vector>

#include "platform/engine/ActionInterval.h"

namespace engine {

class Animation;
class SpriteFrame;

// Plays an animation's frames on a sprite. Frame i shows from its start
// time (the delay units before it × the delay per unit, in whole
// microseconds) within each loop; the action lasts the loop length × the
// loops. When the animation asks for it, the sprite gets its original frame
// back when the action stops.
class Animate : public ActionInterval {
public:
    // Null without an animation.
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);

    Animation* getAnimation() const { return animation_; }
    // Index of the frame shown now, -1 before the first.
    int getCurrentFrameIndex() const { return currentFrame_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    Animate* clone() const override;
    Animate* reverse() const override;

protected:
    Animate() = default;
    ~Animate() override;
    void onAdvance(double elapsed) override;

private:
    void show(int index);

    Animation* animation_ = nullptr;    // retained
    SpriteFrame* originalFrame_ = nullptr;  // retained while running
    std::vector<double> starts_;        // start of each frame within a loop
    double loopLength_ = 0.0;
    int currentFrame_ = -1;
};

}  // namespace engine
