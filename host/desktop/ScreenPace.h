#pragma once

#include <string>

namespace desktop {

// When the screen is printed again: a player reads a screen once it has
// come to rest, not every frame of its animations, and again when what can
// be acted on changes (controls, their states, pop-ups, list rows, the
// loading indicator, the turn and the hand), once that has held for a fifth
// of a second and the words that come with it (a pop-up's text filling in)
// have held for a fifth too, or a second has gone by. Words and numbers
// changing alone (a rotating tip, a ticking
// clock, a counter) are not printed by themselves: they show with the next
// print, or `show`. A new screen is printed once all its text has held for
// half a second (its controls and counters come in with its animations);
// one that keeps changing after a second when it has nothing to act on (a
// splash's clock), else after three. Times are the game's clock.
class ScreenPace {
public:
    static constexpr double kActionSettle = 0.2;
    static constexpr double kActionLimit = 1.0;
    static constexpr double kTextSettle = 0.5;
    static constexpr double kSplashLimit = 1.0;
    static constexpr double kNewScreenLimit = 3.0;

    // The text with every number ("7", "0.6", "1,250") as "#": what stays
    // when only numbers change (a clock ticking while a pop-up comes in).
    static std::string withoutNumbers(const std::string& text);

    // Whether the screen is due to be printed at `now`, given which screen
    // runs, what can be acted on (`controls`: whether anything can) and the
    // screen's text as it is now.
    bool due(double now, const void* screen, const std::string& actionable, bool controls, const std::string& shown);
    // The screen was printed as it is now.
    void printed();
    // The screen is busy (the cards are being dealt): it settles only from now.
    void busy(double now);

private:
    struct Seen {
        std::string value;
        double since = 0.0;
        std::string printed;
        void update(const std::string& now, double time);
    };
    Seen action_;
    Seen words_;  // what is shown, numbers masked
    Seen text_;   // everything shown
    const void* screen_ = nullptr;
    double screenSince_ = 0.0;
    bool fresh_ = false;  // the screen came since the last print
};

}  // namespace desktop
