#pragma once

#include <string>
#include <vector>

#include "platform/engine/Layer.h"

namespace kit {

// The games account's achievements as a phone's games service lays them over
// the game: a blanket over the running screen, the unlocked achievements in
// a box, and a CLOSE button. CLOSE and the back key take it away; the screen
// under it keeps running.
class AchievementsPopup : public engine::Layer {
public:
    static constexpr const char* kName = "achievementsPopup";
    static constexpr const char* kTitle = "ACHIEVEMENTS";
    static constexpr const char* kNoneYet = "No achievement unlocked yet";
    static constexpr int kZOrder = 1000;  // over the screen's own pop-ups

    // Laid over the running scene; null when there is none.
    static AchievementsPopup* showOverRunningScene(const std::vector<std::string>& unlocked);

    void close();

protected:
    AchievementsPopup() = default;
    bool initWith(const std::vector<std::string>& unlocked);
};

}  // namespace kit
