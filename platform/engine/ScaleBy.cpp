/*
 * Multiplies a node's scale by factors, reusing the blending of ScaleTo and replacing only its
 * deltas: factor 2 on scale 3 gives delta 3 and ends at 6.
 */
#include "platform/engine/ScaleBy.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration, factorX, factorY);
    action->autorelease();
    return action;
}

ScaleBy* ScaleBy::clone() const {
    return create(getDuration(), endX_, endY_);
}

ScaleBy* ScaleBy::reverse() const {
    // A factor of zero has no inverse to divide by.
    if (endX_ == 0.f || endY_ == 0.f) return nullptr;
    return create(getDuration(), 1.f / endX_, 1.f / endY_);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Here the "end" fields hold the factors.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

}  // namespace engine
