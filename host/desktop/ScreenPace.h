#pragma once

#include <string>

namespace desktop {

// When the screen is printed again: a player reads a screen once it has
// come to rest, not every frame of its animations. A change of what can be
// acted on (controls, their states, pop-ups, the turn) is printed once it
// has held for a fifth of a second; any other change (texts, the hand as it
// is dealt) once it has held for half a second; a change only in numbers
// (ticking clocks, counters) once it has held for two seconds. A new screen
// is printed once its texts have held for half a second (its controls come
// in with its animations), or after three seconds if they keep changing.
// Times are the game's clock.
class ScreenPace {
public:
    static constexpr double kActionSettle = 0.2;
    static constexpr double kTextSettle = 0.5;
    static constexpr double kNumberSettle = 2.0;
    static constexpr double kNewScreenLimit = 3.0;

    // Whether the screen is due to be printed at `now`, given which screen
    // runs, what can be acted on and the screen's text as it is now.
    bool due(double now, const void* screen, const std::string& actionable, const std::string& shown);
    // The screen was printed as it is now.
    void printed();

private:
    struct Seen {
        std::string value;
        double since = 0.0;
        std::string printed;
        bool update(const std::string& now, double time);  // true while it differs from the printed one
    };
    Seen action_, text_, numbers_;
    const void* screen_ = nullptr;
    double screenSince_ = 0.0;
    bool fresh_ = false;  // the screen came since the last print
};

}  // namespace desktop
