#pragma once

#include "screens/SimpleMenuScene.h"

// The main menu (scene type 1): the three bot levels; created with true it
// also starts the initial sign-in.
class MainMenuScene : public SimpleMenuScene {
public:
    static constexpr const char* kLayout = "MainMenuScene.csb";

    static MainMenuScene* createScene(bool initialSignIn);

    // Starts a bot game at the level (the first game ever is the tutorial).
    void startBotGame(int botLevel);
    bool isInitialSignIn() const { return initialSignIn_; }
    bool wasFirstEntry() const { return firstEntry_; }
    // The main menu is the root: its back key goes nowhere.
    void backAction() override {}

protected:
    MainMenuScene() = default;
    bool initWith(bool initialSignIn);

private:
    bool initialSignIn_ = false;
    bool firstEntry_ = false;
};
