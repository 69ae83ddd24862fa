/*
 * Declares an interval action that moves a node's colour to a given end colour, kept with the
 * starting colour as its only own state.
 */
#pragma once

#include <cstdint>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/Color.h"

namespace engine {

// Changes the target's colour tint to a colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, const Color3B& color);

    TintTo* clone() const override;
    // There is no reverse action: callers get null and must check for it.
    TintTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo() = default;

private:
    Color3B to_;
    Color3B from_;
};

}  // namespace engine
