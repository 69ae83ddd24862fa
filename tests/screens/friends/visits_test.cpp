// The friends' screens, each visited 50 times in a row through the desktop
// host's touch path: every visit leaves the engine's live-object count where
// the first one left it.
#include <gtest/gtest.h>

#include "app/ScreenRoutes.h"
#include "core/SceneRoute.h"
#include "core/VNDataManager.h"
#include "platform/engine/ui/TextField.h"
#include "screens/friends/BuddyAndInviteScene.h"
#include "screens/friends/BuddyPlayScene.h"
#include "tests/screens/friends/FriendScreens.h"
#include "tests/support/PlainScreen.h"

namespace {

constexpr int kVisits = 50;

class VisitsTest : public friendstest::FriendScreenTest {
protected:
    void SetUp() override {
        FriendScreenTest::SetUp();
        // The friends' screens open for real; every other route (the main
        // menu they go back to) a plain screen, so that a visit is these
        // screens alone and nothing of the menu's own timers counts.
        VNDataManager::getInstance()->setSceneOpener([](SceneRoute route, const RouteArgs& args) {
            engine::Scene* next = route == SceneRoute::BuddyPlay || route == SceneRoute::FriendsAndInvite
                                      ? createSceneForRoute(route, args)
                                      : testsupport::PlainScreen::create();
            if (next) engine::Director::getInstance()->replaceScene(next);
        });
    }
    // The sign-in's welcome toast lies on the screen for 3 s: the visits
    // start once it has gone.
    void settleOnTheMenu() {
        openRoute(SceneRoute::MainMenu);
        driver.pass(6.0f);
    }
};

TEST_F(VisitsTest, TheFriendsScreen) {
    addFriend("201", "Ana");
    addFriend("202", "Bo");
    ASSERT_TRUE(signInWithFriends(2));
    settleOnTheMenu();
    const auto visit = [this] {
        openRoute(SceneRoute::FriendsAndInvite);
        auto* screen = dynamic_cast<BuddyAndInviteScene*>(running());
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(press("Search name or tag"));
        screen->getSearchField()->insertText("b");
        screen->getSearchField()->detachWithIME();
        ASSERT_TRUE(press("MESSAGE"));
        ASSERT_TRUE(press("CANCEL"));
        ASSERT_TRUE(press("star"));  // on, and off again
        ASSERT_TRUE(press("starred"));
        ASSERT_TRUE(press("BACK"));
        ASSERT_TRUE(on<testsupport::PlainScreen>());
    };
    EXPECT_TRUE(testsupport::visitsLeaveNoObjects(kVisits, visit));
}

TEST_F(VisitsTest, TheQuickBuddyPlayScreen) {
    addFriend("201", "Ana");
    addFriend("202", "Bo");
    ASSERT_TRUE(signInWithFriends(2));
    settleOnTheMenu();
    const auto visit = [this] {
        openRoute(SceneRoute::BuddyPlay);
        auto* screen = dynamic_cast<BuddyPlayScene*>(running());
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(press("ADD"));  // a seat, its tile
        ASSERT_TRUE(press("REMOVE"));
        ASSERT_TRUE(press("ADD"));
        ASSERT_TRUE(press("Search name or tag"));
        screen->getSearchField()->insertText("b");
        screen->getSearchField()->detachWithIME();
        ASSERT_TRUE(press("MESSAGE"));
        ASSERT_TRUE(press("CANCEL"));
        ASSERT_TRUE(press("BACK"));
        ASSERT_TRUE(press("OKAY"));  // the picked friend is not saved
        ASSERT_TRUE(on<testsupport::PlainScreen>());
    };
    EXPECT_TRUE(testsupport::visitsLeaveNoObjects(kVisits, visit));
}

}  // namespace
