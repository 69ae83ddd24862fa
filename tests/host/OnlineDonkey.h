#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/host/DonkeyProcess.h"
#include "tests/support/GameServerControl.h"
#include "tests/support/LocalServer.h"
#include "tests/support/SocialControl.h"
#include "tests/support/TempDir.h"

namespace donkeytest {

// A first-time player names themself on the menu and waits for it.
void enterName(DonkeyProcess& player, const std::string& name);
// From the menu: the settings' social-network switch logs in (as whom the
// server decides); back on the menu. Where the way back shows.
std::size_t socialLoginFromTheSettings(DonkeyProcess& player);

// `donkey play` sessions on a local game server of the test's own (with its
// social network), typed to while they run.
class OnlineDonkeyTest : public ::testing::Test {
protected:
    void SetUp() override;

    testsupport::GameServerControl control() const { return testsupport::GameServerControl(local.server()); }
    testsupport::SocialControl social() const { return testsupport::SocialControl(local.server()); }

    // `donkey play --fast` on this server with the data folder `dir`.
    void start(DonkeyProcess& player, const testsupport::TempDir& dir);
    // A first-time player names themself on the menu and waits for it.
    void enterName(DonkeyProcess& player, const std::string& name);
    // From the menu: the settings' social-network switch signs in as
    // `socialId`; back on the menu.
    void socialLogin(DonkeyProcess& player, const std::string& socialId);
    void quit(DonkeyProcess& player);
    // A player's user id and access token on the server, by name.
    std::pair<std::string, std::string> account(const std::string& name) const;
    // One request of the game server's interface as that player ("&a=b"
    // parameters): the reply's body.
    std::string request(const std::pair<std::string, std::string>& player, const std::string& method,
                        const std::string& parameters) const;

    testsupport::LocalServer local;
};

}  // namespace donkeytest
