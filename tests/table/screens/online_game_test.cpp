#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "online/ChannelServices.h"
#include "online/SocketServerHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "table/GameResultScene.h"
#include "table/GameScene.h"
#include "table/OpponentPlayer.h"
#include "table/Player.h"
#include "table/RoundResult.h"
#include "table/VNGameManager.h"
#include "tests/support/MainLoopPump.h"
#include "tests/table/screens/OnlineScreenFixture.h"
#include "table/TableConnectionWatch.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"

namespace {

using S = std::vector<std::string>;

bool endsRound(const card_played_response& r) { return r.is_cut || r.show_result; }

// Why the table differs from the server's record; empty when it agrees:
// every hand, and the cards on the table in order with their seats (none
// once the record ended the round).
std::string disagreement(const VNGameManager& game, const card_played_response& r) {
    for (const PlayerProperties* entry : r.player_cards) {
        const VNPlayer* seat = game.getPlayerByPlayerRoomId(entry->buddyDetail.roomPlayerId);
        if (!seat) return "no seat for room id " + std::to_string(entry->buddyDetail.roomPlayerId);
        S expected, held;
        for (const CardProperties* c : entry->cards) expected.push_back(c->getWireCode());
        for (const CardProperties* c : seat->hand) held.push_back(c->getWireCode());
        std::sort(expected.begin(), expected.end());
        std::sort(held.begin(), held.end());
        if (expected != held) return "the hand of room id " + std::to_string(entry->buddyDetail.roomPlayerId);
    }
    S expected, shown;
    if (!endsRound(r))
        for (const CardProperties* c : r.cards_on_table)
            expected.push_back(c->getWireCode() + "@" + std::to_string(game.getPositionIdBasedOnRoomId(c->ownerId)));
    for (const CardProperties* c : game.tableCards) shown.push_back(c->getWireCode() + "@" + std::to_string(c->ownerId));
    if (expected != shown) return "the table";
    return "";
}

// One of our clients without a screen: its own channel, controller, local
// seat (the real one) and remote seats, in nodes of the running screen.
struct HeadlessClient {
    std::shared_ptr<SocketServerHandler> channel;
    std::unique_ptr<VNGameManager> game;
    engine::Node* root = nullptr;  // retained
    bool over = false;

    ~HeadlessClient() {
        game.reset();
        if (root) {
            root->removeFromParent();
            root->release();
        }
    }
    Player* seat() const { return game ? dynamic_cast<Player*>(game->getSeat(0)) : nullptr; }

    bool start(std::shared_ptr<card_played_response> joinReply, engine::Node* parent) {
        root = engine::Node::create();
        root->retain();
        parent->addChild(root);
        RoundResult* banners = RoundResult::create();
        root->addChild(banners);
        VNGameManager::Services services;
        services.localRoomPlayerId = channel->roomPlayerId;
        services.makeSeat = [this, banners](VNGameManager& m, int index, PlayerProperties* r) -> VNPlayer* {
            if (index == 0) {
                engine::Node* dropZone = engine::Node::create();
                root->addChild(dropZone);
                return Player::create(GameModeOnline, r, 0, root, m.handPanel, dropZone, banners, nullptr);
            }
            return OpponentPlayer::create(GameModeOnline, r, index, root, banners, nullptr);
        };
        std::weak_ptr<SocketServerHandler> weak = channel;
        services.hooks.sendCardDecision = [weak](const CardProperties& card) {
            if (auto live = weak.lock()) live->sendCardPropertieToSocket(&card);
        };
        services.hooks.showResult = [this](int, int, int) { over = true; };
        game = VNGameManager::createOnline(nullptr, GameModeOnline, joinReply, root, banners, nullptr, nullptr, 52,
                                           services);
        if (!game) return false;
        game->socket = channel;
        game->setGamePlayCallbacks();
        return true;
    }
};

// Whole online games of our own clients against the test server's game:
// this device's table screen and headless clients, each seat played by a
// client, one move at a time. After every move every client's table must
// equal the record the server sent for it.
class OnlineGameTest : public OnlineScreenFixture {
protected:
    void TearDown() override {
        headless.clear();
        OnlineScreenFixture::TearDown();
    }

    struct Seat {
        std::uint64_t user = 0;
        int roomId = 0;
    };

