#include "app/ScreenRoutes.h"

#include "core/VNDataManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "screens/BuddyPlayScene.h"
#include "screens/GameRuleScene.h"
#include "screens/MainMenuScene.h"
#include "screens/NotificationScene.h"
#include "screens/SavedGameRooms.h"
#include "table/GameScene.h"
#include "ui/ScreenServices.h"

engine::Scene* createSceneForRoute(SceneRoute route) {
    switch (route) {
        case SceneRoute::MainMenu: return MainMenuScene::createScene(false);
        case SceneRoute::MainMenuWithSignIn: return MainMenuScene::createScene(true);
        case SceneRoute::ChatInbox: return NotificationScene::createScene();
        case SceneRoute::SavedRooms: return SavedGameRooms::createScene();
        case SceneRoute::BuddyPlay: return BuddyPlayScene::createScene(false);
        case SceneRoute::GameRules: return GameRuleScene::createScene();
        case SceneRoute::RoomSize: break;
    }
    return nullptr;
}

void installScreenRoutes() {
    // The menus open the table for bot and tutorial games.
    ScreenServices::getInstance()->createGameScene = [](int mode, int level, int seats) -> engine::Scene* {
        return GameScene::createScene(static_cast<GameMode>(mode), static_cast<BotLevel>(level), seats, nullptr,
                                      nullptr);
    };
    VNDataManager::getInstance()->setSceneMaker(&createSceneForRoute);
    VNDataManager::getInstance()->setSceneOpener([](SceneRoute route) {
        engine::Scene* scene = createSceneForRoute(route);
        if (scene == nullptr) {
            engine::log("ScreenRoutes: no screen for route %d", static_cast<int>(route));
            return;
        }
        engine::Director::getInstance()->replaceScene(scene);
    });
}
