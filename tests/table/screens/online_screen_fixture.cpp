/*
 * Runs an online card table against a local test server, with a second client, the peer, sitting
 * in the same room as witness. SetUp points the channel services at the server and joins the peer.
 * A test then joins its own channel and opens a table from a state it wrote itself. Later records
 * reach the room through the peer, which asks the server to send them, and what the room hears
 * collects in the peer's lists. Waiting for the network means pumping the main loop, while table
 * animation moves only through advance.
 */
#include "tests/table/screens/OnlineScreenFixture.h"

#include "core/VNDataManager.h"
#include "online/CardPlayedReader.h"
#include "online/ChannelServices.h"
#include "online/ServerHandler.h"
#include "online/SocketServerHandler.h"
#include "table/GameScene.h"
#include "table/Player.h"
#include "table/VNGameManager.h"
#include "tests/support/ControlCall.h"
#include "tests/support/MainLoopPump.h"

using engine::network::SocketIOClient;

namespace {
// Builds a JSON array of strings: {"5-1", "4-2"} gives ["5-1","4-2"], and an empty list gives [].
// Nothing is escaped, so the codes must hold no quotes or backslashes.
std::string codes(const std::vector<std::string>& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ",\"" : "\"") + list[i] + "\"";
    return out + "]";
}
}  // namespace

int OnlineScreenFixture::serverPort() { return serverRunning() ? local().server().port() : 0; }

// A fatal failure here skips the test body but TearDown still runs, so TearDown has to cope with a
// peer or channel that was never made.
void OnlineScreenFixture::SetUp() {
    TableScreenFixture::SetUp();
    ASSERT_TRUE(serverRunning()) << "no test server";
    ASSERT_TRUE(local().pointChannelsHere(work, "app key"));
    useIdentity(42, kRoomId, kLocalId);
    // These two waits set the length of the local turn: 20 s when following, 20 + 5 = 25 s when
    // leading a round.
    ServerHandler::getInstance()->socketWaitTime = 20.f;
    ServerHandler::getInstance()->socketRoundOverWaitTime = 5.f;
    VNDataManager::getInstance()->setCurrentSceneType(SceneTypeWaitingRoom);

    peer = SocketIOClient::connect(local().server().url("/"), nullptr, local().certs().caFile);
    ASSERT_TRUE(testsupport::pumpUntil([&] { return peer->isConnected(); }));
    peer->on("room_script_done", [this](SocketIOClient*, const std::string&) { ++scriptsDone_; });
    peer->on("player_disconnect",
             [this](SocketIOClient*, const std::string& text) { peerDisconnects.push_back(text); });
    bool joined = false;
    // The first card_played the peer hears is taken as the answer to its join_room.
    peer->on("card_played", [this, &joined](SocketIOClient*, const std::string& text) {
        joined = true;
        peerStates.push_back(text);
    });
    peer->emit("join_room", R"({"room_id":7,"user_id":43,"access_token":"token-43"})");
    ASSERT_TRUE(testsupport::pumpUntil([&] { return joined; }));
    // The joining handler refers to the local variable joined, which dies with SetUp, so one that
    // captures only the fixture takes its place.
    peer->on("card_played", [this](SocketIOClient*, const std::string& text) { peerStates.push_back(text); });
    // Drops the join answer, so that tests count only what the room hears from here on.
    peerStates.clear();
}

void OnlineScreenFixture::TearDown() {
    engine::Director::getInstance()->reset();
    channel.reset();
    peer.reset();
    testsupport::pumpFor(0.05);  // let retired clients go
    ChannelServices::getInstance()->reset();
    // The handler is shared by the whole process, so waits left set would leak into the next test.
    ServerHandler::getInstance()->socketWaitTime = 0.f;
    ServerHandler::getInstance()->socketRoundOverWaitTime = 0.f;
    TableScreenFixture::TearDown();
}

// Writes the record by hand, in the form both a join reply and a card_played event take. A table
// entry {"5-1", 5} becomes {"cardThrown":"5-1","playerId":5}; empty hands or an empty table give
// [].
std::string OnlineScreenFixture::state(int responseId, int mover, const std::string& played, int next,
                                       const Table& table, const Hands& hands, bool cut, bool foldAway,
                                       int roundStart, int round) {
    std::string out = "{\"response_id\":" + std::to_string(responseId) +
                      ",\"last_turn_room_player_id\":" + std::to_string(mover) +
                      ",\"current_turn_room_player_id\":" + std::to_string(next) +
                      ",\"round_start_player_id\":" + std::to_string(roundStart) +
                      ",\"round_id\":" + std::to_string(round) + ",\"is_cut\":" + (cut ? "true" : "false") +
                      ",\"show_result\":" + (foldAway ? "true" : "false") + ",\"card_played\":\"" + played +
                      "\",\"player_finished\":[],\"player_cards\":[";
    for (std::size_t i = 0; i < hands.size(); ++i)
        out += std::string(i ? "," : "") + "{\"player_id\":" + std::to_string(hands[i].first) +
               ",\"card_list\":" + codes(hands[i].second) + "}";
    out += "],\"cards_on_table\":[";
    for (std::size_t i = 0; i < table.size(); ++i)
        out += std::string(i ? "," : "") + "{\"cardThrown\":\"" + table[i].first +
               "\",\"playerId\":" + std::to_string(table[i].second) + "}";
    return out + "]}";
}

