#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/network/SocketIOClient.h"
#include "tests/support/LocalServerSuite.h"
#include "tests/table/screens/TableScreenFixture.h"

class GameScene;
class Player;
class SocketServerHandler;
class card_played_response;

// The table screen of an online game against the local test server: the
// fixture's channel joins room 7 as user 42 (room player id 3) before the
// table opens with a join reply the test writes. A second connection, the
// peer, sits in the same room as user 43: it drives the server's scripted
// streams and sees what the room sees.
class OnlineScreenFixture : public testsupport::LocalServerSuite<TableScreenFixture> {
public:
    static constexpr int kRoomId = 7;
    static constexpr int kLocalId = 3;

    using Hands = std::vector<std::pair<int, std::vector<std::string>>>;  // room id, wire codes
    using Table = std::vector<std::pair<std::string, int>>;               // wire code, room id

protected:
    void SetUp() override;
    void TearDown() override;

    // A "card_played" message as the server writes it.
    static std::string state(int responseId, int mover, const std::string& played, int next, const Table& table,
                             const Hands& hands, bool cut = false, bool foldAway = false, int roundStart = 0,
                             int round = 1);
    // Connects and joins the fixture's channel; false when it could not.
    bool joinChannel();
    // Opens the online table with this join reply and runs its deal.
    GameScene* openTable(const std::string& joinReply);
    // Joins the channel and opens the table at this deal, the local seat
    // leading the first round; null (a failure noted) when either fails.
    GameScene* openDealtTable(const Hands& dealt);
    // Plays the local seat's card as a double tap would; false when the hand
    // does not show it.
    bool playLocalCard(GameScene* table, const std::string& code);
    static bool playCard(Player* seat, const std::string& code);
    // The first card the seat's hand lets it play now (the cards of the led
    // suit when it holds any); empty when none.
    static std::string playableCard(const Player* seat);
    // A control route of the server's game ("/__game/" + what): POST with a
    // JSON body, or GET when the body is empty. The reply's JSON text.
    std::string control(const std::string& what, const std::string& body);
    // Channel identity for the next channel made.
    static void useIdentity(std::uint64_t userId, int roomId, int roomPlayerId);
    // The peer emits `messages` to the room as `event`, in order.
    void script(const std::string& event, const std::vector<std::string>& messages);
    // Steps the virtual clock while the network delivers, until done or
    // `seconds` of real time passed.
    bool waitFor(const std::function<bool()>& done, double seconds = 10.0);
    // The peer's "card_played" messages so far.
    std::vector<std::string> peerStates;
    std::vector<std::string> peerDisconnects;

    static int serverPort();

    std::shared_ptr<SocketServerHandler> channel;
    std::unique_ptr<engine::network::SocketIOClient> peer;
    testsupport::TempDir work;

private:
    int scriptsDone_ = 0;
};
