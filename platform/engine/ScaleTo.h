/*
 * Declares the scaling action; its fields are protected, and ScaleBy works on them directly.
 */
#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

// Scales the target to a scale (x and y may differ).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    ScaleTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;

    // The scale to reach here, but factors in ScaleBy.
    float endX_ = 1.f, endY_ = 1.f;
    float startX_ = 1.f, startY_ = 1.f;
    // Full change from start to end, set when the action starts.
    float deltaX_ = 0.f, deltaY_ = 0.f;
};

}  // namespace engine
