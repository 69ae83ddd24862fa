/*
 * Builds the rules screen and starts the tutorial game from its button, through the table factory
 * in ScreenServices.
 */
#include "screens/GameRuleScene.h"

#include "core/VNDataManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "ui/ScreenServices.h"

GameRuleScene* GameRuleScene::createScene() {
    GameRuleScene* scene = new GameRuleScene();
    if (scene->initMenu(kLayout, SceneTypeGameRules)) {
        scene->bindButton("btnTutorial", [scene]() { scene->startTutorial(); });
        scene->autorelease();
        return scene;
    }
    scene->release();
    return nullptr;
}

void GameRuleScene::startTutorial() {
    VNDataManager::getInstance()->setPreviousSceneType(SceneTypeGameRules);
    const auto& create = ScreenServices::getInstance()->createGameScene;
    // The arguments are mode 3 (the tutorial), bot level 0 and 4 seats. An unset factory and a
    // null table end alike: the rules stay on screen.
    engine::Scene* table = create ? create(3, 0, 4) : nullptr;
    if (table == nullptr) {
        engine::log("GameRuleScene: no table screen for the tutorial");
        return;
    }
    engine::Director::getInstance()->replaceScene(table);
}
