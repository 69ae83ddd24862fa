// The leaderboard and the profile, each visited 50 times in a row through
// the desktop host's touch path: every visit leaves the engine's live-object
// count where the first one left it.
#include <gtest/gtest.h>

#include <functional>

#include "core/SceneRoute.h"
#include "core/VNDataManager.h"
#include "screens/MainMenuScene.h"
#include "screens/player/LeadeboardScreen.h"
#include "screens/player/PlayerPreferencesScreen.h"
#include "table/VNCard.h"
#include "tests/support/ServerScreenTest.h"

namespace {

using testsupport::ServerScreenTest;
// The same count serves both tests below, so the leaderboard and the profile are held to the same
// number of repeats.
constexpr int kVisits = 50;

using VisitsTest = ServerScreenTest;

TEST_F(VisitsTest, TheLeaderboard) {
    // Adds P0 to P29 with 0 to 29 coins. The board is expected to hold 32 entries, two more than
    // this loop adds.
    for (int i = 0; i < 30; ++i) addPlayer(R"({"name":"P)" + std::to_string(i) + R"(","coin":)" + std::to_string(i) + "}");
    const auto visit = [this] {
        openRoute(SceneRoute::Leaderboard);
        auto* board = dynamic_cast<LeadeboardScreen*>(running());
        ASSERT_NE(board, nullptr);
        waitFor([board] { return !busy() && board->getEntries().size() == 32; });
        // The result of waitFor is not looked at, so a wait that ran out shows up here, with the
        // busy flag and the screen's text in the failure message. Without this stop the visit
        // would go on over a board that is still loading.
        ASSERT_EQ(board->getEntries().size(), 32u) << busy() << driver.screenText();
        ASSERT_TRUE(press("btnFriends"));  // the social gate's question, cancelled
        ASSERT_TRUE(press("btnCancel"));
        ASSERT_TRUE(press("BACK"));
        ASSERT_TRUE(on<MainMenuScene>());
    };
    EXPECT_TRUE(testsupport::visitsLeaveNoObjects(kVisits, visit));
}

TEST_F(VisitsTest, TheProfile) {
    const auto visit = [this] {
        openRoute(SceneRoute::PlayerProfile);
        auto* profile = dynamic_cast<PlayerPreferencesScreen*>(running());
        ASSERT_NE(profile, nullptr);
        ASSERT_TRUE(press("btnDescending"));
        ASSERT_TRUE(press("btnAscending"));
        VNCard* spade = profile->getPreferenceCards().front();
        // The point (70, 100) lies in the card's own space, while the finger works in world
        // coordinates, hence the conversion before the drag of 120 to the right.
        const engine::Vec2 at = spade->convertToWorldSpace(engine::Vec2(70.0f, 100.0f));
        driver.finger().drag(at, at + engine::Vec2(120.0f, 0.0f));
        ASSERT_TRUE(press("RESET"));
        ASSERT_TRUE(press("BACK"));
        ASSERT_TRUE(on<MainMenuScene>());
    };
    EXPECT_TRUE(testsupport::visitsLeaveNoObjects(kVisits, visit));
}

}  // namespace
