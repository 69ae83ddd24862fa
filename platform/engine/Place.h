#pragma once

#include "platform/engine/ActionInstant.h"
#include "platform/engine/Vec2.h"

namespace engine {

// Puts the target at a position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    Place* reverse() const override { return nullptr; }
    void update(float t) override;

protected:
    Place() = default;

private:
    Vec2 position_;
};

}  // namespace engine
