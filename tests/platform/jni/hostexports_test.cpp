#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/HostExports.h"
#include "core/SceneRoute.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "tests/platform/jni/BridgeFixture.h"
#include "tests/platform/jni/JavaTestHost.h"

namespace {

using ExportedMethods = BridgeFixture;

struct Notice {
    const char* method;
    std::string text;
    bool flag;
    std::function<bool()> done;  // true once the work was done
};

// Each exported method returns to its Java thread at once and its work
// happens on the engine's main thread at the next frame.
TEST_F(ExportedMethods, WorkWaitsForTheNextFrameOnTheMainThread) {
    const std::string token = "tok-\xF0\x9F\x83\x8F-1";  // a 4-byte character inside
    const std::vector<Notice> notices = {
        {"SendFirebaseToken", token, false,
         [&] { return settings()->getStringForKey("deviceToken") == token; }},
        {"sendRecordedAudioPath", "/rec/\xF0\x9F\x8E\xA4.aac", false,
         [] { return gameData()->getRecordedAudioPath() == "/rec/\xF0\x9F\x8E\xA4.aac"; }},
        {"updateSongData", "/music/menu.mp3", true,
         [] { return settings()->getStringForKey("singleMusic") == "/music/menu.mp3"; }},
        {"updateSongData", "/music/one.mp3", false,
         [] { return settings()->getStringForKey("selectedMusic") == "/music/one.mp3"; }},
        {"isBannerAdIsReady", "", false, [] { return ads()->isBannerAdReady(); }},
        {"isInterstitialReady", "", false, [] { return ads()->isInterstitialAdReady(); }},
        {"decreaseBGMForBroadCastingAudio", "", false,
         [] { return callsWith("FullVolume") == "setIsBGMNeedFullVolume(false) on main"; }},
        {"increaseBGMForBroadCastingAudioCompleted", "", false,
         [] { return callsWith("FullVolume") == "setIsBGMNeedFullVolume(true) on main"; }},
    };
    for (const Notice& n : notices) {
        javatest::onJavaThread(n.method, n.text, n.flag);
        EXPECT_FALSE(n.done()) << n.method << " worked on the host's thread";
        javatest::nextFrame();
        EXPECT_TRUE(n.done()) << n.method << " did not work at the next frame";
    }
}

TEST_F(ExportedMethods, APickedTrackJoinsThePlayListOnce) {
    for (const char* path : {"a.mp3", "b.mp3", "a.mp3", "b.mp3"}) {
        javatest::onJavaThread("updateSongData", path, false);
    }
    javatest::onJavaThread("updateSongData", "menu.mp3", true);
    javatest::nextFrame();
    EXPECT_EQ(settings()->getStringForKey("selectedMusic"), "a.mp3@b.mp3");
    EXPECT_EQ(settings()->getStringForKey("singleMusic"), "menu.mp3");
}

// The music pauses at the first duck and comes back only when every duck
// was released; surplus releases change nothing.
TEST_F(ExportedMethods, DucksAndReleasesPairUp) {
    const struct {
        const char* method;
        const char* hostSees;
    } steps[] = {
        {"decreaseBGMForBroadCastingAudio", "setIsBGMNeedFullVolume(false) on main"},
        {"decreaseBGMForBroadCastingAudio", ""},
        {"increaseBGMForBroadCastingAudioCompleted", ""},
        {"increaseBGMForBroadCastingAudioCompleted", "setIsBGMNeedFullVolume(true) on main"},
        {"increaseBGMForBroadCastingAudioCompleted", ""},
        {"decreaseBGMForBroadCastingAudio", "setIsBGMNeedFullVolume(false) on main"},
    };
    for (const auto& step : steps) {
        javatest::onJavaThread(step.method);
        javatest::nextFrame();
        EXPECT_EQ(callsWith("FullVolume"), step.hostSees) << step.method;
    }
}

TEST_F(ExportedMethods, NextSongPlaysThePlayListRoundOnTheHostPlayer) {
    gameData()->setPlayList({"one.mp3", "two.mp3"});
    gameData()->setPlayListIndex(0);
    for (const char* expected : {"two.mp3", "one.mp3", "two.mp3"}) {
        javatest::onJavaThread("getNextSong");
        EXPECT_EQ(callsWith("playAudio"), "");
        javatest::nextFrame();
        EXPECT_EQ(callsWith("playAudio"), std::string("playAudio(") + expected + ", false) on main");
    }
    UserDefaultManager::getInstance()->setGameSceneBGMEnable(false);
    javatest::onJavaThread("getNextSong");
    javatest::nextFrame();
    EXPECT_EQ(callsWith("playAudio"), "");
}

TEST_F(ExportedMethods, AClosedInterstitialChangesNothing) {
    javatest::onJavaThread("isBannerAdIsReady");
    javatest::nextFrame();
    javatest::takeCalls();
    javatest::onJavaThread("onInterstitialAdClosed");
    EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->hasFunctionsToPerform());
    javatest::nextFrame();
    EXPECT_TRUE(ads()->isBannerAdReady());
    EXPECT_FALSE(ads()->isInterstitialAdReady());
    EXPECT_EQ(javatest::takeCalls(), "");
}

