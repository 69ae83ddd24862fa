/*
 * Shows the rules with a way back to the settings and a button that starts the tutorial table.
 * Both ways out first record this screen as the previous scene. Going back opens a route, while
 * the table comes from a factory held by ScreenServices and replaces the running scene directly.
 */
#include "screens/settings/GameRuleScene.h"

#include <new>

#include "core/CoreTypes.h"
#include "core/SceneRoute.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/kit/PluginKit.h"
#include "ui/ScreenBindings.h"
#include "ui/ScreenServices.h"

namespace {
constexpr int kTutorialGame = 3;
constexpr int kTutorialLevel = 0;
constexpr int kTutorialSeats = 4;
}  // namespace

GameRuleScene* GameRuleScene::createScene() {
    auto* scene = new (std::nothrow) GameRuleScene();
    if (scene != nullptr && scene->build()) {
        scene->autorelease();
        return scene;
    }
    if (scene != nullptr) scene->release();
    return nullptr;
}

bool GameRuleScene::build() {
    if (!initText(kLayout)) return false;
    if (kit::Analytics* analytics = kit::PluginKit::getInstance()->analytics()) analytics->setScreenName("GameRuleScene");
    screen::bindButton(frameBackButton(), [this] { backButtonPressed(); });
    screen::bindButton(getPanel(), "btnTutorial", [this] { onTutorialButtonPressed(); }, false);
    screen::bindBackKey(this, [this] { onKeyReleased(); });
    return true;
}

void GameRuleScene::backButtonPressed() {
    VNDataManager::getInstance()->setPreviousSceneType(SceneTypeGameRules);
    VNDataManager::getInstance()->openRoute(SceneRoute::Settings);
}

void GameRuleScene::onKeyReleased() { backButtonPressed(); }
void GameRuleScene::backAction() { onKeyReleased(); }

void GameRuleScene::onTutorialButtonPressed() {
    // Set before the table is created, so the previous scene type is already in place when the
    // factory runs.
    VNDataManager::getInstance()->setPreviousSceneType(SceneTypeGameRules);
    screen::playClick();
    UserDefaultManager::getInstance()->setFirstTimeTutorialShown();
    const auto& createTable = ScreenServices::getInstance()->createGameScene;
    // An unset factory and one that returns null both end as a null table, so one check covers
    // them and the rules screen stays up.
    engine::Scene* table = createTable ? createTable(kTutorialGame, kTutorialLevel, kTutorialSeats) : nullptr;
    if (table == nullptr) {
        engine::log("GameRuleScene: the tutorial table could not be made");
        return;
    }
    engine::Director::getInstance()->replaceScene(table);
}