bool OnlineScreenFixture::waitFor(const std::function<bool()>& done, double seconds) {
    return testsupport::pumpUntil(done, seconds);
}

// Connects first and asks to join only once connected. The reply's content is dropped here; it
// only proves that the room answered.
bool OnlineScreenFixture::joinChannel() {
    bool connected = false;
    channel = SocketServerHandler::create([&connected] { connected = true; });
    if (!waitFor([&] { return connected; })) return false;
    std::shared_ptr<card_played_response> reply;
    channel->sendJoinRoomRequest([&reply](std::shared_ptr<card_played_response> r) { reply = std::move(r); });
    return waitFor([&] { return reply != nullptr; });
}

GameScene* OnlineScreenFixture::openTable(const std::string& joinReply) {
    std::string error;
    std::shared_ptr<card_played_response> reply = CardPlayedReader::readRecord(joinReply, error);
    // ASSERT macros need a function returning void, so failures here are recorded with EXPECT and
    // followed by a null return.
    EXPECT_TRUE(reply) << error;
    if (!reply || !channel) return nullptr;
    GameScene* table = GameScene::createScene(GameModeOnline, BotLevelBasic,
                                              static_cast<int>(reply->player_cards.size()), channel, reply);
    EXPECT_NE(table, nullptr);
    if (!table) return nullptr;
    show(table);
    // Steps the deal frame by frame, for at most 1200 frames or 20 s of table time, so a deal that
    // never ends cannot hang the test.
    for (int frame = 0; frame < 60 * 20 && table->getGameManager()->dealing; ++frame) advance(1.f / 60.f);
    return table;
}

bool OnlineScreenFixture::playLocalCard(GameScene* table, const std::string& code) {
    return table && playCard(table->getMainPlayer(), code);
}

bool OnlineScreenFixture::playCard(Player* seat, const std::string& code) {
    if (!seat) return false;
    VNCard* chosen = nullptr;
    // The loop runs on after a match, so with equal codes the last sprite wins.
    for (VNCard* sprite : seat->handSprites)
        if (sprite->getCard() && sprite->getCard()->getWireCode() == code) chosen = sprite;
    if (!chosen) return false;
    // The finger lands where that card shows, wherever the row's cards overlap.
    const engine::Vec2 centre = centreOf(chosen);
    const float width = chosen->getContentSize().width * chosen->getScaleX();
    const engine::Vec2 left = chosen->convertToWorldSpace(engine::Vec2(0, 0));
    // Probes 39 points across the card at its centre height, leaving out both edges. With a width
    // of 80 they lie 2 apart, so a narrow uncovered strip is still found.
    for (int step = 1; step < 40; ++step) {
        const engine::Vec2 at(left.x + width * static_cast<float>(step) / 40.f, centre.y);
        if (seat->cardUnder(at) != chosen) continue;
        seat->checkAndGetPlayerSelectedCard(at);
        return seat->placeCardBasedOnDoubleTab();
    }
    // A row without a layout (a headless client's) lays its cards on one
    // another: the chosen one is brought to the top, as a touch would.
    chosen->setLocalZOrder(static_cast<int>(seat->handSprites.size()) + 1);
    seat->checkAndGetPlayerSelectedCard(centre);
    return seat->placeCardBasedOnDoubleTab();
}

GameScene* OnlineScreenFixture::openDealtTable(const Hands& dealt) {
    if (!joinChannel()) {
        ADD_FAILURE() << "the channel did not join";
        return nullptr;
    }
    // The table starts from the hands given here, not from the server's reply, with the local
    // player leading.
    return openTable(state(0, 0, "", kLocalId, {}, dealt, false, false, kLocalId));
}

std::string OnlineScreenFixture::playableCard(const Player* seat) {
    if (!seat) return "";
    for (VNCard* sprite : seat->handSprites)
        if (sprite->touchEnabled && sprite->getCard()) return sprite->getCard()->getWireCode();
    return "";
}

std::string OnlineScreenFixture::control(const std::string& what, const std::string& body) {
    return testsupport::controlCall(local().server(), "/__game/" + what, body).body;
}

// The values are captured by copy because the channel services call this later, after the
// arguments are gone.
void OnlineScreenFixture::useIdentity(std::uint64_t userId, int roomId, int roomPlayerId) {
    ChannelServices::getInstance()->identity = [userId, roomId, roomPlayerId] {
        ChannelServices::Identity id;
        id.userId = userId;
        id.accessToken = "token-" + std::to_string(userId);
        id.roomId = roomId;
        id.roomPlayerId = roomPlayerId;
        return id;
    };
}

// Each message must already be JSON, as state() returns it, since it goes into the list unquoted.
void OnlineScreenFixture::script(const std::string& event, const std::vector<std::string>& messages) {
    std::string list = "[";
    for (std::size_t i = 0; i < messages.size(); ++i) list += (i ? "," : "") + messages[i];
    list += "]";
    // Read before sending, so an earlier script's completion cannot end this wait. Completion is
    // heard on the peer's connection; the table's channel may still be behind, so tests wait for
    // the record separately.
    const int before = scriptsDone_;
    peer->emit("room_script", "{\"room_id\":7,\"event\":\"" + event + "\",\"messages\":" + list + "}");
    ASSERT_TRUE(waitFor([&] { return scriptsDone_ > before; }));
}
