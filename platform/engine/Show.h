/*
 * Declares an instant action with a protected constructor, so outside code gets one through
 * create() or clone().
 */
#pragma once

#include "platform/engine/ActionInstant.h"

namespace engine {

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    Show() = default;
};

}  // namespace engine
