#pragma once

#include "platform/engine/ActionInterval.h"
#include "platform/engine/Vec2.h"

namespace engine {

// Moves the target by an offset. Several moves on one node add up, as each
// applies only its own share of the motion.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;

    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

}  // namespace engine