    // A room of `seats` for users 42 (this device) and 43...; with
    // `fillers`, only user 42 and the server's own players.
    int makeRoom(int seats, int seed, bool fillers) {
        std::string users = "[42";
        if (!fillers)
            for (int i = 1; i < seats; ++i) users += "," + std::to_string(42 + i);
        users += "]";
        rapidjson::Document d;
        d.Parse(control("game", "{\"seats\":" + std::to_string(seats) + ",\"seed\":" + std::to_string(seed) +
                                    ",\"users\":" + users + (fillers ? ",\"fillers\":true,\"filler_delay\":0" : "") +
                                    "}")
                    .c_str());
        EXPECT_TRUE(d.IsObject() && d.HasMember("room_id") && d.HasMember("players"));
        if (!d.IsObject() || !d.HasMember("players")) return 0;
        seatsOf.clear();
        for (const auto& p : d["players"].GetArray()) {
            if (p.HasMember("filler") && p["filler"].IsBool() && p["filler"].GetBool()) continue;
            Seat s;
            s.user = std::stoull(p["user_id"].IsString() ? p["user_id"].GetString()
                                                          : std::to_string(p["user_id"].GetInt()));
            s.roomId = p["room_user_id"].GetInt();
            seatsOf.push_back(s);
        }
        std::sort(seatsOf.begin(), seatsOf.end(), [](const Seat& a, const Seat& b) { return a.user < b.user; });
        return d["room_id"].GetInt();
    }

    // Every client joins; the server deals when the last is in. This
    // device opens its table screen with its join reply.
    bool joinAll(int roomId) {
        auto replies = std::make_shared<std::vector<std::shared_ptr<card_played_response>>>(seatsOf.size());
        auto opened = std::make_shared<bool>(false);
        std::vector<std::shared_ptr<SocketServerHandler>> channels;
        for (std::size_t i = 0; i < seatsOf.size(); ++i) {
            useIdentity(seatsOf[i].user, roomId, seatsOf[i].roomId);
            bool connected = false;
            auto c = SocketServerHandler::create([&connected] { connected = true; });
            if (!waitFor([&] { return connected; })) return false;
            if (i == 0) {
                channel = c;
                // As the waiting room does, this device's table opens from
                // its join reply itself: a record the server sends right
                // after it (a server player leading at once) reaches the
                // table, not a channel that has no table to give it to.
                c->sendJoinRoomRequest([this, replies, opened](std::shared_ptr<card_played_response> r) {
                    (*replies)[0] = r;
                    GameScene* scene = GameScene::createScene(
                        GameModeOnline, BotLevelBasic, static_cast<int>(r->player_cards.size()), channel, r);
                    if (!scene) return;
                    engine::Director::getInstance()->replaceScene(scene);
                    table = scene;
                    *opened = true;
                });
            } else {
                c->sendJoinRoomRequest([replies, i](std::shared_ptr<card_played_response> r) { (*replies)[i] = r; });
            }
            channels.push_back(c);
        }
        if (!waitFor([&] { return std::all_of(replies->begin(), replies->end(), [](auto& r) { return r != nullptr; }); }))
            return false;
        if (!*opened) return false;
        advance(1.f / 60.f);
        // Our other clients move only once every table exists.
        for (std::size_t i = 1; i < channels.size(); ++i) {
            auto client = std::make_unique<HeadlessClient>();
            client->channel = channels[i];
            if (!client->start((*replies)[i], table)) return false;
            headless.push_back(std::move(client));
        }
        return true;
    }

    bool tableOver() const { return dynamic_cast<GameResultScene*>(running()) != nullptr; }
    VNGameManager* tableGame() const {
        return !tableOver() && table ? table->getGameManager() : nullptr;
    }
    std::vector<VNGameManager*> games() const {
        std::vector<VNGameManager*> all;
        if (VNGameManager* g = tableGame()) all.push_back(g);
        for (const auto& c : headless) all.push_back(c->game.get());
        return all;
    }
    std::vector<Player*> seats() const {
        std::vector<Player*> all;
        if (table && !tableOver()) all.push_back(table->getMainPlayer());
        for (const auto& c : headless) all.push_back(c->seat());
        return all;
    }
    bool allOver() const {
        const VNGameManager* own = tableGame();
        return (tableOver() || (own && own->isGameOver())) &&
               std::all_of(headless.begin(), headless.end(), [](auto& c) { return c->game->isGameOver(); });
    }

