#pragma once

#include "tests/support/SilentHost.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/network/SocketIOClient.h"
#include "table/VNGameManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/LocalServerSuite.h"
#include "ui/VNScene.h"

namespace engine {
class Node;
}
class CommonPopup;
class GroupChatNode;
class GroupMessageNode;
class SocketServerHandler;

// An online table's chat against the local test server: the local player
// Ann (user 42, room player id 3) at a real game-room channel in room 7,
// her game controller (holding the channel's callbacks) with a second seat
// for Bo (room player id 9), the chat panel tied to the controller, on a running screen with its pop-up. Bo speaks
// through a plain socket.io client joined to the same room. Touches go in
// through the event dispatcher; the press delays run on the virtual clock.
class TableChatTest : public testsupport::LocalServerSuite<> {
protected:
    static constexpr int kRoomId = 7;
    static constexpr int kAnnId = 3;
    static constexpr int kBoId = 9;

    void SetUp() override;
    void TearDown() override;

    // Connects Ann's channel (made under the chat setting), joins the room,
    // builds the controller and the panel and ties them together.
    void openTable(int chatSetting = 2);
    // Bo's line as the server sees it: from room player `playerId` with
    // the sender's chat setting `preference`.
    void say(const std::string& text, int playerId = kBoId, const std::string& name = "Bo", int preference = 2);
    // Ann types the text and taps send.
    void type(const std::string& text);
    bool waitForLines(std::size_t count, double seconds = 10.0);
    // Lines Bo's client has received since it joined.
    std::vector<std::string> boHeard();

    // Touches, on the virtual clock.
    void advance(float seconds);
    static engine::Vec2 centreOf(const engine::Node* node);
    void tap(const engine::Node* node);
    void press(const engine::Vec2& at);
    void moveTo(const engine::Vec2& to);
    void release(const engine::Vec2& at);
    void cancel(const engine::Vec2& at);

    CommonPopup* popup() const;
    bool popupShows(const std::string& title) const;
    // Taps the two-button pop-up's first (YES) or second (NO) button.
    void answerPopup(bool first);
    // The message reports the server has taken, oldest first (as it read them).
    struct Report {
        int chatType = 0;
        std::string messageId;
        std::string message;
    };
    std::vector<Report> reports();

    testsupport::TempDir work;
    testsupport::SilentHost host;
    std::shared_ptr<SocketServerHandler> channel;
    std::unique_ptr<VNGameManager> manager;
    GroupChatNode* chat = nullptr;
    VNScene* screen = nullptr;
    int badgeCalls = 0;

private:
    std::string control(const std::string& what, const std::string& body = "");
    void joinBo();

    std::unique_ptr<engine::network::SocketIOClient> bo_;
    std::vector<std::string> boHeard_;
    engine::Node* root_ = nullptr;
};
