/*
 * Turns a route asked for by the game data into a new scene and puts it on the director. One
 * switch holds the mapping, and VNDataManager gets it in two forms: the maker, which only builds
 * the scene, and the opener, which builds it and replaces the running one. The table goes another
 * way, through a callback on ScreenServices, as it needs mode, level and seats and not RouteArgs.
 * The hooks must be installed before a screen is opened through them.
 */
#include "app/ScreenRoutes.h"

#include "core/VNDataManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "screens/MainMenuScene.h"
#include "screens/RoomSelection.h"
#include "screens/WaitingRoom.h"
#include "screens/chat/NotificationScene.h"
#include "screens/friends/BuddyAndInviteScene.h"
#include "screens/friends/BuddyPlayScene.h"
#include "screens/player/LeadeboardScreen.h"
#include "screens/player/PlayerPreferencesScreen.h"
#include "screens/rooms/SavedGameRooms.h"
#include "screens/settings/BlockedUserScreen.h"
#include "screens/settings/GameRuleScene.h"
#include "screens/settings/PrivacyPolicyScene.h"
#include "screens/settings/SettingsScene.h"
#include "screens/settings/SoundSelectionScene.h"
#include "table/GameScene.h"
#include "ui/ScreenServices.h"

// Until a screen lands, its route opens the interim screen that stands for
// it, or nothing (null) where none does.
engine::Scene* createSceneForRoute(SceneRoute route, const RouteArgs& args) {
    // There is no default label, so a compiler that checks enum switches can point out a route
    // missing here; at run time such a route reaches the null below.
    switch (route) {
        case SceneRoute::MainMenu: return MainMenuScene::createScene(false);
        case SceneRoute::MainMenuWithSignIn: return MainMenuScene::createScene(true);
        case SceneRoute::ChatInbox: return NotificationScene::createScene();
        case SceneRoute::SavedRooms: return SavedGameRooms::createScene();
        case SceneRoute::BuddyPlay: return BuddyPlayScene::createScene(args.flag);
        case SceneRoute::SoundSelection: return SoundSelectionScene::createScene();
        case SceneRoute::GameRules: return GameRuleScene::createScene();
        case SceneRoute::Settings: return SettingsScene::createScene();
        case SceneRoute::Leaderboard: return LeadeboardScreen::createScene();
        case SceneRoute::PlayerProfile: return PlayerPreferencesScreen::createScene();
        case SceneRoute::Privacy: return PrivacyPolicyScene::createScene();
        case SceneRoute::BlockedPlayers: return BlockedUserScreen::createScene();
        case SceneRoute::FriendsAndInvite: return BuddyAndInviteScene::createScene(args.flag);
        case SceneRoute::RoomSize: return RoomSelection::createScene();
        case SceneRoute::WaitingRoom: return WaitingRoom::createScene(args.title, args.seats);
    }
    return nullptr;
}

void installScreenRoutes() {
    // The menus open the table for bot and tutorial games.
    ScreenServices::getInstance()->createGameScene = [](int mode, int level, int seats) -> engine::Scene* {
        // The casts check nothing: mode and level must already be values of GameMode and BotLevel.
        return GameScene::createScene(static_cast<GameMode>(mode), static_cast<BotLevel>(level), seats, nullptr,
                                      nullptr);
    };
    VNDataManager::getInstance()->setSceneMaker(&createSceneForRoute);
    VNDataManager::getInstance()->setSceneOpener([](SceneRoute route, const RouteArgs& args) {
        // A route without a scene is logged and the current screen keeps running, since
        // replaceScene is reached only with a scene in hand.
        engine::Scene* scene = createSceneForRoute(route, args);
        if (scene == nullptr) {
            engine::log("ScreenRoutes: no screen for the %s yet", routeName(route));
            return;
        }
        engine::Director::getInstance()->replaceScene(scene);
    });
}
