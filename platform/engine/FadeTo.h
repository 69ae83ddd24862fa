/*
 * Declares an interval action that holds an opacity from 0 to 255 and hooks into starting and
 * updating to apply it.
 */
#pragma once

#include <cstdint>

#include "platform/engine/ActionInterval.h"

namespace engine {

// Changes the target's opacity to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool initWithDuration(float duration, std::uint8_t opacity);

    FadeTo* clone() const override;
    // Gives null, so callers check the result before using it.
    FadeTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;

    std::uint8_t to_ = 255;
    std::uint8_t from_ = 255;
};

}  // namespace engine
