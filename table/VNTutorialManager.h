#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/engine/Value.h"
#include "table/TableTutorial.h"

class TutorialLayer;

// The guided first game's explanations (steps 0 to 7, each but the first
// shown at most once per game) and the tips list the menus show.
class VNTutorialManager : public TableTutorial {
public:
    static constexpr int kStepCount = 8;
    static constexpr const char* kTipsFile = "Plist/TipsAndHint.plist";
    static constexpr const char* kTextsFile = "TutorialText.plist";

    static std::unique_ptr<VNTutorialManager> create();

    void callTutorialStep(int step, std::function<void()> callback);
    static std::string textKeyForStep(int step);

    // TableTutorial
    bool isStepShown(int step) const override;
    void showStep(int step, std::function<void()> followUp) override { callTutorialStep(step, std::move(followUp)); }
    bool hasBubbleLayer() const override { return tutorialLayer != nullptr; }

    // The tip at the index, "" (logged) past the list's end.
    std::string getTip(int index) const;
    int getTipCount() const { return static_cast<int>(tips.size()); }

    TutorialLayer* tutorialLayer = nullptr;
    engine::ValueVector tips;
    engine::ValueMap texts;
    std::array<bool, 7> shown{};  // steps 1 to 7
};
