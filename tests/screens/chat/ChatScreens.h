#pragma once

#include "tests/support/SilentHost.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BuddyDetail.h"
#include "core/SceneRoute.h"
#include "platform/engine/Director.h"
#include "platform/engine/Vec2.h"
#include "platform/network/SocketIOClient.h"
#include "tests/support/LocalServerSuite.h"
#include "tests/support/PlainScreen.h"
#include "tests/support/TempDir.h"
#include "ui/VNScene.h"

class CommonPopup;
namespace engine {
class Node;
}

namespace chattest {

// A host that is always online.
class OnlineHost : public testsupport::SilentHost {
public:
    bool isConnetToNetwork() override { return true; }
};

// A screen with nothing on it but its pop-up and loading indicator.
using BareScreen = testsupport::PlainScreen;

// A finger on the engine's touch path.
struct Finger {
    static engine::Vec2 middleOf(const engine::Node* node);
    static void press(const engine::Vec2& at);
    static void moveTo(const engine::Vec2& at);
    static void release(const engine::Vec2& at);
    static void cancel(const engine::Vec2& at);
    static void tap(const engine::Node* node);
};

// The engine as the chat screens meet it, offline: a fresh director on a
// 1024 x 768 frame, the settings store, writable folder and singletons of
// a test of their own, the layouts of assets/.
class ChatEntryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the scene and runs one frame.
    void show(engine::Scene* scene);
    static void advance(float seconds) { engine::Director::getInstance()->advance(seconds); }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    // The running screen's pop-up, and whether it shows this title.
    static CommonPopup* popup();
    static bool popupShows(const std::string& title);
    // Presses a pop-up's OK (first) button and lets its closing clip run.
    static void answerPopup(bool yes);

    testsupport::TempDir dir;
    OnlineHost host;
};

// A second player on the local server: a chat connection of its own,
// joined under its id, that keeps what reaches it, and its own requests to
// the game server's interface.
class Peer {
public:
    Peer(const testsupport::TestServer& server, const std::string& caFile, std::uint64_t userId,
         std::string accessToken);
    ~Peer();
    bool join();
    // Sends a chat message to `to`.
    void say(std::uint64_t to, const std::string& text);
    // The server holds the next message of anybody back this long (its
    // relay and its confirmation).
    bool delayNextMessage(int ms);
    // A request of the interface with these extra parameters ("&a=b"): the
    // reply's body.
    std::string request(const std::string& method, const std::string& parameters) const;

    std::uint64_t userId;
    std::string token;
    std::vector<std::string> heard;  // "chatUser_" texts received, as sent

private:
    const testsupport::TestServer& server_;
    std::string caFile_;
    std::unique_ptr<engine::network::SocketIOClient> socket_;
};

// The chat screens against the local test server: the local player is
// signed in to the server client and (on request) the chat channel, the
// social-network manager holds the friends the test adds, and the routes
// the screens ask for are kept.
class ChatServerTest : public testsupport::LocalServerSuite<ChatEntryTest> {
protected:
    void SetUp() override;
    void TearDown() override;

    struct Player {
        std::uint64_t userId = 0;
        std::string token;
    };
    // The routes asked for are kept (not opened).
    void recordRoutes();
    // A player of the server (JSON fields of /__game/player).
    Player addPlayer(const std::string& json);
    // The player as a friend in the social-network manager's list.
    std::shared_ptr<BuddyDetail> addFriend(const Player& player, const std::string& name);
    // Connects the chat channel; false when it did not connect.
    bool connectChat();
    std::unique_ptr<Peer> peer(const Player& player);
    // Control routes and the requests the server received.
    std::string control(const std::string& what, const std::string& body = "") const;
    std::vector<std::string> queries(const std::string& method) const;
    void script(const std::string& json) const;
    // Runs frames until done (or the real time-out).
    static bool waitFor(const std::function<bool()>& done, double seconds = 10.0);
    // The same with virtual time kept to the clock: for waits on the server
    // while a virtual time-out runs.
    static bool waitAtFrameRate(const std::function<bool()>& done, double seconds = 10.0);
    static void settle(double seconds = 0.3);
    // The value of a parameter in a query, decoded; empty when absent.
    static std::string parameter(const std::string& query, const std::string& name);

    Player me;
    std::vector<SceneRoute> routes;  // asked of the screen framework, in order
    std::vector<RouteArgs> routeArgs;
    testsupport::TempDir work;
};

}  // namespace chattest
