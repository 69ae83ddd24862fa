/*
 * Builds online tables from hand-made join replies and checks that the manager follows the server
 * on seats, borrows and finishing order. The fixture owns the scene, the node the seats are built
 * on, and the record of pop-ups and resync requests that the manager's hooks write to. After
 * joining, a test stands in for the server: it puts a state into latestResponse and has the
 * manager or its borrow controller act on it, or calls the server borrow directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "table/CardBorrowController.h"
#include "table/VNCardDistributor.h"
#include "table/VNGameManager.h"
#include "tests/table/FirstCardSeat.h"

namespace {

// The room id is the server's number for a player and is separate from the seat index, which the
// manager works out when joining.
PlayerProperties* record(int roomId, std::initializer_list<const char*> hand) {
    PlayerProperties* r = PlayerProperties::create();
    r->buddyDetail.roomPlayerId = roomId;
    for (const char* code : hand) r->cards.pushBack(CardProperties::createWithWireCode(code));
    return r;
}

class OnlineTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        director->reset();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        // One frame is run so that the director has taken up the new scene before a node is added
        // to it.
        director->advance(1.f / 60.f);
        root = engine::Node::create();
        scene->addChild(root);
    }
    void TearDown() override {
        // The manager goes first, while the director, the scene and the root its seats were made
        // with are still there. The pool is emptied last, so it also drops what the steps before
        // it left there.
        manager.reset();
        director->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }
    // localId is the room id that should end up in seat 0; the default 20 is one of the players in
    // fourPlayers. The hooks capture the fixture, which outlives the manager because TearDown
    // drops the manager first.
    std::unique_ptr<VNGameManager> join(std::shared_ptr<card_played_response> reply, int localId = 20) {
        VNGameManager::Services services;
        services.localRoomPlayerId = localId;
        services.makeSeat = [this](VNGameManager&, int index, PlayerProperties* r) -> VNPlayer* {
            return FirstCardSeat::create(GameModeOnline, r, index, index == 0 ? PlayerTypeLocal : PlayerTypeRemote,
                                         root, nullptr);
        };
        services.hooks.serverResyncRequest = [this] { ++resyncs; };
        services.hooks.showPopup = [this](const TablePopupMessage& m) { popups.push_back(m); };
        return VNGameManager::createOnline(nullptr, GameModeOnline, std::move(reply), root, nullptr, nullptr, nullptr,
                                           52, services);
    }
    std::shared_ptr<card_played_response> fourPlayers() {
        auto reply = std::make_shared<card_played_response>();
        reply->round_id = 5;
        reply->round_start_player_id = 31;
        reply->player_cards.pushBack(record(7, {"2-1", "3-1"}));
        reply->player_cards.pushBack(record(20, {"4-1", "5-1"}));
        reply->player_cards.pushBack(record(31, {"6-1", "7-1"}));
        reply->player_cards.pushBack(record(12, {"8-1", "9-1"}));
        return reply;
    }

    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = nullptr;
    engine::Node* root = nullptr;
    std::unique_ptr<VNGameManager> manager;
    int resyncs = 0;
    std::vector<TablePopupMessage> popups;
};

TEST_F(OnlineTableTest, SeatsFollowTheLocalPlayerByRoomId) {
    // Leaves a bot game's hands in the shared distributor, so that the join has something to
    // clear.
    VNCardDistributor::getInstance()->doCustomDistributeTheCards();
    manager = join(fourPlayers());
    EXPECT_TRUE(VNCardDistributor::getInstance()->getSeatCards(1).empty()) << "no hands of an earlier bot game";
    ASSERT_NE(manager, nullptr);
    // Seats go by ascending room id, starting at the local player and wrapping round, not by the
    // order of the reply. The reply lists 7, 20, 31, 12; sorted that is 7, 12, 20, 31, and
    // beginning at 20 it becomes 20, 31, 7, 12.
    EXPECT_EQ(manager->roomIds, (std::vector<int>{20, 31, 7, 12}));
    EXPECT_EQ(manager->getSeat(1)->roomPlayerId, 31);
    EXPECT_EQ(manager->currentSeat, 1) << "the round's leader from the join reply";
    EXPECT_EQ(manager->roundNumber, 5);
    EXPECT_EQ(manager->getPositionIdBasedOnRoomId(12), 3);
    // For an unknown id this lookup gives 0, which is also the local player's seat.
    // findSeatOfRoomId gives -1 and so tells the two apart.
    EXPECT_EQ(manager->getPositionIdBasedOnRoomId(99), 0);
    EXPECT_EQ(manager->findSeatOfRoomId(99), -1);
    EXPECT_EQ(manager->getPlayerByPlayerRoomId(99), nullptr);
}

// Room 55 is not among the reply's players, so no seat can be the local one. The join returns null
// and asks the server once for a resync.
TEST_F(OnlineTableTest, AJoinReplyWithoutTheLocalPlayerIsRefused) {
    manager = join(fourPlayers(), 55);
    EXPECT_EQ(manager, nullptr);
    EXPECT_EQ(resyncs, 1);
}

TEST_F(OnlineTableTest, ServerBorrowsNamingNoSeatOrOneSeatTwiceMoveNothing) {
    manager = join(fourPlayers());
    ASSERT_NE(manager, nullptr);
    // The first id is the borrower and the second the lender, here and in
    // CardBorrowRequest::create. No player has id 99, and 31 cannot borrow from itself.
    EXPECT_FALSE(manager->cardBorrowServer(99, 31));
    EXPECT_FALSE(manager->cardBorrowServer(31, 31));
    EXPECT_EQ(manager->getSeat(1)->hand.size(), 2u);
    // A round's list from the server: only the request between two real,
    // different seats runs, and the next round waits for it.
    auto state = std::make_shared<card_played_response>();
    state->cardRequests.pushBack(CardBorrowRequest::create(99, 31));
    state->cardRequests.pushBack(CardBorrowRequest::create(12, 12));
    state->cardRequests.pushBack(CardBorrowRequest::create(12, 20));
    manager->latestResponse = state;
    bool done = false;
    // The callback comes between 3.2 and 3.3 s after this call, later than the cards move: at 3.2
    // s seat 0 is already empty and seat 3 holds 2 + 2 = 4 cards, but done is still false.
    manager->getBorrowController()->showCardBorrowFromAllRequest(2, [&] { done = true; });
    director->advance(3.2f);
    EXPECT_FALSE(done);
    EXPECT_TRUE(manager->getSeat(0)->hand.empty()) << "seat 0 (room 20) lent to seat 3 (room 12)";
    EXPECT_EQ(manager->getSeat(3)->hand.size(), 4u);
    EXPECT_EQ(manager->getSeat(0)->rank, 1);
    director->advance(0.1f);
    EXPECT_TRUE(done);
}

TEST_F(OnlineTableTest, TheServersFinishingOrderRanksAndTheLastRankedLoses) {
    auto reply = std::make_shared<card_played_response>();
    reply->round_start_player_id = 20;
    reply->player_cards.pushBack(record(7, {"2-1"}));
    reply->player_cards.pushBack(record(20, {"4-1"}));
    reply->player_cards.pushBack(record(31, {"6-1"}));
    manager = join(reply);
    ASSERT_NE(manager, nullptr);
    auto state = std::make_shared<card_played_response>();
    // 99 matches no seat and gets no rank. With one of three players ranked the game goes on; the
    // full list 31, 20, 7 then ends it and gives ranks 1, 2 and 3 in list order.
    state->player_finished = {31, 99};
    manager->latestResponse = state;
    manager->checkServerWinner();
    EXPECT_EQ(manager->getPlayerByPlayerRoomId(31)->rank, 1);
    EXPECT_FALSE(manager->isGameOver());
    state->player_finished = {31, 20, 7};
    manager->checkServerWinner();
    EXPECT_TRUE(manager->isGameOver());
    EXPECT_EQ(manager->getMainPlayer()->rank, 2);
    EXPECT_TRUE(popups.empty()) << "the game is over: no watch-or-leave question";
    director->advance(1.6f);
    // Ranked 3rd of 3: the loser's mark, not a rank badge.
    EXPECT_EQ(manager->getPlayerByPlayerRoomId(7)->getTurnIndicator().lastClip(), "Looser");
    EXPECT_EQ(manager->getPlayerByPlayerRoomId(31)->getTurnIndicator().lastClip(), "ShowRank");
    manager->checkServerWinner();  // a second notice starts nothing again
    manager->createAndPlayEndGameAnimation();
    EXPECT_EQ(manager->getMainPlayer()->rank, 2);
}

// Online, WATCH pays the game's coins then and there; RESULT leaves the room
// (the channel closed) before the result opens. Both pop-ups that ask it:
// the local player finishing, and its cards taken.
TEST_F(OnlineTableTest, WatchPaysTheGamesCoinsAndResultLeavesTheRoomFirst) {
    struct Case {
        const char* what;
        std::function<void(VNGameManager&)> goOut;
    };
    const Case cases[] = {
        {"finished", [](VNGameManager& m) {
             auto state = std::make_shared<card_played_response>();
             state->player_finished = {20};
             m.latestResponse = state;
             m.checkServerWinner();
         }},
        {"cards taken", [](VNGameManager& m) { EXPECT_TRUE(m.cardBorrowServer(31, 20)); }},
    };
    for (const Case& c : cases) {
        popups.clear();
        manager = join(fourPlayers());
        ASSERT_NE(manager, nullptr) << c.what;
        std::vector<std::string> calls;
        manager->hooks.gameCoins = [] { return 150; };
        manager->hooks.payGameCoins = [&calls](int coins) { calls.push_back("pay " + std::to_string(coins)); };
        manager->hooks.closeChannel = [&calls] { calls.push_back("close"); };
        manager->hooks.showResult = [&calls](int, int, int) { calls.push_back("result"); };
        c.goOut(*manager);
        ASSERT_EQ(popups.size(), 1u) << c.what;
        ASSERT_EQ(popups[0].firstButton, "WATCH") << c.what;
        ASSERT_TRUE(popups[0].onFirst) << c.what;
        popups[0].onFirst();
        EXPECT_EQ(calls, (std::vector<std::string>{"pay 150"})) << c.what;
        calls.clear();
        popups[0].onSecond();
        EXPECT_EQ(calls, (std::vector<std::string>{"close", "result"})) << c.what;
        // The hooks refer to calls, which ends with this pass of the loop, so the manager is
        // dropped before that.
        manager.reset();
    }
}

TEST_F(OnlineTableTest, TheLocalPlayerFinishingWhileTheGameGoesOnIsAskedOnce) {
    manager = join(fourPlayers());
    ASSERT_NE(manager, nullptr);
    auto state = std::make_shared<card_played_response>();
    state->player_finished = {20};
    manager->latestResponse = state;
    manager->checkServerWinner();
    // The same list arrives a second time. The local player already has its rank from the first
    // call, so no second pop-up may come.
    manager->checkServerWinner();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].text,
              "You completed the game securing the\nfirst position. You can continue\nwatching the game or quit the room.");
    EXPECT_EQ(popups[0].firstButton, "WATCH");
    EXPECT_EQ(popups[0].secondButton, "RESULT");
}

}  // namespace
