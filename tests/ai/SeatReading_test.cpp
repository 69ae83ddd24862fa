/*
 * Puts an AI seat in a small hand-built position and checks what it can conclude about the other
 * players. An AiPosition takes the seat's own hand and then facts about other seats: suits they
 * lack, cards they hold or may hold, and how strongly they cut a suit. A SeatReading built on
 * p.seat answers questions from those facts, and the tests compare suits, card names or strengths
 * with fixed values. The last two tests go on to the choice of a lender, which also depends on the
 * linked neighbours, their type and their hand sizes.
 */
#include "ai/SeatReading.h"
#include "tests/ai/AiPosition.h"

namespace {

using P = AiPosition;

class SeatReadingTest : public AiTest {};

TEST_F(SeatReadingTest, SuitsASeatHasOrLacks) {
    struct Case {
        const char* what;
        std::vector<int> lacks;
        const char* holds;
        SuitList have;
    };
    // Known cards outrank known gaps. With 5D 2S 9D held, the suits come out in the order first
    // met, 4 then 1, and the second diamond adds nothing. With no known card the answer is the
    // four suits in rising order minus the lacked ones, so lacking 2 and 3 leaves 1 and 4.
    const Case cases[] = {
        {"nothing known", {}, "", {1, 2, 3, 4}},
        {"lacks hearts and clubs", {2, 3}, "", {1, 4}},
        {"known cards win over not lacking", {}, "5S KS", {1}},
        {"known cards in two suits", {4}, "5D 2S 9D", {4, 1}},
    };
    for (const Case& c : cases) {
        P p("2H 3C");
        for (int suit : c.lacks) p.lacks(2, suit);
        p.holds(2, c.holds);
        p.lacks(3, CardSuitSpade).holds(3, "AH");  // another seat's facts do not count
        const SeatReading reading(p.seat);
        EXPECT_EQ(reading.getSuitTypePlayerHave(2), c.have) << c.what;
        EXPECT_EQ(reading.getSuitTypePlayerDontHave(2), SuitList(c.lacks.begin(), c.lacks.end())) << c.what;
    }
}

TEST_F(SeatReadingTest, QueriesAboutItselfOrNobodyAreEmpty) {
    P p("2H 3H 9H", "", 1);
    // These facts would give non-empty answers if they were read, so the empty results below must
    // come from the check on the seat number.
    p.lacks(1, CardSuitHeart).mayHold(1, "2S").cutStrength(1, CardSuitHeart, CutStrengthUltimate);
    const SeatReading reading(p.seat);
    // Seat 1 is the reader itself and -1 names no seat. The strength query has no empty value, so
    // it falls back to CutStrengthWeak.
    for (int seat : {1, -1}) {
        EXPECT_TRUE(reading.getSuitTypePlayerDontHave(seat).empty());
        EXPECT_TRUE(reading.getSuitTypePlayerHave(seat).empty());
        EXPECT_TRUE(reading.getMyCardsThatPlayerCantCutBy(seat).empty());
        EXPECT_TRUE(reading.getCardsWithPlayerMayHave(seat).empty());
        EXPECT_FALSE(reading.isPlayerMayHaveLowerCardsOfSuitType(seat, CardSuitHeart));
        EXPECT_EQ(reading.getCutCardStrengthOfSuitTypeByPlayer(CardSuitHeart, seat), CutStrengthWeak);
    }
}

TEST_F(SeatReadingTest, CardsTheNextSeatMustFollow) {
    P p("2H 9S 4C KH 7D");
    // With nothing known about seat 2 the whole hand comes back, in hand order.
    EXPECT_EQ(P::names(SeatReading(p.seat).getMyCardsThatPlayerCantCutBy(2)), "2H 9S 4C KH 7D");
    p.lacks(2, CardSuitHeart);
    EXPECT_EQ(P::names(SeatReading(p.seat).getMyCardsThatPlayerCantCutBy(2)), "9S 4C 7D");
    // One known diamond narrows seat 2 to that suit, so 9S and 4C drop out although nothing says
    // that spades or clubs are lacking.
    p.holds(2, "QD");
    EXPECT_EQ(P::names(SeatReading(p.seat).getMyCardsThatPlayerCantCutBy(2)), "7D");
}

TEST_F(SeatReadingTest, MayHoldALowerCard) {
    struct Case {
        const char* what;
        const char* hand;
        const char* mayHold;
        const char* holds;
        bool expected;
    };
    // A 5H is below the 9H in hand, yet the third row expects false: a card has to come in under
    // the low run 3 4 to count. The last row shows that the caller needs a card of the suit for
    // the comparison to mean something.
    const Case cases[] = {
        {"may hold the 2 under the run 3 4", "3H 4H 9H", "2H", "", true},
        {"holds the 2", "3H 4H 9H", "", "2H", true},
        {"only higher cards out", "3H 4H 9H", "5H KH", "", false},
        {"lower card of another suit", "3H 4H 9H", "2S", "", false},
        {"nothing left about the 2", "3H 4H 9H", "", "", false},
        {"caller holds no card of the suit", "3S", "2H", "", false},
    };
    for (const Case& c : cases) {
        P p(c.hand);
        // Seat 3 may hold the 2H in every row, so a reading that mixed up the seats would turn the
        // false rows true.
        p.mayHold(2, c.mayHold).holds(2, c.holds).mayHold(3, "2H");
        EXPECT_EQ(SeatReading(p.seat).isPlayerMayHaveLowerCardsOfSuitType(2, CardSuitHeart), c.expected) << c.what;
    }
}

TEST_F(SeatReadingTest, CutStrengthByOneSeat) {
    P p("2S");
    p.cutStrength(2, CardSuitHeart, CutStrengthStrong).cutStrength(3, CardSuitHeart, CutStrengthUltimate);
    // Two records for the same seat and suit: the answer expected below is the Ultimate one, which
    // is both the later and the stronger.
    p.cutStrength(2, CardSuitClub, CutStrengthStrong).cutStrength(2, CardSuitClub, CutStrengthUltimate);
    const SeatReading reading(p.seat);
    EXPECT_EQ(reading.getCutCardStrengthOfSuitTypeByPlayer(CardSuitHeart, 2), CutStrengthStrong);
    EXPECT_EQ(reading.getCutCardStrengthOfSuitTypeByPlayer(CardSuitHeart, 3), CutStrengthUltimate);
    EXPECT_EQ(reading.getCutCardStrengthOfSuitTypeByPlayer(CardSuitClub, 2), CutStrengthUltimate);
    // No diamond cut was recorded for seat 2, and that reads as Weak.
    EXPECT_EQ(reading.getCutCardStrengthOfSuitTypeByPlayer(CardSuitDiamond, 2), CutStrengthWeak);
}

TEST_F(SeatReadingTest, MayHoldCardsInFactOrder) {
    P p("2S");
    // The 4D is known to be held and the 5S belongs to seat 3, so neither is listed. The AS from
    // the later call follows the 3C, which shows that cards keep the order of recording and are
    // not sorted.
    p.mayHold(2, "KH 3C").holds(2, "4D").mayHold(3, "5S").mayHold(2, "AS");
    EXPECT_EQ(P::names(SeatReading(p.seat).getCardsWithPlayerMayHave(2)), "KH 3C AS");
}

TEST_F(SeatReadingTest, WhomToBorrowFrom) {
    // Mind the column order when adding rows: types and sizes go left then right, but the may-hold
    // texts go right then left. In the row with sizes 5 and 3, the right hand is smaller and may
    // hold 2C, a suit the taker lacks, so seat 3 is chosen. When it may hold just 2H, the choice
    // moves to seat 2 with its 2C. A local player is passed over even with the smaller hand.
    struct Case {
        const char* what;
        PlayerType leftType, rightType;
        int leftSize, rightSize;
        const char* rightMayHold;  // seat 3 is the right neighbour, seat 2 the left
        const char* leftMayHold;
        int expected;
    };
    // The taker (seat 1) holds spades and hearts only.
    const Case cases[] = {
        {"left is the local player", PlayerTypeLocal, PlayerTypeComputer, 1, 9, "", "2C", 3},
        {"right is the local player", PlayerTypeComputer, PlayerTypeLocal, 9, 1, "2C", "", 2},
        {"smaller hand holds a suit the taker lacks", PlayerTypeComputer, PlayerTypeComputer, 5, 3, "2C", "", 3},
        {"smaller hand only holds suits the taker has", PlayerTypeComputer, PlayerTypeComputer, 5, 3, "2H", "2C", 2},
        {"equal hands: left first", PlayerTypeComputer, PlayerTypeComputer, 4, 4, "2D", "3D", 2},
        {"equal hands, left offers nothing new", PlayerTypeComputer, PlayerTypeComputer, 4, 4, "2D", "3S", 3},
    };
    for (const Case& c : cases) {
        P p("5S 6H", "", 1);
        p.neighbours(2, 3, c.leftType, c.rightType);
        p.seat.left.handSize = c.leftSize;
        p.seat.right.handSize = c.rightSize;
        p.mayHold(3, c.rightMayHold).mayHold(2, c.leftMayHold);
        const SeatReading reading(p.seat);
        EXPECT_EQ(reading.chooseBorrowLender(), c.expected) << c.what;
        p.borrowAnswer = true;
        EXPECT_TRUE(reading.borrowCards()) << c.what;
        // Exactly one request is recorded after both calls, so choosing a lender asks nobody and
        // borrowCards() asks the seat that was chosen.
        EXPECT_EQ(p.borrowsAsked, std::vector<int>{c.expected}) << c.what;
    }
}

TEST_F(SeatReadingTest, BorrowWithoutLinkedNeighbours) {
    P p("5S", "", 1);
    p.neighbours(-1, -1);
    EXPECT_EQ(SeatReading(p.seat).chooseBorrowLender(), -1);
    EXPECT_FALSE(SeatReading(p.seat).borrowCards());
    EXPECT_TRUE(p.borrowsAsked.empty());
    // The one linked neighbour is the local player, so there is still no lender.
    p.neighbours(-1, 0, PlayerTypeComputer, PlayerTypeLocal);
    EXPECT_EQ(SeatReading(p.seat).chooseBorrowLender(), -1);
    // A lone linked neighbour is chosen even though nothing is known about its cards.
    p.neighbours(2, -1);
    EXPECT_EQ(SeatReading(p.seat).chooseBorrowLender(), 2);
}

}  // namespace
