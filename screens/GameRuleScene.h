#pragma once

#include "screens/SimpleMenuScene.h"

// The rules screen (scene type 16), with the tutorial game.
class GameRuleScene : public SimpleMenuScene {
public:
    static constexpr const char* kLayout = "GameRuleScene.csb";

    static GameRuleScene* createScene();
    void startTutorial();

protected:
    GameRuleScene() = default;
};
