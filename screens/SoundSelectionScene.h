#pragma once

#include <string>
#include <vector>

#include "screens/SimpleMenuScene.h"

namespace engine {
namespace ui {
class Text;
}
}  // namespace engine

// The sound selection screen. While it is on stage it is the game data's
// registered sound screen, which the music picker's answers update.
class SoundSelectionScene : public SimpleMenuScene {
public:
    static constexpr const char* kLayout = "SoundSelectionScene.csb";
    static constexpr int kTrackRowTag = 0x50D;

    static SoundSelectionScene* createScene();

    // The chosen menu track: its last twenty characters when not empty.
    void changeBackGroundText(const std::string& path);
    // One row per game-play track.
    void updateScrollView(const std::vector<std::string>& paths);

    void onEnter() override;
    void onExit() override;
    // Back to the screen that opened it.
    void backAction() override;

protected:
    SoundSelectionScene() = default;
    ~SoundSelectionScene() override;

private:
    void registerWithGameData();
};
