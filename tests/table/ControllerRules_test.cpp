/*
 * Plays short scripted games on a game manager and checks the round log, ranks, table and pop-ups
 * they leave behind. A test gives a TableGame fixed hands, lets its clock run until some state is
 * reached, then reads the manager and the seats or asks for a borrow itself. The seats pick the
 * first legal card they hold, so the order in which a hand is written decides the play. Tests that
 * must act in the middle of a round do so from a seat's onTurnStart hook, which runs before that
 * seat has chosen its card.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "table/CardBorrowController.h"
#include "table/VNPlayer.h"
#include "tests/table/TableGame.h"

namespace {

using Hands = std::vector<std::vector<std::string>>;

std::vector<std::string> codes(const CardList& cards) {
    std::vector<std::string> out;
    for (const CardProperties* card : cards) out.push_back(card->getWireCode());
    return out;
}

TableGame::Options scripted(Hands hands) {
    TableGame::Options options;
    options.hands = std::move(hands);
    return options;
}

// A card code is the rank, a dash and the suit: 14 is the ace, and suits 1 to 4 appear in the
// round log as S, H, C and D. Seat 0 holds 2-2 first but has to follow spades with 10-1, which
// leaves one heart in each hand for round 2. There seat 3's 5 is the highest, hence NP3.
TEST(ControllerRulesTest, TheAceOfSpadesLeadsAndTheHighestCardLeadsNext) {
    TableGame game(scripted({{"2-2", "10-1"}, {"3-1", "3-2"}, {"14-1", "4-2"}, {"5-1", "5-2"}}));
    EXPECT_EQ(game.manager().currentSeat, 2) << "the ace of spades' holder leads";
    std::string fault;
    ASSERT_TRUE(game.runToEnd(300, &fault)) << fault;
    // Round 1: 14-1 (seat 2), 5-1, 2-2? no: seats follow spades where they can.
    EXPECT_EQ(game.manager().roundLog,
              " R1(F->S: 2:A, 3:5, 0:10, 1:3, LP2 NP2) R2(F->H: 2:4, 3:5, 0:2, 1:3, LP2 NP3)");
    // All four went out in the last round: ranked from the round's leader on,
    // and the one ranked 4th is the loser.
    std::vector<int> ranks;
    // Seat 2 led the last round, so ranks 1 to 4 go to seats 2, 3, 0 and 1; read in seat order
    // that is 3, 4, 1, 2.
    for (VNPlayer* seat : game.manager().seats) ranks.push_back(seat->rank);
    EXPECT_EQ(ranks, (std::vector<int>{3, 4, 1, 2}));
    EXPECT_EQ(game.seat(1)->getTurnIndicator().lastClip(), "Looser");
    EXPECT_EQ(game.seat(2)->getTurnIndicator().lastClip(), "ShowRank");
    EXPECT_EQ(game.resultPosition, 3);
}

// Seat 2 holds nothing but clubs, so its 5-3 on a spade lead is a cut. The ace beats the king in
// the led suit, so seat 0 adds 14-1, 13-1 and 5-3 to the two hearts it kept.
TEST(ControllerRulesTest, ACutHandsThePileToTheHighestCardOfTheLedSuit) {
    TableGame game(scripted({{"14-1", "2-2", "9-2"}, {"13-1", "3-2"}, {"5-3", "4-3"}, {"2-1", "7-3"}}));
    ASSERT_TRUE(game.runUntil([&] { return game.manager().roundNumber == 2 && game.seat(0)->getPendingCard(); }));
    // Seat 2 had no spade: the round ended at its card, seat 3 never played.
    EXPECT_EQ(game.manager().lastRoundLog, " R1(C->{0:S:A}, {1:S:K}, {2:C:5}, LP0 NP0)");
    EXPECT_EQ(game.seat(0)->cutPilesTaken, 1);
    EXPECT_EQ(codes(game.seat(2)->hand), (std::vector<std::string>{"4-3"}));
    EXPECT_EQ(game.seat(3)->hand.size(), 2u);
    // The taker (seat 0) leads with the pile in its hand, cut card included.
    std::vector<std::string> held = codes(game.seat(0)->hand);
    // A chosen card has left the hand but is not on the table yet, so it has to be added back. The
    // codes then sort as text, which puts 13-1 before 2-2.
    if (CardProperties* chosen = game.seat(0)->getPendingCard()) held.push_back(chosen->getWireCode());
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, (std::vector<std::string>{"13-1", "14-1", "2-2", "5-3", "9-2"}));
    // Every other seat now knows: seat 2 has no spades, cut them for good.
    bool lacks = false;
    for (const AIMemory* fact : game.seat(3)->getFacts().facts())
        lacks = lacks || (fact->kind == MemoryLacksSuit && fact->seat == 2 && fact->suit == CardSuitSpade);
    EXPECT_TRUE(lacks);
}

// Seat 1 plays 3-1 and then lends its last card, 5-3, in the same round. The 3-1 stays on the
// table but now belongs to seat 2, which cuts with 9-4 and so has two cards in the pile. Round 2
// ends after three cards, one for each seat still in, so the extra card of round 1 no longer
// counts.
TEST(ControllerRulesTest, AfterACutRoundWithABorrowTheNextRoundNeedsOneCardPerPlayer) {
    TableGame game(scripted({{"14-1", "10-2", "11-2"}, {"3-1", "5-3"}, {"9-4", "10-4", "12-2", "13-2"}, {"4-2", "6-3", "7-3"}}));
    bool asked = false;
    game.seat(2)->onTurnStart = [&](FirstCardSeat& seat) {
        // The flag goes up before the borrow, so a later turn start of seat 2, even one set off by
        // the borrow, does not ask again.
        if (asked) return;
        asked = true;
        // Seat 1 has already played its spade; seat 2 takes its last card.
        EXPECT_TRUE(game.manager().cardBorrow(&seat, game.seat(1)));
        EXPECT_EQ(game.manager().extraTableCards, 1);
        EXPECT_EQ(game.manager().tableCards.at(1)->ownerId, 2);
    };
    ASSERT_TRUE(game.runUntil([&] { return game.manager().roundNumber >= 3; }, 200));
    EXPECT_EQ(game.seat(1)->rank, 1);
    EXPECT_EQ(game.manager().roundLog,
              " R1(C->{0:S:A}, {2:S:3}, {2:D:9}, LP0 NP0) R2(F->H: 0:10, 2:Q, 3:4, LP0 NP2)");
    std::string fault;
    EXPECT_TRUE(game.manager().checkCardsAccountedFor(&fault)) << fault;
}

TEST(ControllerRulesTest, ACardChosenButNotShownGoesWithTheLentHand) {
    TableGame game(scripted({{"2-2", "3-2"}, {"14-1", "5-2", "6-2"}, {"7-2"}, {"8-2"}}));
    ASSERT_TRUE(game.runUntil([&] { return game.seat(1)->getPendingCard() != nullptr; }));
    EXPECT_TRUE(game.manager().tableCards.empty());
    ASSERT_TRUE(game.manager().cardBorrow(game.seat(0), game.seat(1)));
    EXPECT_EQ(game.seat(1)->getPendingCard(), nullptr);
    EXPECT_TRUE(game.seat(1)->hand.empty());
    EXPECT_EQ(game.seat(1)->rank, 1);
    EXPECT_EQ(game.manager().currentSeat, 0);
    std::string fault;
    EXPECT_TRUE(game.manager().checkCardsAccountedFor(&fault)) << fault;
    // The borrower leads at once, with the ace among its cards.
    EXPECT_TRUE(game.seat(0)->isTurnActive());
    bool ace = game.seat(0)->haveSpadeOfA() != nullptr;
    if (CardProperties* chosen = game.seat(0)->getPendingCard()) ace = ace || chosen->isAceOfSpades();
    EXPECT_TRUE(ace);
    ASSERT_TRUE(game.runToEnd(300, &fault)) << fault;
    // After the borrow seat 0 held five of the seven cards and seats 2 and 3 one each, so it is
    // the seat left over and gets -1 instead of a rank.
    EXPECT_EQ(game.resultPosition, -1) << "seat 0 was left with cards";
}

TEST(ControllerRulesTest, BorrowsAreRefusedWithTwoPlayersLeftAndBetweenStrangers) {
    TableGame game(scripted({{"14-1", "2-2", "3-3"}, {"3-1", "4-2"}, {"4-1", "5-2"}, {"5-1", "6-2"}}));
    ASSERT_TRUE(game.runUntil([&] { return game.manager().gameState == GameStatePlaying; }));
    EXPECT_FALSE(game.manager().cardBorrow(game.seat(0), game.seat(2))) << "seat 2 sits opposite";
    EXPECT_FALSE(game.manager().cardBorrow(game.seat(0), game.seat(0)));
    EXPECT_FALSE(game.manager().cardBorrow(nullptr, game.seat(1)));
    game.manager().finishedCount = 2;  // two players left
    EXPECT_FALSE(game.manager().cardBorrow(game.seat(0), game.seat(1)));
    game.manager().finishedCount = 0;
    // Seat 0 leads and seat 1 has not had a turn yet, so both its cards must still be there if no
    // refusal moved anything.
    EXPECT_EQ(game.seat(1)->hand.size(), 2u);
}

// cardBorrow returns false for a request that waits as well as for one that is refused, so the
// borrow controller is asked which it was. Seat 3's request is queued; seat 1's, for the same
// lender, is not, and the queue stays at one.
TEST(ControllerRulesTest, AWaitingRequestRunsAtTheRoundEndAndASecondOneIsRefused) {
    TableGame game(scripted({{"14-1", "2-2", "9-2"}, {"3-1", "4-2", "8-3"}, {"4-1", "5-2"}, {"5-1", "6-2", "7-2"}}));
    bool asked = false;
    game.seat(2)->onTurnStart = [&](FirstCardSeat&) {
        if (asked) return;
        asked = true;
        // Not seat 3's turn, a card on the table: the request waits.
        EXPECT_FALSE(game.manager().cardBorrow(game.seat(3), game.seat(2)));
        EXPECT_TRUE(game.manager().getBorrowController()->checkIsPlayerAlreadyRequested(game.seat(2)));
        EXPECT_FALSE(game.manager().cardBorrow(game.seat(1), game.seat(2)));
        EXPECT_EQ(game.manager().getBorrowController()->getQueue().size(), 1u);
    };
    ASSERT_TRUE(game.runUntil([&] { return game.manager().roundNumber == 2 && game.seat(2)->isFinished(); }, 60));
    EXPECT_EQ(game.seat(2)->rank, 1);
    EXPECT_EQ(game.seat(3)->hand.size(), 3u) << "seat 3 kept 2 after round 1 and took seat 2's last card";
    EXPECT_TRUE(game.popups.empty()) << "a computer seat's refused request shows nothing";
}

TEST(ControllerRulesTest, TheTurnSkipStopsAfterOneLapWhenNobodyHoldsCards) {
    TableGame game(scripted({{"14-1", "2-2"}, {"3-1"}, {"4-1"}, {"5-1"}}));
    ASSERT_TRUE(game.runUntil([&] { return game.manager().gameState == GameStatePlaying; }));
    for (VNPlayer* seat : game.manager().seats) seat->hand.clear();
    // With every hand empty there is no seat for the turn to go to. The call has to return and
    // leave the game over, not search on round the table.
    game.manager().setPlayerTurn(RoundTypeFollow);
    EXPECT_TRUE(game.manager().isGameOver());
}

// Seat 0's single card is the ace, so it goes out in round 1 while the others play on. The pop-ups
// are read after the whole game, which shows that nothing later asked again.
TEST(ControllerRulesTest, TheLocalPlayerFinishingGetsOnePopupNamingItsRank) {
    TableGame game(scripted({{"14-1"}, {"3-1", "4-2", "4-3"}, {"4-1", "5-2", "5-3"}, {"5-1", "6-2", "6-3"}}));
    std::string fault;
    ASSERT_TRUE(game.runToEnd(300, &fault)) << fault;
    ASSERT_FALSE(game.popups.empty());
    EXPECT_EQ(game.popups[0].title, "Congratulations");
    EXPECT_EQ(game.popups[0].text,
              "Your have completed your GAME!\nAnd achieved first Rank!\nIf you want you can Watch\nthe remaining game");
    EXPECT_EQ(game.popups[0].firstButton, "WATCH");
    EXPECT_EQ(game.popups[0].secondButton, "RESULT");
    EXPECT_EQ(game.popups.size(), 1u);
    EXPECT_EQ(game.resultPosition, 1);
    // On the device the ranking paid the coins: WATCH pays nothing more, and
    // RESULT has no room to leave.
    int paid = 0;
    int closed = 0;
    game.manager().hooks.payGameCoins = [&paid](int) { ++paid; };
    game.manager().hooks.closeChannel = [&closed] { ++closed; };
    // Calling an empty std::function throws, so onFirst, which may be unset here, is tested before
    // the call; onSecond has to be set.
    if (game.popups[0].onFirst) game.popups[0].onFirst();
    game.popups[0].onSecond();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(closed, 0);
}

// A queued borrow dropped at the round's end (the lender has no cards any
// more, the borrower has gone out, two players are left) makes no sound;
// one carried out sounds once.
TEST(ControllerRulesTest, OnlyARoundEndBorrowThatIsCarriedOutSounds) {
    // The round-end borrow is called directly with the borrower and then the lender, without
    // queueing a request and playing the round out. The calls build on each other: the successful
    // one sends seat 2 out, which is why seat 2 is refused as the borrower in the last one.
    TableGame game(scripted({{"14-1", "2-2", "9-2"}, {"3-1", "4-2", "8-3"}, {"4-1", "5-2"}, {"5-1", "6-2", "7-2"}}));
    VNGameManager& m = game.manager();
    ASSERT_TRUE(game.runUntil([&] { return m.gameState == GameStatePlaying; }));
    int sounds = 0;
    m.hooks.playSoundEffect = [&sounds](int effect) { sounds += effect == SfxBorrow ? 1 : 0; };
    FirstCardSeat* empty = game.seat(2);
    const CardList kept = empty->hand;
    empty->hand.clear();
    EXPECT_FALSE(m.cardBorrowAfterRoundFinish(m.currentSeat, game.seat(1), empty)) << "no cards to take";
    empty->hand = kept;
    EXPECT_EQ(sounds, 0);
    EXPECT_TRUE(m.cardBorrowAfterRoundFinish(m.currentSeat, game.seat(1), game.seat(2)));
    EXPECT_EQ(sounds, 1);
    EXPECT_FALSE(m.cardBorrowAfterRoundFinish(m.currentSeat, game.seat(2), game.seat(3))) << "the borrower went out";
    EXPECT_EQ(sounds, 1);
}

}  // namespace

namespace {

// Seat 0 is the local player. Seat 1 is its neighbour and may be asked, while seat 2 sits opposite
// and may not. The request is made during seat 2's turn, so it waits until round 1 ends and then
// takes seat 1's remaining 4-2 and 8-3.
TEST(ControllerTouchTest, TouchingASeatAsksFirstAndRefusesASecondRequest) {
    TableGame::Options options;
    options.hands = {{"14-1", "2-2", "9-2"}, {"3-1", "4-2", "8-3"}, {"4-1", "5-2"}, {"5-1", "6-2", "7-2"}};
    TableGame game(options);
    VNGameManager& m = game.manager();
    bool touched = false;
    game.seat(2)->onTurnStart = [&](FirstCardSeat&) {
        if (touched) return;
        touched = true;
        m.mainPlayerTouched(game.seat(1));
        // A failed ASSERT returns from this lambda and not from the test, but that is enough to
        // stop the reads below from going past the end of the list.
        ASSERT_EQ(game.popups.size(), 1u);
        EXPECT_EQ(game.popups[0].type, 2);
        EXPECT_EQ(game.popups[0].title, "Request Cards?");
        EXPECT_EQ(game.popups[0].text, "You are going to request\nall the cards of the player.");
        EXPECT_EQ(game.popups[0].firstButton, "REQUEST");
        game.popups[0].onFirst();  // queued: not the local player's turn
        EXPECT_TRUE(m.getBorrowController()->checkIsPlayerAlreadyRequested(game.seat(1)));
        m.mainPlayerTouched(game.seat(1));
        ASSERT_EQ(game.popups.size(), 2u);
        EXPECT_EQ(game.popups[1].text, "Already cards requested\nfrom this player");
        EXPECT_EQ(game.popups[1].firstButton, "OKAY");
        m.mainPlayerTouched(game.seat(2));
        ASSERT_EQ(game.popups.size(), 3u);
        EXPECT_EQ(game.popups[2].text, "You can request cards\nto your adjacent players");
    };
    ASSERT_TRUE(game.runUntil([&] { return game.seat(1)->isFinished(); }, 60));
    EXPECT_EQ(game.seat(1)->rank, 1) << "the waiting request ran at the round's end";
    EXPECT_EQ(game.popups.size(), 3u);
}

}  // namespace

namespace {

// Seat 0 won round 1 with the ace and is due to lead, but first lends its 2-2 and 9-2 to seat 1.
// Seat 0 is then out and the lead passes to seat 1, whose turn must start once, not once for the
// borrow and again for the round.
TEST(ControllerBetweenRoundsTest, TakingTheNextLeadersCardsBetweenRoundsGivesOneLead) {
    TableGame::Options options;
    options.hands = {{"14-1", "2-2", "9-2"}, {"3-1", "4-2", "8-3"}, {"4-1", "5-2"}, {"5-1", "6-2", "7-2"}};
    TableGame game(options);
    VNGameManager& m = game.manager();
    int leadsBySeat1 = 0;
    game.seat(1)->onTurnStart = [&](FirstCardSeat& s) { leadsBySeat1 += s.roundType == RoundTypeLead ? 1 : 0; };
    // Round 1 is folded away; seat 0 (the ace) is to lead next, the table is empty.
    ASSERT_TRUE(game.runUntil([&] { return m.roundNumber == 2 && m.tableCards.empty(); }, 30));
    ASSERT_EQ(m.currentSeat, 0);
    EXPECT_TRUE(m.cardBorrow(game.seat(1), game.seat(0)));
    EXPECT_EQ(m.currentSeat, 1);
    EXPECT_EQ(leadsBySeat1, 0) << "the turn comes with the round's start, not now";
    ASSERT_TRUE(game.runUntil([&] { return game.seat(1)->getPendingCard() != nullptr; }, 10));
    EXPECT_EQ(leadsBySeat1, 1);
    game.advance(20);
    EXPECT_EQ(leadsBySeat1, 1);
    std::string fault;
    EXPECT_TRUE(m.checkCardsAccountedFor(&fault)) << fault;
}

TEST(ControllerBetweenRoundsTest, TheCardsOnTheTableAreDescribedForAProblemReport) {
    TableGame::Options options;
    options.hands = {{"14-1"}, {"10-1"}, {}, {}};
    TableGame game(options);
    VNGameManager& m = game.manager();
    EXPECT_EQ(m.getCurrentRoundCardsDetails(), "");
    // The deal is still running here, so neither seat has taken its card out of the hand to play
    // it and at(0) finds one.
    m.tableCards.pushBack(m.getSeat(0)->hand.at(0));
    m.tableCards.pushBack(m.getSeat(1)->hand.at(0));
    EXPECT_EQ(m.getCurrentRoundCardsDetails(), " {SpadeA} {Spade10}");
    m.tableCards.clear();
}

}  // namespace
