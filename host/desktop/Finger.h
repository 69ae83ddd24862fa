#pragma once

#include <functional>

#include "platform/engine/Vec2.h"

namespace desktop {

// The player's finger: touches go in through the engine's event dispatcher
// as a phone's touch screen delivers them, with frames running between them
// (`frame` runs one; `pass` lets game time go by, for a touch held down).
class Finger {
public:
    // How long `hold` keeps the finger down: past the 1.01 s after which
    // the screens take a touch for a long press.
    static constexpr double kHoldSeconds = 1.2;

    Finger(std::function<void()> frame, std::function<void(double)> pass)
        : frame_(std::move(frame)), pass_(std::move(pass)) {}

    void tap(const engine::Vec2& at);
    // Down, a few moves along the way, up.
    void drag(const engine::Vec2& from, const engine::Vec2& to);
    // Two taps a tenth of a second apart (the table takes two within 0.3 s).
    void doubleTap(const engine::Vec2& at);
    // Down, held for `seconds` without moving, up.
    void hold(const engine::Vec2& at, double seconds = kHoldSeconds);
    // A gesture is under way (the screen is not at rest).
    bool down() const { return down_; }

private:
    class Down;
    void frames(int n);
    std::function<void()> frame_;
    std::function<void(double)> pass_;
    bool down_ = false;
};

}  // namespace desktop