    // One step of the game: once every client has settled on the same
    // record, each is checked against it (once) and the turn holder plays.
    void step() {
        std::vector<VNGameManager*> all = games();
        if (all.empty()) return;
        int id = -1;
        for (VNGameManager* g : all) {
            if (!g->isSettled() || !g->latestResponse || g->isGameOver()) return;
            if (id >= 0 && g->latestResponse->response_id != id) return;
            id = g->latestResponse->response_id;
        }
        if (id > checkedId) {
            checkedId = id;
            ++movesChecked;
            for (std::size_t i = 0; i < all.size(); ++i) {
                const std::string why = disagreement(*all[i], *all[i]->latestResponse);
                if (!why.empty())
                    faults.push_back("record " + std::to_string(id) + ", client " + std::to_string(i) + ": " + why);
            }
        }
        for (Player* seat : seats()) {
            if (!seat || !seat->mayPlace()) continue;
            const std::string card = playableCard(seat);
            if (card.empty() || !playCard(seat, card))
                faults.push_back("a seat could not play at record " + std::to_string(id));
        }
    }

    // Every client has done all it can and waits for the server's next
    // record: no move of its own to make, nothing flying or showing, no
    // pop-up to answer, no rejoin under way.
    bool waitingOnServer() const {
        const std::vector<VNGameManager*> all = games();
        if (all.empty() || popupUp()) return false;
        if (table && !tableOver() && table->getLoadingIndicator()->isVisible()) return false;
        for (const VNGameManager* g : all)
            if (!g->isSettled() || !g->latestResponse || g->isGameOver()) return false;
        for (const Player* seat : seats())
            if (seat && seat->mayPlace()) return false;
        return true;
    }
    // Runs frames, each first doing `work`, until `done`. While every client
    // waits for the server the tables' clocks stand still (turn clocks,
    // watchdogs, rejoin waits): however long a loaded machine makes the
    // server take, the tables see the same times.
    bool playUntil(const std::function<void()>& work, const std::function<bool()>& done, double seconds) {
        engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
        const bool ok = testsupport::pumpUntil(
            [&] {
                scheduler->setTimeScale(1.f);
                work();
                if (done()) return true;
                scheduler->setTimeScale(waitingOnServer() ? 0.f : 1.f);
                return false;
            },
            seconds);
        scheduler->setTimeScale(1.f);
        return ok;
    }
    // Waits for the network alone, the tables' clocks standing still.
    bool waitOnServer(const std::function<bool()>& done, double seconds = 10.0) {
        engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
        scheduler->setTimeScale(0.f);
        const bool ok = testsupport::pumpUntil(done, seconds);
        scheduler->setTimeScale(1.f);
        return ok;
    }
    // Runs the game until every client saw its end.
    bool playToTheEnd(double seconds) {
        return playUntil(
            [&] {
                if (popupUp()) answerPopup();
                step();
            },
            [&] { return allOver() || faults.size() > 5; }, seconds);
    }
    // Runs the game until `moves` records were checked on every client.
    bool playMoves(int moves, double seconds = 30.0) {
        const int target = movesChecked + moves;
        return playUntil([&] { step(); }, [&] { return movesChecked >= target || allOver(); }, seconds);
    }
    // This device against the server's own players.
    void startAgainstFillers(int seats, int seed) {
        roomId = makeRoom(seats, seed, true);
        ASSERT_GT(roomId, 0);
        ASSERT_TRUE(joinAll(roomId));
        ASSERT_TRUE(playMoves(8)) << "the game gets going";
        ASSERT_FALSE(allOver());
    }
    // After the game: the table agreed with every record it settled on.
    void expectPlayedOnToTheEnd() {
        ASSERT_TRUE(playToTheEnd(60.0)) << "record " << checkedId << "; " << (faults.empty() ? "" : faults[0]);
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults[0];
    }
    int roomId = 0;
    bool popupUp() const {
        return table && !tableOver() && table->getCommonPopup() && table->getCommonPopup()->isVisible();
    }

    // The server's records of the room.
    int serverRecordCount(int roomId) {
        rapidjson::Document d;
        d.Parse(control("game?room_id=" + std::to_string(roomId), "").c_str());
        if (!d.IsObject() || !d.HasMember("records") || !d["records"].IsArray()) return -1;
        return static_cast<int>(d["records"].Size());
    }

