/*
 * Puts seats into a whole bot game with two fixed cards each and checks what they share with the
 * manager: ring links, ranks, the comparison with the server's hand, and the turn clock. Some
 * tests act on the dealt table at once; those about turns step the virtual clock until a condition
 * holds. Seat 0 holds the ace of spades and therefore leads the first round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/AutoreleasePool.h"
#include "table/VNPlayer.h"
#include "tests/table/TableGame.h"

namespace {

TableGame::Options hands() {
    TableGame::Options options;
    // Codes are number-suit, so 14-1 is the ace of spades. The expected sums and counts below
    // depend on these hands.
    options.hands = {{"14-1", "2-2"}, {"3-1", "3-2"}, {"4-1", "4-2"}, {"5-1", "5-2"}};
    return options;
}

TEST(SeatTest, ASeatIsBuiltFromItsRecordAndLinkedIntoTheRing) {
    TableGame game(hands());
    VNGameManager& m = game.manager();
    VNPlayer* seat = m.getSeat(2);
    EXPECT_EQ(seat->userId, 2u) << "a computer seat's id is its seat index";
    EXPECT_EQ(m.getSeat(0)->userId, 0u);
    EXPECT_EQ(seat->name, "Seat 2");
    EXPECT_EQ(seat->getTag(), VNPlayer::kSeatTag);
    for (const CardProperties* card : seat->hand) EXPECT_EQ(card->ownerId, 2);
    EXPECT_EQ(seat->leftPlayer, m.getSeat(3));
    EXPECT_EQ(seat->rightPlayer, m.getSeat(1));
    // Going left raises the index and wraps, so seat 0 comes after seat 3.
    EXPECT_EQ(m.getSeat(3)->leftPlayer, m.getSeat(0));
    // 50 unseen cards for three other seat indices, less the ace of spades,
    // which everyone knows seat 0 holds.
    EXPECT_EQ(seat->getFacts().countOf(MemoryMayHold), 50 * 3 - 3);
}

TEST(SeatTest, FinishingLeavesTheRingAndFreezesTheSeat) {
    TableGame game(hands());
    VNGameManager& m = game.manager();
    VNPlayer* seat = m.getSeat(1);
    m.rankSeat(seat);
    EXPECT_EQ(seat->rank, 1);
    EXPECT_EQ(m.finishedCount, 1);
    EXPECT_EQ(m.nextRank, 2);
    // 120 is what the fixture's gameCoins hook returns.
    EXPECT_EQ(seat->coinsWon, 120);
    EXPECT_EQ(seat->seatState, SeatStateFinished);
    // The neighbours are joined past seat 1, so seats 0 and 2 now point at each other.
    EXPECT_EQ(m.getSeat(0)->leftPlayer, m.getSeat(2));
    EXPECT_EQ(m.getSeat(2)->rightPlayer, m.getSeat(0));
    const std::size_t held = seat->hand.size();
    seat->syncCards(CardList{});
    EXPECT_EQ(seat->hand.size(), held) << "a finished seat ignores a resync";
    m.rankSeat(seat);
    EXPECT_EQ(m.finishedCount, 1) << "a seat is ranked once";
}

TEST(SeatTest, TheServersHandCheckComparesIdSums) {
    TableGame game(hands());
    VNPlayer* seat = game.manager().getSeat(0);
    CardList server;
    server.pushBack(CardProperties::createWithWireCode("14-1"));
    CardProperties* played = CardProperties::createWithWireCode("2-2");
    // The ids are 13 for 14-1 and 14 for 2-2, so the hand sums to 27 and the server's list to 13.
    // Counting the played 14 closes the gap; without it, 27 against 13 fails.
    EXPECT_TRUE(seat->checkServerResponseCardsAreSame(server, played)) << "the reported card left the hand";
    EXPECT_FALSE(seat->checkServerResponseCardsAreSame(server, nullptr));
    // The local seat sent 2-2: out of its hand, still in the server's list.
    CardProperties* sent = seat->hand.at(1);
    seat->setLastPlacedLocally(sent);
    seat->hand.eraseObject(sent);
    server.pushBack(played);
    // Now the hand sums to 13 and the server's list to 27, and the remembered 14 explains the
    // difference. The check uses that memory up, so the same call fails next time.
    EXPECT_TRUE(seat->checkServerResponseCardsAreSame(server, nullptr));
    EXPECT_FALSE(seat->checkServerResponseCardsAreSame(server, nullptr)) << "the sent card is forgotten after one check";
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(SeatTest, TheLeaderShowsTheRoundStartMarkerUntilTheRoundEnds) {
    TableGame game(hands());
    VNGameManager& m = game.manager();
    ASSERT_TRUE(game.runUntil([&] { return m.getSeat(0)->getPendingCard() != nullptr; }));
    EXPECT_TRUE(m.getSeat(0)->isRoundStartMarkerShown());
    EXPECT_EQ(m.roundLeader, 0);
    EXPECT_EQ(m.getSeat(0)->getTurnIndicator().lastClip(), "Indicate");
    // The clock shows 106 % of a 5 s turn at its start, then counts down.
    game.advance(0.5);
    // With 4.5 s left this is 5 + 455 / 5 = 96. The tolerance of 2 is worth 0.1 s of a 5 s turn,
    // which leaves room for frame steps.
    EXPECT_NEAR(m.getSeat(0)->getTurnIndicator().ring().percent, 5 + (100 * 4.5 + 5) / 5, 2.0);
    ASSERT_TRUE(game.runUntil([&] { return m.roundNumber == 2; }));
    ASSERT_TRUE(game.runUntil([&] { return m.tableCards.empty(); }));
    EXPECT_FALSE(m.getSeat(0)->isRoundStartMarkerShown());
}

TEST(SeatTest, ThePausedGameStopsEveryClock) {
    TableGame game(hands());
    VNGameManager& m = game.manager();
    ASSERT_TRUE(game.runUntil([&] { return m.getSeat(0)->getPendingCard() != nullptr; }));
    m.pause.hold(GamePause::PauseButton);
    const float left = m.getSeat(0)->remainingTurnTime;
    // Ten seconds is twice the turn, so a clock still running would have run out.
    game.advance(10);
    EXPECT_FLOAT_EQ(m.getSeat(0)->remainingTurnTime, left);
    EXPECT_NE(m.getSeat(0)->getPendingCard(), nullptr);
    m.pause.release(GamePause::PauseButton);
    // Takes a clock that had barely started from about 5 s to about 3.9 s.
    game.advance(1.1);
    EXPECT_EQ(m.getSeat(0)->getPendingCard(), nullptr) << "the card is shown once the clock passes 4 s";
    EXPECT_EQ(m.tableCards.size(), 1u);
}

}  // namespace
