/*
 * Feeds error codes to the server client and checks where the resulting alert ends up. It may show
 * on the running screen's pop-up, wait as a pending code in ServerAlerts, or be parked on the
 * screen about to be entered. Code 207 stands for a server error and 204 for a multiple login.
 * Frames are advanced by hand, since retries and screen changes happen as the director moves on.
 */
#include <gtest/gtest.h>

#include "app/ScreenRoutes.h"
#include "core/VNDataManager.h"
#include "online/ServerAlerts.h"
#include "online/ServerHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "platform/network/HttpResponse.h"
#include "screens/MainMenuScene.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/OnlineScreen.h"
#include "ui/CommonPopup.h"
#include "ui/ScreenServices.h"

using onlinetest::OnlineTest;

namespace {

using Screen = onlinetest::BareScreen;

// The alerts against the local server, on real screens.
class AlertTest : public OnlineTest {
protected:
    // The base set-up goes first because it renews the director and the server state that the
    // following lines build on. The view has to be known before a test makes its first screen.
    void SetUp() override {
        OnlineTest::SetUp();
        onlinetest::useTestView();
        addPlayer();
        server()->registerServices();
        // The alerts' restart opens the menu the app's routes make.
        VNDataManager::getInstance()->setSceneMaker(&createSceneForRoute);
    }
    static Screen* showScreen() { return onlinetest::showBareScreen(); }
    // A room.join whose reply carries the code; waits for its callback.
    void replyWithCode(int code) {
        // Any request would do to carry the code; the join is used because its callback reports
        // the failure.
        script("{\"method\":\"room.join\",\"code\":" + std::to_string(code) + "}");
        // An int instead of a bool gives a third value: -1 is "no answer yet", 0 a refused join
        // and 1 a successful one.
        int got = -1;
        server()->joinRoom(4, [&](bool ok) { got = ok; });
        ASSERT_TRUE(waitFor([&] { return got != -1; }));
        EXPECT_EQ(got, 0);
    }
    static std::string title(CommonPopup* p) { return p->getTitleText()->getString(); }
    static std::string text(CommonPopup* p) { return p->getDescriptionText()->getString(); }
};

TEST_F(AlertTest, ServerErrorShowsOnTheRunningScreenAndRestartsTheSignIn) {
    Screen* screen = showScreen();
    CommonPopup* popup = screen->getCommonPopup();
    // Both are set to running so that the idle state checked below must come from the alert's
    // restart of the sign-in.
    server()->requestStatus[0] = server()->requestStatus[1] = ServerRequestStatusRunning;
    replyWithCode(207);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(title(popup), "Server Error");
    EXPECT_EQ(text(popup), "Server not responding\nTry connecting again(207)");
    EXPECT_EQ(popup->getRecentPopupType(), CommonPopupTypeAlert);
    EXPECT_EQ(server()->requestStatus[0], ServerRequestStatusIdle);
    EXPECT_EQ(server()->requestStatus[1], ServerRequestStatusIdle);

    // A second alert while the first is up shows nothing new.
    replyWithCode(204);
    EXPECT_EQ(title(popup), "Server Error");
    // Nothing is pending, so the second alert was dropped and not queued. The first one already
    // offers the restart.
    EXPECT_EQ(ServerAlerts::getInstance()->getPendingCode(), 0);

    engine::Director::getInstance()->advance(0.5f);
    // The tap replaces this screen, which could free it together with its pop-up. The extra
    // reference keeps the pop-up readable for the check below and is given back right after it.
    screen->retain();
    onlinetest::tapMiddle(engine::ui::NodeFinder::find(popup, "center/oneButton/btnOK"));
    engine::Director::getInstance()->advance(0.5f);
    EXPECT_EQ(popup->getRecentPopupType(), CommonPopupTypeNone);
    screen->release();
    auto* menu = dynamic_cast<MainMenuScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isInitialSignIn());
}

TEST_F(AlertTest, AlertRefusedByABlockingMessageWaitsAndIsNotLost) {
    Screen* screen = showScreen();
    CommonPopup* popup = screen->getCommonPopup();
    popup->show(1, "No Internet", "x", "OKAY", "", nullptr, nullptr, 0.0f);
    // The type is what marks the message as blocking, so it is set by hand along with the direct
    // call of show().
    popup->setRecentPopupType(CommonPopupTypeNoInternet);
    replyWithCode(204);
    EXPECT_EQ(popup->getRecentPopupType(), CommonPopupTypeNoInternet) << "not recorded as shown";
    EXPECT_EQ(ServerAlerts::getInstance()->getPendingCode(), 204);

    // Clearing the type is enough to lift the block; the next retry, within the 0.6 seconds
    // advanced below, then gets through.
    popup->setRecentPopupType(CommonPopupTypeNone);
    engine::Director::getInstance()->advance(0.6f);
    EXPECT_EQ(popup->getRecentPopupType(), CommonPopupTypeAlert);
    EXPECT_EQ(title(popup), "ALERT");
    // The text is compared to the letter. The alert parked on a screen, tested further down, has
    // its own wording with "account", so the two strings are not interchangeable.
    EXPECT_EQ(text(popup), "We found multiple login\nwith your acount,\nyou can restart the game(204)");
    EXPECT_EQ(ServerAlerts::getInstance()->getPendingCode(), 0);
}

