#pragma once

#include <string>
#include <vector>

// Chooses the design resolution and the asset folders for the screen once,
// at launch: frames wider than 1100 pixels take the large layout set.
class ResolutionManager {
public:
    static constexpr float kLargeLayoutWidth = 2495.0f;
    static constexpr float kSmallLayoutWidth = 1248.0f;

    // Created on first use from the director's view: sets the content scale
    // factor and the view's design resolution (no border).
    static ResolutionManager* getInstance();
    // Drops the singleton (tests).
    static void destroyInstance();

    float getLayoutWidth() const { return layoutWidth_; }
    float getLayoutHeight() const { return layoutHeight_; }
    bool isLargeLayout() const { return layoutWidth_ == kLargeLayoutWidth; }

    // Replaces the file search paths with the game's folders for the layout
    // set in use.
    void addSearchPaths();
    std::vector<std::string> searchPaths() const;

    ResolutionManager(const ResolutionManager&) = delete;
    ResolutionManager& operator=(const ResolutionManager&) = delete;

private:
    ResolutionManager();

    float layoutWidth_ = kSmallLayoutWidth;
    float layoutHeight_ = 576.0f;
};
