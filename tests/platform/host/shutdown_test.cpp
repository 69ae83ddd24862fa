#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/GameApplication.h"
#include "core/VNDataManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UserDefault.h"
#include "platform/host/Shutdown.h"
#include "screens/MainMenuScene.h"
#include "tests/support/TempDir.h"

using engine::Director;

namespace {

class ShutdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::shutdown();
        engine::UserDefault::setDatabasePath(dir_.file("settings.sqlite"));
    }
    void TearDown() override {
        engine::shutdown();
        engine::UserDefault::setDatabasePath("");
    }

    // The game as a host starts it, run until its main menu shows.
    void launchToTheMainMenu() {
        engine::FileUtils::getInstance()->setWritablePath(dir_.path());
        GameApplication* app = GameApplication::createForHost();
        ASSERT_TRUE(app->launch());
        for (int i = 0; i < 60 && dynamic_cast<MainMenuScene*>(Director::getInstance()->getRunningScene()) == nullptr;
             ++i)
            Director::getInstance()->fastForward(0.5f);
        ASSERT_NE(dynamic_cast<MainMenuScene*>(Director::getInstance()->getRunningScene()), nullptr);
    }

    testsupport::TempDir dir_;
};

// The end leaves no engine object alive but the managers the game never
// ends (the server client, the sign-in chain, the social network, made by
// the first run): not the screens, the view, the textures or the on-screen
// log. What was stored stays stored, and the game starts again as before.
TEST_F(ShutdownTest, TheGameAndTheEngineEndWithNothingLeftAndStartAgain) {
    launchToTheMainMenu();
    ASSERT_TRUE(engine::shutdown());
    const std::size_t managers = engine::Ref::getLiveCount();
    for (int round = 0; round < 2; ++round) {
        launchToTheMainMenu();
        EXPECT_GT(engine::Ref::getLiveCount(), managers + 100) << round;
        engine::UserDefault::getInstance()->setStringForKey("kept", "round " + std::to_string(round));
        VNDataManager::getInstance()->setDeviceToken("token");
        ASSERT_TRUE(engine::shutdown()) << round;
        EXPECT_EQ(engine::Ref::getLiveCount(), managers) << round;
        EXPECT_EQ(engine::Application::getInstance(), nullptr) << round;
        EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr) << round;
        EXPECT_EQ(Director::getInstance()->getOpenGLView(), nullptr) << round;
        engine::UserDefault::setDatabasePath(dir_.file("settings.sqlite"));
        EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("kept"), "round " + std::to_string(round));
    }
}

// The end cannot come from inside a frame: it is refused and the frame and
// the game go on.
TEST_F(ShutdownTest, InsideAFrameTheEndIsRefused) {
    launchToTheMainMenu();
    bool ended = true;
    Director::getInstance()->getRunningScene()->scheduleOnce([&](float) { ended = engine::shutdown(); }, 0.f, "end");
    Director::getInstance()->advance(0.1f);
    EXPECT_FALSE(ended);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_TRUE(engine::Application::hasHostInstance());
}

// A process that launched the game ends cleanly however it ends: with the
// game running (the end comes at exit), or after the host ended it. (The
// application and the audio engine were once freed twice at exit.)
TEST_F(ShutdownTest, AProcessThatLaunchedTheGameExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            launchToTheMainMenu();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            launchToTheMainMenu();
            engine::shutdown();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