TEST_F(AlertTest, AlertDuringAChangeOfScreensShowsOnTheScreenEntered) {
    // A plain scene has no common pop-up to show the alert on, so the code has to stay pending
    // until a game screen is running.
    engine::Scene* plain = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(plain);
    engine::Director::getInstance()->advance(1.0f / 60.0f);
    replyWithCode(207);
    EXPECT_EQ(ServerAlerts::getInstance()->getPendingCode(), 207);

    Screen* screen = Screen::create();
    engine::Director::getInstance()->replaceScene(screen);
    engine::Director::getInstance()->advance(0.6f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), screen);
    EXPECT_EQ(screen->getCommonPopup()->getRecentPopupType(), CommonPopupTypeAlert);
    EXPECT_EQ(title(screen->getCommonPopup()), "Server Error");
}

// A reply judged while a game screen is about to be entered leaves the
// alert with that screen, which shows it (in its own words) as soon as its
// entrance ends, not after a retry.
TEST_F(AlertTest, AlertJudgedDuringAChangeOfScreensIsParkedOnTheScreenBeingEntered) {
    struct Case {
        int code;
        std::string title;
        std::string text;
    };
    const Case cases[] = {
        {207, "Server Error", "Server not responding\nTry connecting again(207)"},
        {204, "ALERT", "We found multiple login\nwith your account,\nyou can restart the game(204)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Screen* leaving = showScreen();
        Screen* entering = Screen::create();
        // The change takes effect with the next frame. Until then `leaving` is still the running
        // scene, and the alert must not go to its pop-up.
        engine::Director::getInstance()->replaceScene(entering);
        // The reply is built by hand and judged directly. Waiting for a real one would pump frames
        // and complete the change of screens too early.
        engine::network::HttpResponse reply;
        reply.status = 200;
        reply.body = "{\"responseCode\":" + std::to_string(c.code) + ",\"responseMsg\":{}}";
        EXPECT_FALSE(server()->isValidResponse(&reply));
        EXPECT_EQ(entering->getPendingCode(), c.code);
        EXPECT_EQ(entering->isMultipleLoginPending(), c.code == 204);
        EXPECT_EQ(entering->isServerErrorPending(), c.code == 207);
        EXPECT_EQ(ServerAlerts::getInstance()->getPendingCode(), 0) << "nothing left to retry";
        EXPECT_EQ(leaving->getCommonPopup()->getRecentPopupType(), CommonPopupTypeNone);

        // A single frame is enough to enter the screen and show the parked alert; the pending case
        // above gets 0.6 seconds for its retry.
        engine::Director::getInstance()->advance(1.0f / 60.0f);
        ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), entering);
        CommonPopup* popup = entering->getCommonPopup();
        EXPECT_EQ(popup->getRecentPopupType(), CommonPopupTypeAlert);
        EXPECT_EQ(title(popup), c.title);
        EXPECT_EQ(text(popup), c.text);
    }
}

TEST_F(AlertTest, NetworkChangeShowsTheCountdownOnce) {
    Screen* screen = showScreen();
    CommonPopup* popup = screen->getCommonPopup();
    server()->onNetworkChanged();
    EXPECT_TRUE(server()->isNetworkChanged(false));
    EXPECT_EQ(popup->getRecentPopupType(), CommonPopupTypeNetworkChanged);
    EXPECT_EQ(title(popup), "Reconnecting...");
    // rfind with position 0 can match at the start alone, so this compares the beginning and
    // leaves the changing rest of the countdown open.
    EXPECT_EQ(text(popup).rfind("Please wait..\n", 0), 0u);
    int got = -1;
    server()->joinRoom(4, [&](bool ok) { got = ok; });
    // No frame is pumped between the call and this check, so the refusal has to come from within
    // joinRoom.
    EXPECT_EQ(got, 0) << "refused inside the window";
    EXPECT_GE(server()->getRemainDurationForNetworkChanged(), 44);
}

}  // namespace