// The inbox opens on the main thread. The type 7 stays only when a screen is
// on its way in (a sign-in that fails leaves the screen that shows, and its
// type, as they were), as at the return from the background.
TEST_F(ExportedMethods, ANotificationTapOpensTheChatInboxOnTheMainThread) {
    const struct {
        const char* name;
        std::uint64_t userId;
        const char* googleId;
        std::vector<SceneRoute> opened;
        int type;
    } cases[] = {
        {"signed in", 42, "", {SceneRoute::ChatInbox}, 7},
        {"sign-in refused", 0, "games-id", {}, 1},
    };
    for (const auto& c : cases) {
        std::vector<SceneRoute> opened;
        // As the screen framework does: the route's screen replaces the running one.
        gameData()->setSceneOpener([&](SceneRoute route, const RouteArgs&) {
            opened.push_back(route);
            engine::Director::getInstance()->replaceScene(engine::Scene::create());
        });
        VNDataManager::ServerSignIn signIn;
        signIn.userId = [id = c.userId] { return id; };
        signIn.login = [](const std::string&, const std::string&, std::function<void(bool)> done) { done(false); };
        gameData()->setServerSignIn(signIn);
        UserDefaultManager::getInstance()->setGoogleId(c.googleId);
        gameData()->setCurrentSceneType(1);

        javatest::onJavaThread("LoadNotificationScene");
        EXPECT_TRUE(opened.empty()) << c.name;
        javatest::nextFrame();
        EXPECT_EQ(opened, c.opened) << c.name;
        EXPECT_EQ(gameData()->getCurrentSceneType(), c.type) << c.name;
        engine::Director::getInstance()->reset();
    }
}

// Taps on notifications that come while the inbox is still on its way open
// it once, in the place of the first; what came between them keeps its turn.
TEST_F(ExportedMethods, RepeatedNotificationTapsOpenTheInboxOnce) {
    std::vector<std::string> done;
    gameData()->setSceneOpener([&](SceneRoute route, const RouteArgs&) {
        if (route == SceneRoute::ChatInbox) done.push_back("inbox");
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
    });
    VNDataManager::ServerSignIn signIn;
    signIn.userId = [] { return std::uint64_t{42}; };
    gameData()->setServerSignIn(signIn);
    gameData()->setCurrentSceneType(1);
    javatest::onJavaThread("LoadNotificationScene");
    javatest::onJavaThread("SendFirebaseToken", "between", false);
    for (int i = 0; i < 20; ++i) javatest::onJavaThread("LoadNotificationScene");
    EXPECT_EQ(engine::Director::getInstance()->getScheduler()->queuedFunctionCount(), 2u);
    javatest::nextFrame();
    EXPECT_EQ(done, std::vector<std::string>{"inbox"});
    EXPECT_EQ(settings()->getStringForKey("deviceToken"), "between");
    engine::Director::getInstance()->reset();
}

}  // namespace

namespace {

// A native program that made its own JVM binds the natives itself; the
// bound methods then do the same work.
TEST_F(ExportedMethods, ANativeHostCanBindTheNativeMethods) {
    ASSERT_TRUE(registerHostNatives(javatest::env()));
    EXPECT_FALSE(javatest::env()->ExceptionCheck());
    javatest::onJavaThread("SendFirebaseToken", "bound", false);
    javatest::nextFrame();
    EXPECT_EQ(settings()->getStringForKey("deviceToken"), "bound");
    EXPECT_FALSE(registerHostNatives(nullptr));
}

}  // namespace
