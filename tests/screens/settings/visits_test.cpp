// The settings and the screens it opens, each visited 50 times in a row
// through the desktop host's touch path: every visit leaves the engine's live-object
// count where the first one left it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/SceneRoute.h"
#include "core/VNDataManager.h"
#include "screens/MainMenuScene.h"
#include "screens/settings/BlockedUserScreen.h"
#include "screens/settings/SettingsScene.h"
#include "tests/support/ServerScreenTest.h"

namespace {

using testsupport::ServerScreenTest;
constexpr int kVisits = 50;

using VisitsTest = ServerScreenTest;

TEST_F(VisitsTest, TheSettingsAndTheScreensItOpens) {
    const struct Route {
        const char* button;  // on the settings screen
        const char* inside;  // a control used there, or null
    } routes[] = {{"CHAT SETTINGS", "checkbox"}, {"SOUND", "CUSTOM"}, {"GAME RULES", nullptr},
                  {"PRIVACY POLICY", nullptr}};
    for (const Route& r : routes) {
        SCOPED_TRACE(r.button);
        const auto visit = [this, &r] {
            openRoute(SceneRoute::Settings);
            ASSERT_TRUE(on<SettingsScene>());
            ASSERT_TRUE(press(r.button));
            if (r.inside != nullptr) {
                ASSERT_TRUE(press(r.inside));
            }
            // The pop-up closes by its OK, the screens by their way back.
            ASSERT_TRUE(press(std::string(r.button) == "CHAT SETTINGS" ? "OK" : "BACK"));
            ASSERT_TRUE(on<SettingsScene>());
            ASSERT_TRUE(press("BACK"));
            ASSERT_TRUE(on<MainMenuScene>());
        };
        EXPECT_TRUE(testsupport::visitsLeaveNoObjects(kVisits, visit));
    }
}

TEST_F(VisitsTest, TheBlockedPlayersFromTheSettings) {
    const testsupport::ServerPlayer pest = addPlayer(R"({"name":"Pest"})", false);
    addPlayer(R"({"name":"Me"})");
    bool blocked = false;
    server()->blockUser(pest.userId, [&blocked](bool ok) { blocked = ok; }, 1);
    ASSERT_TRUE(waitFor([&blocked] { return blocked; }));
    const auto visit = [this] {
        openRoute(SceneRoute::Settings);
        auto* settings = dynamic_cast<SettingsScene*>(running());
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(waitFor([settings] { return settings->getBlockedPlayersButton()->isEnabled(); }));
        ASSERT_TRUE(press("BLOCKED PLAYERS"));
        auto* list = dynamic_cast<BlockedUserScreen*>(running());
        ASSERT_NE(list, nullptr);
        waitFor([list] { return !busy() && list->getRows().size() == 1; });
        ASSERT_EQ(list->getRows().size(), 1u) << busy() << driver.screenText();
        ASSERT_TRUE(press("UNBLOCK"));  // the question, answered NO
        ASSERT_TRUE(press("btnCancel")) << driver.screenText();
        ASSERT_TRUE(press("BACK"));
        ASSERT_TRUE(on<SettingsScene>());
        ASSERT_TRUE(press("BACK"));
    };
    EXPECT_TRUE(testsupport::visitsLeaveNoObjects(kVisits, visit));
}

}  // namespace
