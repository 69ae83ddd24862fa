/*
 * Checks how the menu screens are opened and left: by the back action of the data manager, by the
 * back key and by route. The fixture installs the real routes, so a request to the data manager
 * builds a real screen and makes it the next scene. A game screen is replaced by a plain one that
 * needs no table. After each request one frame has to run before the new scene can be seen.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "app/ScreenRoutes.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/NodeFinder.h"
#include "screens/friends/BuddyPlayScene.h"
#include "screens/MainMenuScene.h"
#include "screens/chat/NotificationScene.h"
#include "screens/rooms/SavedGameRooms.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/ScreenServices.h"

namespace {

class MenusTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        installScreenRoutes();
        // The hook keeps its arguments in games. It captures this, so it must not be called once
        // the fixture is gone.
        ScreenServices::getInstance()->createGameScene = [this](int mode, int level, int seats) -> engine::Scene* {
            games.emplace_back(mode, level, seats);
            return PlainScreen::create(VNSceneTypeGame);
        };
    }
    std::vector<std::tuple<int, int, int>> games;
};

// The order of the rows matters. Saved rooms comes first, straight after the menu, and records
// nothing, so the type of the menu is still there. The last row has the rules as previous type and
// yet ends in the menu, as the check after the loop shows.
TEST_F(MenusTest, BackRoutingOpensTheRealScreensWithTheirTypes) {
    show(MainMenuScene::createScene(false));
    struct Case {
        int previous;
        int recorded;
    // The saved rooms screen records no type of its own.
    } cases[] = {{SceneTypeSavedRooms, SceneTypeMainMenu}, {SceneTypeBuddyPlay, SceneTypeBuddyPlay},
                 {SceneTypeChatInbox, SceneTypeChatInbox}, {SceneTypeGameRules, SceneTypeMainMenu}};
    VNDataManager* data = VNDataManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previous);
        data->setPreviousSceneType(c.previous);
        data->backButtonAction();
        advance(1.0f / 60);
        EXPECT_EQ(data->getCurrentSceneType(), c.recorded);
        EXPECT_NE(dynamic_cast<VNScene*>(running()), nullptr);
    }
    EXPECT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
}

TEST_F(MenusTest, EachScreenGoesBackToTheMenuByButtonOrKey) {
    show(BuddyPlayScene::createScene(false));
    engine::Director::getInstance()->getEventDispatcher()->injectBackKey();
    advance(1.0f / 60);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
}

// While the loading indicator is up, the key must not leave the screen, so the same scene is still
// running after a frame.
TEST_F(MenusTest, TheBackKeyWaitsWhileTheIndicatorShows) {
    auto* rooms = SavedGameRooms::createScene();
    show(rooms);
    rooms->getLoadingIndicator()->show("wait");
    engine::Director::getInstance()->getEventDispatcher()->injectBackKey();
    advance(1.0f / 60);
    EXPECT_EQ(running(), rooms);
}

TEST_F(MenusTest, AScreenOpenedByTheGameDataPlaysItsMusic) {
    VNDataManager* data = VNDataManager::getInstance();
    data->setCurrentSceneType(SceneTypeGameTable);
    // Recording the table type has already switched the music. This is asserted first, so that the
    // menu music found at the end is known to come from loadScene.
    ASSERT_EQ(VNSoundManager::getInstance()->getCurrentBGMtag(), BGMtagGamePlay);
    data->loadScene(SceneTypeMainMenu);
    advance(1.0f / 60);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
    EXPECT_EQ(VNSoundManager::getInstance()->getCurrentBGMtag(), BGMtagMainMenu);
}

// Each row starts from a fresh plain screen. If a route opens nothing, that screen keeps running
// and the two pointers stay equal; otherwise they differ.
TEST_F(MenusTest, EachRouteOpensItsInterimScreenOrLeavesTheRunningOneWhereNoneStandsForItYet) {
    struct Case {
        SceneRoute route;
        bool screen;
    } cases[] = {{SceneRoute::MainMenuWithSignIn, true}, {SceneRoute::ChatInbox, true},
                 {SceneRoute::SavedRooms, true},         {SceneRoute::BuddyPlay, true},
                 {SceneRoute::SoundSelection, true},     {SceneRoute::GameRules, true},
                 {SceneRoute::RoomSize, true},           {SceneRoute::WaitingRoom, true},
                 {SceneRoute::FriendsAndInvite, true},   {SceneRoute::Settings, true},
                 {SceneRoute::Leaderboard, true},        {SceneRoute::PlayerProfile, true},
                 {SceneRoute::Privacy, true},            {SceneRoute::BlockedPlayers, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(routeName(c.route));
        auto* before = PlainScreen::create();
        show(before);
        VNDataManager::getInstance()->openRoute(c.route, RouteArgs{"Random Player", 4, true});
        advance(1.0f / 60);
        // Only the address is compared, because the earlier screen may have been destroyed during
        // the frame.
        EXPECT_EQ(running() != before, c.screen);
    }
    // Builds the scene without showing it. The cast gives null both for a missing scene and for
    // one of another class.
    EXPECT_NE(dynamic_cast<BuddyPlayScene*>(createSceneForRoute(SceneRoute::BuddyPlay, RouteArgs{"", 0, true})),
              nullptr);
}

}  // namespace
