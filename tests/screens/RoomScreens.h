#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/support/LocalServerSuite.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/SilentHost.h"
#include "tests/support/TempDir.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class VNScene;
class WaitingRoom;

namespace roomtest {

// A host whose network can be switched off.
class SwitchableHost : public testsupport::SilentHost {
public:
    bool connected = true;
    bool isConnetToNetwork() override { return connected; }
};

// The room screens against the local game server: a fresh director and
// settings store per test, the server's memory reset, the server client
// signed in as a new player "Me", the game-room channel pointed at the same
// server, the screen routes installed and a bare screen running.
class RoomScreenTest : public testsupport::LocalServerSuite<> {
protected:
    void SetUp() override;
    void TearDown() override;

    // A control route of the game server; the parsed answer.
    rapidjson::Document control(const std::string& what, const std::string& body = "{}");
    // The random rooms' course from now on (milliseconds).
    void roomCourse(int roomWait, int joinWait = 60000, int fillerDelay = 300);
    // room.join of `size` as the signed-in player; the room id, 0 when refused.
    int joinRandomRoom(int size);
    // The waiting room of a joined room as the main menu's random play makes
    // it (previous scene type 1), not shown yet: no frame has delivered
    // anything to it. Null when it failed.
    WaitingRoom* createWaitingRoom(int size, const std::string& title = "Random Player");
    // The same, shown and running; null when it failed.
    WaitingRoom* openWaitingRoom(int size, const std::string& title = "Random Player");

    // Frames in real time until done (or `seconds` pass).
    static bool waitFor(const std::function<bool()>& done, double seconds = 10.0);
    // Virtual time, frame by frame.
    static void advance(double seconds);
    static engine::Scene* running();
    // The running screen's pop-up text while it shows, else "".
    static std::string popupText();
    static std::string popupTitle();

    // Taps as the desktop host's finger does.
    testsupport::ScreenDriver driver;
    testsupport::TempDir work;
    SwitchableHost host;
    std::uint64_t myUserId = 0;
};

}  // namespace roomtest
