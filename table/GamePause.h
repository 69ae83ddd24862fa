#pragma once

#include <array>

// The table's pause mark. Several owners pause the game for their own reasons
// (a round banner, the tutorial bubble, the pause button, a problem report);
// the game stands still while any of them holds it, and one owner's release
// never cancels another's hold.
class GamePause {
public:
    enum Owner : int { Banner = 0, Tutorial = 1, PauseButton = 2, ProblemReport = 3, OwnerCount = 4 };

    void hold(Owner owner) { ++holds_[owner]; }
    // Gives up one hold of the owner; more releases than holds do nothing.
    void release(Owner owner) {
        if (holds_[owner] > 0) --holds_[owner];
    }
    void releaseAll(Owner owner) { holds_[owner] = 0; }
    bool isPaused() const {
        for (int n : holds_)
            if (n > 0) return true;
        return false;
    }
    bool isHeldBy(Owner owner) const { return holds_[owner] > 0; }

private:
    std::array<int, OwnerCount> holds_{};
};