    std::vector<Seat> seatsOf;
    GameScene* table = nullptr;
    std::vector<std::unique_ptr<HeadlessClient>> headless;
    std::vector<std::string> faults;
    int checkedId = -1;
    int movesChecked = 0;
};

TEST_F(OnlineGameTest, TwoToFourOfOurClientsPlayWholeGamesAndAgreeWithTheServerAfterEveryMove) {
    for (int seats : {2, 3, 4}) {
        SCOPED_TRACE(std::to_string(seats) + " seats");
        faults.clear();
        checkedId = -1;
        movesChecked = 0;
        headless.clear();
        const int roomId = makeRoom(seats, 70 + seats, false);
        ASSERT_GT(roomId, 0);
        ASSERT_TRUE(joinAll(roomId));
        ASSERT_TRUE(playToTheEnd(90.0)) << "record " << checkedId << "; " << (faults.empty() ? "" : faults[0]);
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults[0];
        const int records = serverRecordCount(roomId);
        EXPECT_GE(movesChecked, records - 1) << "every record but the last was checked on every client";
        EXPECT_GT(records, 52 / seats) << "a whole game";
        for (const auto& c : headless) EXPECT_EQ(c->game->latestResponse->response_id, records - 1);
        // Back to a fresh table for the next size.
        headless.clear();
        channel.reset();
        table = nullptr;
    }
}

// The server drops this device's connection mid-game, with a goodbye or
// without: the table asks to retry, rejoins within its timings and plays on
// from the server's state to the end.
TEST_F(OnlineGameTest, ADroppedConnectionIsRejoinedAndTheGamePlaysOnToTheEnd) {
    for (const char* how : {"disconnect", "close"}) {
        SCOPED_TRACE(how);
        faults.clear();
        checkedId = -1;
        movesChecked = 0;
        startAgainstFillers(3, 5);
        control("cut", "{\"room_id\":" + std::to_string(roomId) + ",\"user_id\":42,\"how\":\"" + how + "\"}");
        ASSERT_TRUE(waitOnServer([&] { return !channel->socketConnected; }));
        advance(1.f / 60.f);
        ASSERT_TRUE(popupUp()) << "\"Internet not connected\"";
        EXPECT_EQ(table->getCommonPopup()->getRecentPopupType(), 9);
        ASSERT_TRUE(answerPopup());  // RETRY, which acts once the pop-up has gone
        LoadingIndicatorLayer* indicator = table->getLoadingIndicator();
        for (int i = 0; i < 120 && !indicator->isVisible(); ++i) advance(1.f / 60.f);
        ASSERT_TRUE(indicator->isVisible()) << "\"Reconnecting game\"";
        // The rejoin waits 2 s of the table's time; the reconnection then
        // takes what the network takes, the table's time standing still.
        advance(1.9f);
        EXPECT_FALSE(channel->socketConnected) << "no rejoin before 2 s";
        advance(0.2f);
        ASSERT_TRUE(
            waitOnServer([&] { return channel->socketConnected && !table->getLoadingIndicator()->isVisible(); }))
            << "rejoined 2 s after RETRY";
        EXPECT_TRUE(table->getConnectionWatch()->isReconnectAllowed());
        expectPlayedOnToTheEnd();
        channel.reset();
        table = nullptr;
    }
}

// The app goes to the background mid-game and comes back after less than
// 3 s or later: the table catches up with the state the channel kept.
TEST_F(OnlineGameTest, BackFromTheBackgroundTheTableCatchesUpAndPlaysOnToTheEnd) {
    struct Case {
        bool shortAbsence;
        float rejoinAfter;
    };
    for (const Case c : {Case{true, 0.5f}, Case{false, 2.f}}) {
        SCOPED_TRACE(c.shortAbsence ? "short absence" : "long absence");
        faults.clear();
        checkedId = -1;
        movesChecked = 0;
        startAgainstFillers(4, 11);
        table->deleteServerCallbacks();
        // The server's players move on while the table is away, up to this
        // device's turn; the channel keeps the newest state.
        testsupport::pumpFor(0.5);
        const auto kept = channel->roomState;
        if (c.shortAbsence) {
            table->scheduleServerCallbacksForBelow3Seconds();
        } else {
            table->scheduleServerCallbacks();
        }
        EXPECT_EQ(table->getLoadingIndicator()->isVisible(), !c.shortAbsence);
        advance(c.rejoinAfter - 0.05f);
        EXPECT_FALSE(static_cast<bool>(channel->cardPlayedListener));
        advance(0.1f);
        EXPECT_TRUE(static_cast<bool>(channel->cardPlayedListener)) << "rejoined";
        EXPECT_EQ(table->getGameManager()->latestResponse, kept) << "from the kept state";
        expectPlayedOnToTheEnd();
        channel.reset();
        table = nullptr;
    }
}

}  // namespace
