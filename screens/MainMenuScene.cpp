#include "screens/MainMenuScene.h"

#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "ui/ScreenServices.h"

namespace {
constexpr int kBotGame = 0;
constexpr int kTutorialGame = 3;
constexpr int kSeats = 4;
}  // namespace

MainMenuScene* MainMenuScene::createScene(bool initialSignIn) {
    MainMenuScene* scene = new MainMenuScene();
    if (scene->initWith(initialSignIn)) {
        scene->autorelease();
        return scene;
    }
    scene->release();
    return nullptr;
}

bool MainMenuScene::initWith(bool initialSignIn) {
    if (!initMenu(kLayout, SceneTypeMainMenu)) return false;
    initialSignIn_ = initialSignIn;
    VNDataManager* data = VNDataManager::getInstance();
    firstEntry_ = data->isFirstMenuAfterLaunch();
    data->setGameCoins(0);

    const struct {
        const char* button;
        int level;
    } levels[] = {{"btnBasic", 0}, {"btnIntermediate", 2}, {"btnAdvanced", 3}};
    for (const auto& entry : levels) {
        const int level = entry.level;
        bindButton(entry.button, [this, level]() { startBotGame(level); });
    }

    if (initialSignIn) {
        ScreenServices* services = ScreenServices::getInstance();
        if (const auto& signInOn = services->startInitialSignInOn) signInOn(this);
        else if (const auto& signIn = services->startInitialSignIn) signIn();
        else engine::log("MainMenuScene: no sign-in chain yet");
    }
    data->setFirstMenuAfterLaunch(false);
    return true;
}

void MainMenuScene::startBotGame(int botLevel) {
    UserDefaultManager* settings = UserDefaultManager::getInstance();
    int mode = kBotGame;
    if (!settings->isFirstTimeTutorialShown()) {
        mode = kTutorialGame;
        settings->setFirstTimeTutorialShown();
    }
    VNDataManager::getInstance()->setPreviousSceneType(SceneTypeMainMenu);
    const auto& create = ScreenServices::getInstance()->createGameScene;
    engine::Scene* table = create ? create(mode, botLevel, kSeats) : nullptr;
    if (table == nullptr) {
        engine::log("MainMenuScene: no table screen for mode %d level %d", mode, botLevel);
        return;
    }
    engine::Director::getInstance()->replaceScene(table);
}
