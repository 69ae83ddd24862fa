// The app comes back from a push notification while an online game runs:
// the chat inbox replaces the table, and the table leaves its room first.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/GameApplication.h"
#include "app/ScreenRoutes.h"
#include "core/VNDataManager.h"
#include "online/SocketServerHandler.h"
#include "screens/chat/NotificationScene.h"
#include "table/GameScene.h"
#include "tests/table/screens/OnlineScreenFixture.h"
#include "ui/ScreenServices.h"

namespace {

using PushForegroundTest = OnlineScreenFixture;

TEST_F(PushForegroundTest, TheInboxReplacesTheOnlineTableAfterTheTableLeftItsRoom) {
    GameScene* table = openDealtTable({{3, {"14-1", "3-2"}}, {5, {"5-1", "4-2"}}});
    ASSERT_NE(table, nullptr);
    installScreenRoutes();
    VNDataManager::ServerSignIn signIn;
    signIn.userId = [] { return std::uint64_t{42}; };
    VNDataManager::getInstance()->setServerSignIn(signIn);
    // The hook answers true every time, so the app takes its return to the foreground as one that
    // came from a tapped notification.
    ScreenServices::getInstance()->isPressedPushNotification = [] { return true; };
    GameApplication app;
    std::int64_t clock = 1000;
    // The app reads the test's own variable through the captured reference, so moving clock from
    // 1000 to 1010 is what makes ten units pass in the background.
    app.setClock([&clock] { return clock; });

    app.applicationDidEnterBackground();
    clock += 10;
    app.applicationWillEnterForeground();
    // The room hears of it over the connection and not within the call, so the test waits. The
    // ASSERT also guards the read of peerDisconnects[0] below, which needs an entry.
    ASSERT_TRUE(waitFor([&] { return !peerDisconnects.empty(); })) << "the room heard player_left";
    EXPECT_NE(peerDisconnects[0].find("\"player_id\":3"), std::string::npos);
    EXPECT_NE(dynamic_cast<NotificationScene*>(running()), nullptr);
    EXPECT_EQ(VNDataManager::getInstance()->getCurrentSceneType(), SceneTypeChatInbox);
}

}  // namespace
