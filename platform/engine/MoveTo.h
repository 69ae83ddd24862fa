/*
 * Declares a move whose goal is fixed but whose offset is known only once it starts.
 */
#pragma once

#include "platform/engine/MoveBy.h"

namespace engine {

// Moves the target to a position.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);

    MoveTo* clone() const override;
    // The starting place is unknown beforehand, so callers get null.
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    MoveTo() = default;

private:
    Vec2 end_;
};

}  // namespace engine
