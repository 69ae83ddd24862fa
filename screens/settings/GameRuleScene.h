#pragma once

#include "screens/settings/TextScreen.h"

// The game's rules (scene type 16, where a tutorial started here returns),
// with the tutorial game; back to the settings.
class GameRuleScene : public TextScreen {
public:
    static constexpr const char* kLayout = "GameRuleScreen.csb";

    static GameRuleScene* createScene();

    void backButtonPressed();
    void onKeyReleased();
    void onTutorialButtonPressed();
    // What the back key does (nothing calls it).
    void backAction();

protected:
    GameRuleScene() = default;
    bool build();
};
