/*
 * Checks what PlainScreen gives a screen: its popup and loading indicator, the no-internet
 * message, alerts parked until the screen is entered, and a clean failure when a layout is
 * damaged. Tests set the conditions through the host's network flag, ScreenServices, VNDataManager
 * or the screen's pending fields, then show the screen and read the popup's texts, type and
 * visibility back. Most of this state has to be set before the call that reads it, which is
 * isConnected for the network and show for parked alerts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/ScreenRoutes.h"
#include "core/VNDataManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "screens/MainMenuScene.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/ScreenServices.h"

namespace {

using ScreenTest = ScreenFixture;

TEST_F(ScreenTest, InitAddsPopupThenIndicatorAboveIt) {
    PlainScreen* screen = PlainScreen::create(VNSceneTypeGame);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getVNSceneType(), VNSceneTypeGame);
    CommonPopup* popup = screen->getCommonPopup();
    LoadingIndicatorLayer* indicator = screen->getLoadingIndicator();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(popup->getParent(), screen);
    EXPECT_EQ(indicator->getParent(), screen);
    EXPECT_EQ(popup->getLocalZOrder(), 100);
    EXPECT_EQ(indicator->getLocalZOrder(), 100);
    const auto& children = screen->getChildren();
    // Both have z order 100, so only their order among the children puts the indicator on top; it
    // has to be added after the popup.
    EXPECT_LT(std::find(children.begin(), children.end(), popup), std::find(children.begin(), children.end(), indicator));
}

TEST_F(ScreenTest, NoInternetIsShownOncePerOutage) {
    PlainScreen* screen = PlainScreen::create();
    show(screen);
    CommonPopup* popup = screen->getCommonPopup();

    EXPECT_TRUE(screen->isConnected());
    EXPECT_FALSE(popup->isVisible());

    host.network = false;
    EXPECT_FALSE(screen->isConnected());
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getTitleText()->getString(), "No Internet");
    EXPECT_EQ(popup->getDescriptionText()->getString(), "Your device is not connected\nto Internet, please check.");
    EXPECT_EQ(popup->getOneButtonOkLabel()->getString(), "OKAY");
    EXPECT_EQ(popup->getRecentPopupType(), 0);

    // Closing the popup does not end the outage: the next check still returns false, but the
    // message stays away.
    popup->hide();
    advance(1.0f);
    EXPECT_FALSE(screen->isConnected());
    EXPECT_FALSE(popup->isVisible());  // latched

    // A check that succeeds lies between the two outages, and after it the message may be shown
    // again.
    host.network = true;
    EXPECT_TRUE(screen->isConnected());
    host.network = false;
    EXPECT_FALSE(screen->isConnected());
    EXPECT_TRUE(popup->isVisible());  // a new outage
}

TEST_F(ScreenTest, ARefusedNoInternetMessageStillLatches) {
    PlainScreen* screen = PlainScreen::create();
    show(screen);
    CommonPopup* popup = screen->getCommonPopup();
    popup->show(1, "Alert", "x", "ok", "", nullptr, nullptr, 0.0f);
    popup->setRecentPopupType(CommonPopupTypeAlert);
    host.network = false;
    // The popup already holds an alert, so the no-internet text must not overwrite it. The outage
    // still counts as reported, which isNoInternetShown confirms below.
    EXPECT_FALSE(screen->isConnected());
    EXPECT_EQ(popup->getTitleText()->getString(), "Alert");
    EXPECT_TRUE(screen->isNoInternetShown());
}

TEST_F(ScreenTest, TheNetworkChangedWindowFailsSilently) {
    PlainScreen* screen = PlainScreen::create();
    show(screen);
    // With three seconds left in the window the check fails although the host's network has not
    // been switched off, and no popup tells the player.
    ScreenServices::getInstance()->networkChangedSecondsLeft = [] { return 3; };
    EXPECT_FALSE(screen->isConnected());
    EXPECT_FALSE(screen->getCommonPopup()->isVisible());
}

struct AlertCase {
    const char* name;
    bool multipleLogin, serverError;
    const char* title;  // "" = nothing shown
    const char* text;
};

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring in beside the one from ScreenFixture.
class ParkedAlert : public ScreenFixture, public testing::WithParamInterface<AlertCase> {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The alert's restart opens the menu the app's routes make.
        VNDataManager::getInstance()->setSceneMaker(&createSceneForRoute);
    }
};

TEST_P(ParkedAlert, EnteringShowsTheParkedAlert) {
    const AlertCase& c = GetParam();
    PlainScreen* screen = PlainScreen::create();
    // The flags and the code are set before show, because entering the screen is what turns them
    // into a popup.
    screen->setMultipleLoginPending(c.multipleLogin);
    screen->setServerErrorPending(c.serverError);
    // When both flags are set the multiple-login alert wins, so that case carries 204. The code
    // ends up in brackets at the end of the text, as in "again(207)".
    screen->setPendingCode(c.multipleLogin ? 204 : 207);
    show(screen);
    advance(0.1f);
    CommonPopup* popup = screen->getCommonPopup();
    // The table marks "nothing shown" with an empty string, not a null pointer, so looking at the
    // first character is enough.
    if (*c.title == '\0') {
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(popup->getRecentPopupType(), 0);
        return;
    }
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getTitleText()->getString(), c.title);
    EXPECT_EQ(popup->getDescriptionText()->getString(), c.text);
    EXPECT_EQ(popup->getRecentPopupType(), CommonPopupTypeAlert);

    advance(0.5f);
    screen->retain();  // it is replaced by the menu
    tap(engine::ui::NodeFinder::find(popup, "center/oneButton/btnOK"));
    advance(0.5f);
    // The popup belongs to the screen that the menu has replaced, so it can be read here only
    // because of the reference taken before the tap.
    EXPECT_EQ(popup->getRecentPopupType(), 0);
    screen->release();
    auto* menu = dynamic_cast<MainMenuScene*>(running());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isInitialSignIn());
}

// The last argument turns each name into part of the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Alerts, ParkedAlert,
    testing::Values(AlertCase{"none", false, false, "", ""},
                    AlertCase{"both", true, true, "ALERT",
                              "We found multiple login\nwith your account,\nyou can restart the game(204)"},
                    AlertCase{"server", false, true, "Server Error", "Server not responding\nTry connecting again(207)"}),
    [](const testing::TestParamInfo<AlertCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, OnlyTheRunningScreensIndicatorFollowsTheNotices) {
    PlainScreen* shown = PlainScreen::create();
    PlainScreen* offStage = PlainScreen::create();
    // This screen is never shown, so no running scene holds it and the test has to.
    offStage->retain();
    show(shown);
    VNDataManager::getInstance()->showIndicator("Loading...");
    EXPECT_TRUE(shown->getLoadingIndicator()->isVisible());
    EXPECT_EQ(shown->getLoadingIndicator()->getText()->getString(), "Loading...");
    EXPECT_TRUE(shown->getLoadingIndicator()->getTimeline()->isPlaying());
    // The second screen is alive and has an indicator of its own, yet the notice must leave it
    // alone.
    EXPECT_FALSE(offStage->getLoadingIndicator()->isVisible());
    VNDataManager::getInstance()->hideIndicator();
    EXPECT_FALSE(shown->getLoadingIndicator()->isVisible());
    // Hiding also has to stop the animation, not just make the layer invisible.
    EXPECT_FALSE(shown->getLoadingIndicator()->getTimeline()->isPlaying());
    offStage->release();
}

TEST_F(ScreenTest, ADamagedLayoutFailsTheScreenWithoutACrash) {
    for (const char* layout : {"CommonPopup", "LoadingIndicatorLayer"}) {
        SCOPED_TRACE(layout);
        // Each round has a directory of its own, so only one of the two layouts is damaged at a
        // time.
        testsupport::TempDir broken;
        engine::FileUtils::getInstance()->createDirectory(broken.file("layouts"));
        // The text breaks off inside an array, so it cannot be parsed as JSON. The temporary
        // stream closes at the end of the statement, so the file is complete before the screen
        // looks for it.
        std::ofstream(broken.file(std::string("layouts/") + layout + ".json")) << "{\"root\": {\"children\": [";
        // Kept so that the round can put the paths back; otherwise the first damaged layout would
        // still be found in the second round.
        const std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
        // Added at the front, so the damaged file is found before the good one of the same name.
        engine::FileUtils::getInstance()->addSearchPath(broken.path(), true);
        EXPECT_EQ(PlainScreen::create(), nullptr);
        engine::FileUtils::getInstance()->setSearchPaths(paths);
    }
    // With the old paths back creation works again, so the failures came from the layouts and left
    // nothing behind.
    EXPECT_NE(PlainScreen::create(), nullptr);
}

}  // namespace
