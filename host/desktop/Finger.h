#pragma once

#include <functional>

#include "platform/engine/Vec2.h"

namespace desktop {

// The player's finger: touches go in through the engine's event dispatcher
// as a phone's touch screen delivers them, with frames running between them
// (`frame` runs one).
class Finger {
public:
    explicit Finger(std::function<void()> frame) : frame_(std::move(frame)) {}

    void tap(const engine::Vec2& at);
    // Down, a few moves along the way, up.
    void drag(const engine::Vec2& from, const engine::Vec2& to);
    // Two taps a tenth of a second apart (the table takes two within 0.3 s).
    void doubleTap(const engine::Vec2& at);

private:
    void frames(int n);
    std::function<void()> frame_;
};

}  // namespace desktop
