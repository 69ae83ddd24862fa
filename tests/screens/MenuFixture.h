#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/SceneRoute.h"
#include "tests/support/GameServerControl.h"
#include "tests/support/LocalServerSuite.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/SilentHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/kit/ScriptedKit.h"
#include "ui/VNScene.h"

class MainMenuScene;

namespace menutest {

// The host: whether the device is online, and the ad slots it was asked to
// show and hide, in order ("+BannerAd", "-BannerAd").
class MenuHost : public testsupport::SilentHost {
public:
    bool network = true;
    std::vector<std::string> ads;
    bool isConnetToNetwork() override { return network; }
    void showAdAt(const std::string& slot) override { ads.push_back("+" + slot); }
    void hideAdAt(const std::string& slot) override { ads.push_back("-" + slot); }
};

// The screen a route or the table opened, standing for the real one.
class StandIn : public VNScene {
public:
    static StandIn* create(const std::string& what);
    const std::string& what() const { return what_; }

private:
    std::string what_;
};

struct Opened {
    SceneRoute route;
    RouteArgs args;
};

// The main menu on the desktop host's frame, with its own settings store and
// writable folder, the game's asset folders, the server client and the
// channels pointed at the local game server (one per test program), the
// scripted plug-in kit, and stand-in screens for every route and the table
// (routes listed in `missing` open nothing, as a screen not built yet).
class MenuFixture : public testsupport::LocalServerSuite<> {
protected:
    void SetUp() override;
    void TearDown() override;

    // The menu made the running screen, one frame on.
    MainMenuScene* openMenu(bool doLogin = false);
    // The running screen as the menu, or null.
    MainMenuScene* menu() const;
    engine::Scene* running() const;
    void pass(float seconds) { driver.pass(seconds); }
    // Real-time frames until `done` (for server replies); false at the time-out.
    static bool waitFor(const std::function<bool()>& done, double seconds = 10.0);

    // A player the server knows, the server client signed in as it, the
    // stored flag and the games account signed in: the three gates pass
    // but the social network's.
    void signIn(const std::string& playerJson = R"({"name":"Menu Player"})");
    // The first name entry done already.
    void nameEntered();

    // The common pop-up of the running screen: whether it shows, its title,
    // and a tap on its OK or cancel button (a one-button pop-up: its button).
    bool popupShows() const;
    std::string popupTitle() const;
    void answerPopup(bool ok);

    testsupport::GameServerControl control() const { return testsupport::GameServerControl(local().server()); }

    testsupport::TempDir work;
    MenuHost host;
    testsupport::ScreenDriver driver;
    std::unique_ptr<testsupport::ScriptedKit> kit;
    std::vector<Opened> opened;
    std::vector<std::tuple<int, int, int>> games;  // mode, level, seats
    std::vector<SceneRoute> missing;
};

}  // namespace menutest
