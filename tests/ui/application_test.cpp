/*
 * Drives a GameApplication through launch, going to the background and coming back, and checks
 * what the engine, the shared data manager and the table on screen were told. The fixture feeds
 * the application two values that a test can change at any moment: a clock and a flag for a start
 * by push notification. FakeTable and RecordingAnalytics write down the calls they get, so a test
 * can compare them as a list of strings in order. A scene change takes effect at the next frame,
 * which is why tests advance the director before they look at the running scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/GameApplication.h"
#include "app/ScreenRoutes.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/PluginKit.h"
#include "screens/MainMenuScene.h"
#include "screens/chat/NotificationScene.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/LoadingScene.h"
#include "ui/ScreenLogLayer.h"
#include "ui/ScreenServices.h"
#include "ui/TableLifecycle.h"

namespace {

// A table screen that records what the application asks of it.
class FakeTable : public VNScene, public TableLifecycle {
public:
    // The table is autoreleased, so it lives on only while something holds it. Show it before a
    // frame runs, and read its calls before another scene takes its place.
    static FakeTable* create(int mode) {
        auto* table = new FakeTable();
        table->mode = mode;
        table->init(VNSceneTypeGame);
        table->autorelease();
        return table;
    }
    int getGameMode() const override { return mode; }
    void deleteServerCallbacks() override { calls.push_back("delete"); }
    void scheduleServerCallbacks() override { calls.push_back("schedule"); }
    void scheduleServerCallbacksForBelow3Seconds() override { calls.push_back("below3"); }
    void leavingGame() override { calls.push_back("leave"); }
    int mode = 0;
    std::vector<std::string> calls;
};

// Flattens an event into one line, the name followed by " key=value" for each parameter, so that a
// test compares plain strings. The vector is borrowed: it has to outlive the time this object is
// installed.
class RecordingAnalytics : public kit::Analytics {
public:
    explicit RecordingAnalytics(std::vector<std::string>* events) : events_(events) {}
    void logEvent(const std::string& name, const Parameters& parameters) override {
        std::string line = name;
        for (const auto& p : parameters) line += " " + p.first + "=" + p.second;
        events_->push_back(line);
    }
    void setScreenName(const std::string&) override {}

private:
    std::vector<std::string>* events_;
};

class ApplicationTest : public ScreenFixture {
protected:
    // The base SetUp runs first because it renews the singletons, and the hook set on
    // ScreenServices has to land on the fresh one. Both lambdas read the members when called, so a
    // test may change push or clock halfway.
    void SetUp() override {
        ScreenFixture::SetUp();
        ScreenServices::getInstance()->isPressedPushNotification = [this] { return push; };
        app.setClock([this] { return clock; });
    }
    bool push = false;
    // Starts away from 0, because a background time of 0 is what the application reports while it
    // is not in the background.
    std::int64_t clock = 1000;
    GameApplication app;
};

TEST_F(ApplicationTest, LaunchConfiguresTheEngineAndRunsTheSplash) {
    // The setting is written before launch, which reads it: the two paths are split at the "@" and
    // the first one becomes the current entry.
    engine::UserDefault::getInstance()->setStringForKey("selectedMusic", "/m/a.mp3@/m/b.mp3");
    std::vector<std::string> events;
    kit::PluginKit::getInstance()->install(std::make_unique<RecordingAnalytics>(&events));
    ASSERT_TRUE(app.launch());
    // Removes the recorder right after launch, since it points at the local vector, which ends
    // with this test.
    kit::PluginKit::getInstance()->install(std::unique_ptr<kit::Analytics>());
    EXPECT_EQ(events, std::vector<std::string>{"vornelOpen app_open=App_opened_vornelOpen"});
    EXPECT_EQ(VNDataManager::getInstance()->getPlayList(), (std::vector<std::string>{"/m/a.mp3", "/m/b.mp3"}));
    EXPECT_EQ(VNDataManager::getInstance()->getPlayListIndex(), 0);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_EQ(director->getClearColor().a, 0.0f);
    EXPECT_EQ(engine::GLView::getGLContextAttrs().depthBits, 24);
    EXPECT_EQ(engine::GLView::getGLContextAttrs().stencilBits, 8);
    EXPECT_EQ(app.getBackgroundTime(), 0);
    EXPECT_EQ(VNDataManager::getInstance()->getCurrentSceneType(), SceneTypeLoading);
    // Launch has recorded the loading type already, but the splash is entered only with this
    // frame.
    advance(1.0f / 60);
    EXPECT_NE(dynamic_cast<LoadingScene*>(running()), nullptr);
}

TEST_F(ApplicationTest, TheSplashPlaysItsClipsThenOpensTheMenuWithSignIn) {
    ASSERT_TRUE(app.launch());
    advance(1.0f / 60);
    auto* splash = dynamic_cast<LoadingScene*>(running());
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(VNDataManager::getInstance()->isFirstMenuAfterLaunch());
    advance(0.1f);
    EXPECT_EQ(splash->getTimeLabel()->getString(), "Time: 0.1");
    // The game icon waits, hidden, where the layout marks it.
    ASSERT_NE(splash->getGameIcon(), nullptr);
    EXPECT_FALSE(splash->getGameIcon()->isVisible());
    EXPECT_EQ(splash->getGameIcon()->getParent(), splash->getBackdrop());
    EXPECT_EQ(splash->getGameIcon()->getPosition(), splash->getTargetPosition());
    EXPECT_EQ(splash->getBackdrop()->getLocalZOrder(), 25);

    advance(2.0f);  // logo (1 s) and its hiding (0.5 s) are over, the donkey runs
    EXPECT_EQ(running(), splash);
    // The splash has run for 2.1 s so far and is still on screen. With this step it reaches 3.6 s,
    // so the change to the menu has to fall between the two.
    advance(1.5f);
    auto* menu = dynamic_cast<MainMenuScene*>(running());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isInitialSignIn());
    EXPECT_TRUE(menu->wasFirstEntry());
    // The flag held until the splash was done. The menu took it as its first entry, and it is
    // cleared afterwards so that a later menu does not count as the first.
    EXPECT_FALSE(VNDataManager::getInstance()->isFirstMenuAfterLaunch());
    EXPECT_EQ(VNDataManager::getInstance()->getCurrentSceneType(), SceneTypeMainMenu);
}

TEST_F(ApplicationTest, APushLaunchEndsInTheInbox) {
    push = true;
    ASSERT_TRUE(app.launch());
    // One long step covers the whole splash. The push flag was set before launch, and the run ends
    // in the inbox instead of the menu.
    advance(4.0f);
    EXPECT_NE(dynamic_cast<NotificationScene*>(running()), nullptr);
    EXPECT_EQ(VNDataManager::getInstance()->getCurrentSceneType(), SceneTypeChatInbox);
}

// One stay in the background: the game mode of the table, the clock units spent away and the calls
// the table should have received by the end, in order.
struct LifeCase {
    const char* name;
    int mode;
    std::int64_t away;
    std::vector<std::string> calls;
};

class ApplicationLife : public ApplicationTest, public testing::WithParamInterface<LifeCase> {};

// Going to the background stops the director and stores the time; coming back starts it again and
// resets the stored time to 0. For an online table the callbacks are deleted on the way out and
// scheduled again on return, by a method chosen from the time away: 1000 to 1002 is 2, which gives
// "below3".
TEST_P(ApplicationLife, TheOnlineTableIsPausedAndRescheduled) {
    const LifeCase& c = GetParam();
    FakeTable* table = FakeTable::create(c.mode);
    show(table);
    app.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(app.getBackgroundTime(), 1000);
    clock += c.away;
    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(app.getBackgroundTime(), 0);
    EXPECT_EQ(table->calls, c.calls);
}

// The rows for 2 and 3 sit on both sides of the limit: 3 already takes the normal schedule. Only
// mode 1 gets calls here; modes 0 and 3 expect an empty list.
INSTANTIATE_TEST_SUITE_P(
    Tables, ApplicationLife,
    testing::Values(LifeCase{"onlineBack2s", 1, 2, {"delete", "below3"}},
                    LifeCase{"onlineBack3s", 1, 3, {"delete", "schedule"}},
                    LifeCase{"onlineBackLate", 1, 600, {"delete", "schedule"}},
                    LifeCase{"botGame", 0, 2, {}}, LifeCase{"tutorial", 3, 5, {}}),
    [](const testing::TestParamInfo<LifeCase>& info) { return std::string(info.param.name); });

TEST_F(ApplicationTest, ASecondBackgroundNoticeKeepsTheFirstTime) {
    app.applicationDidEnterBackground();  // no scene running yet: nothing to pause
    clock += 50;
    // This notice comes at 1050. The stored 1000 has to stay, or the time away would be counted
    // from the later notice and come out too short.
    app.applicationDidEnterBackground();
    EXPECT_EQ(app.getBackgroundTime(), 1000);
}

TEST_F(ApplicationTest, APushForegroundOpensTheInboxOnlyWhenItCan) {
    FakeTable* table = FakeTable::create(1);
    show(table);
    VNDataManager* data = VNDataManager::getInstance();
    data->setCurrentSceneType(SceneTypeGameTable);
    app.applicationDidEnterBackground();
    push = true;
    // No games account and no server client: the inbox cannot open now.
    bool signInAsked = false;
    VNDataManager::ServerSignIn signIn;
    // An id of 0 means nobody is signed in. The login below takes its completion callback but does
    // not call it, so the sign-in stays pending and the table keeps the screen.
    signIn.userId = [] { return std::uint64_t{0}; };
    signIn.login = [&signInAsked](const std::string&, const std::string&, std::function<void(bool)>) {
        signInAsked = true;
    };
    data->setServerSignIn(signIn);
    UserDefaultManager* settings = UserDefaultManager::getInstance();
    settings->setGoogleId("g-1");
    app.applicationWillEnterForeground();
    EXPECT_TRUE(signInAsked);
    EXPECT_EQ(data->getCurrentSceneType(), SceneTypeGameTable);
    // The clock has not moved, so the time away is 0. As the inbox did not open, the table gets
    // its callbacks back by the short path.
    EXPECT_EQ(table->calls, (std::vector<std::string>{"delete", "below3"}));
}

TEST_F(ApplicationTest, APushForegroundWhileSignedInLeavesTheRoomAndReplacesTheTableWithoutReschedulingIt) {
    installScreenRoutes();
    FakeTable* table = FakeTable::create(1);
    show(table);
    VNDataManager::ServerSignIn signIn;
    // A user id other than 0 counts as signed in, so the inbox can open straight away.
    signIn.userId = [] { return std::uint64_t{42}; };
    VNDataManager::getInstance()->setServerSignIn(signIn);
    VNDataManager::getInstance()->setCurrentSceneType(SceneTypeGameTable);
    app.applicationDidEnterBackground();
    push = true;
    app.applicationWillEnterForeground();
    // Checked before the next frame, while the table is still there to be read. "leave" stands
    // where a schedule call would be, because a table about to be replaced must not get its
    // callbacks back.
    EXPECT_EQ(table->calls, (std::vector<std::string>{"delete", "leave"}));
    advance(1.0f / 60);
    EXPECT_NE(dynamic_cast<NotificationScene*>(running()), nullptr);
    EXPECT_EQ(VNDataManager::getInstance()->getCurrentSceneType(), SceneTypeChatInbox);
    EXPECT_EQ(VNSoundManager::getInstance()->getCurrentBGMtag(), BGMtagMainMenu);
}

}  // namespace

namespace {

// Works without the fixture, whose own GameApplication member would be a second application next
// to the one made here. After the second call the test no longer touches the first pointer.
TEST(ApplicationLoad, TheHostsLoadMakesOneApplicationAndReplacesAnEarlierOne) {
    GameApplication* first = GameApplication::createForHost();
    EXPECT_EQ(engine::Application::getInstance(), first);
    EXPECT_NE(first->getLog(), nullptr);
    EXPECT_EQ(first->getLog()->getLevelMask(), 31);
    GameApplication* second = GameApplication::createForHost();
    EXPECT_EQ(engine::Application::getInstance(), second);
    GameApplication::destroyHostInstance();
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

}  // namespace
