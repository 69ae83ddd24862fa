/*
 * Checks which cards the basic strategy leads and follows with, depending on the round, the cut
 * piles, the known facts and the size of the next hand. Two helpers repeat a choice over 60 seeds
 * and collect the whole set of outcomes, while other tests call the strategy directly. The
 * late-lead tests also watch the borrow requests and the pile count, since a lead can change both.
 */
#include <set>

#include "ai/BasicStrategy.h"
#include "platform/engine/RandomHelper.h"
#include "tests/ai/AiPosition.h"

namespace {

using P = AiPosition;

class BasicStrategyTest : public AiTest {
protected:
    // Every card the lead gives over many seeds.
    static std::set<std::string> leads(P& p) {
        // Callers compare this set for equality, so an expected card that never turns up fails the
        // test just as an unexpected one does.
        std::set<std::string> seen;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            engine::RandomHelper::seed(seed);
            // A lead that asks for a borrow zeroes the pile count, so it is put back to start each
            // seed alike. The hand is not restored: a position whose borrow is granted would grow
            // during the loop.
            const int piles = p.cutPiles;
            seen.insert(P::name(BasicStrategy(p.seat).get_CP_Mode_Basic_Round_New()));
            p.cutPiles = piles;
        }
        return seen;
    }
    static std::set<std::string> follows(P& p) {
        std::set<std::string> seen;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            engine::RandomHelper::seed(seed);
            seen.insert(P::name(BasicStrategy(p.seat).get_CP_Mode_Basic_Round_OnGoing()));
        }
        return seen;
    }
};

TEST_F(BasicStrategyTest, RoundOneLeadsTheAceOfSpades) {
    P p("3H AS 9C");
    p.seat.roundNumber = 1;
    EXPECT_EQ(leads(p), (std::set<std::string>{"AS"}));
    // Without the ace (never dealt so) it still leads a card.
    P q("3H 9C");
    q.seat.roundNumber = 1;
    EXPECT_EQ(leads(q), (std::set<std::string>{"3H", "9C"}));
    P empty("");
    EXPECT_EQ(BasicStrategy(empty.seat).get_CP_Mode_Basic_Round_New(), nullptr);
}

TEST_F(BasicStrategyTest, LeadsByRoundAndCutPiles) {
    struct Case {
        const char* what;
        int round;
        int piles;
        std::set<std::string> expected;
    };
    // Spades were folded once, clubs were cut.
    const Case cases[] = {
        {"round 2, no pile: high of a clean suit", 2, 0, {"KH", "10D"}},
        {"round 3, piles: high of an uncut suit", 3, 1, {"KH", "10D", "QS"}},
        {"round 5, no pile: middle of a clean suit", 5, 0, {"7H"}},
        {"round 5, piles: low of an uncut suit", 5, 2, {"3S", "4D"}},
    };
    for (const Case& c : cases) {
        P p("KH 7H 3S QS 10D 4D 2C JC");
        // Hearts and diamonds stay clean. Spades have a folded card but no seat lacks them, so
        // they still count as uncut: QS joins KH and 10D once there are piles. Clubs belong to
        // neither group, so JC and 2C are not led.
        p.folded("9S").lacks(3, CardSuitClub);
        p.seat.roundNumber = c.round;
        p.cutPiles = c.piles;
        EXPECT_EQ(leads(p), c.expected) << c.what;
    }
}

TEST_F(BasicStrategyTest, LateLeadTakesASmallNextHand) {
    P p("KH 7H 3S 2C");
    p.lacks(3, CardSuitSpade);
    p.seat.roundNumber = 8;
    p.cutPiles = 3;
    // Round 8, three piles and only two cards in the next hand together make the seat ask seat 2
    // for its cards.
    p.seat.left.handSize = 2;
    p.borrowAnswer = true;
    p.borrowedCards = P::cards("9D 5D");
    engine::RandomHelper::seed(3);
    CardProperties* card = BasicStrategy(p.seat).get_CP_Mode_Basic_Round_New();
    EXPECT_EQ(p.borrowsAsked, std::vector<int>{2});
    EXPECT_EQ(p.cutPiles, 0);
    EXPECT_EQ(p.hand.size(), 6u);
    // Lowest level first among suits nobody is known to lack.
    const std::string led = P::name(card);
    // 3S is low as well, but seat 3 lacks spades. 5D is possible only because the borrowed cards
    // join the hand before the card is chosen.
    EXPECT_TRUE(led == "5D" || led == "2C") << led;
}

TEST_F(BasicStrategyTest, RefusedBorrowStillResetsThePiles) {
    P p("KH 7H");
    p.seat.roundNumber = 9;
    p.cutPiles = 4;
    // Three cards are still few enough to ask. The borrow is refused by default, so the lead comes
    // from the unchanged hand, and with no low card in it 7H goes before KH.
    p.seat.left.handSize = 3;
    EXPECT_EQ(P::name(BasicStrategy(p.seat).get_CP_Mode_Basic_Round_New()), "7H");
    EXPECT_EQ(p.borrowsAsked, std::vector<int>{2});
    EXPECT_EQ(p.cutPiles, 0);
}

TEST_F(BasicStrategyTest, LateLeadKeepsTheNextSeatFromCutting) {
    struct Case {
        const char* what;
        const char* hand;
        int piles;
        int leftSize;
        const char* expected;
    };
    // The run starts at the lowest card and stops at the first gap in number: 2, 3, 4, then 9
    // gives 4C, and adding 5H carries it on to 5H.
    const Case cases[] = {
        {"no borrow with four cards next: run across clubs", "2C 3C 4C 9C", 3, 4, "4C"},
        {"the run goes across suits", "2C 3C 4C 9C 5H", 3, 4, "5H"},
        {"few piles: no borrow", "2C 3C 4C 9C", 1, 2, "4C"},
    };
    for (const Case& c : cases) {
        P p(c.hand);
        p.seat.roundNumber = 8;
        p.cutPiles = c.piles;
        p.seat.left.handSize = c.leftSize;
        EXPECT_EQ(P::name(BasicStrategy(p.seat).get_CP_Mode_Basic_Round_New()), c.expected) << c.what;
        EXPECT_TRUE(p.borrowsAsked.empty()) << c.what;
        EXPECT_EQ(p.cutPiles, c.piles) << c.what;
    }
}

TEST_F(BasicStrategyTest, LateLeadAvoidsSuitsTheNextSeatLacks) {
    P p("2H 3H 9S 10S");
    p.seat.roundNumber = 7;
    p.lacks(2, CardSuitHeart);
    // Hearts drop out, so the run is taken from the spades alone: 9, 10 gives 10S, where the whole
    // hand would have given 3H.
    EXPECT_EQ(P::name(BasicStrategy(p.seat).get_CP_Mode_Basic_Round_New()), "10S");
    // It lacks every suit held and both were cut: a low card of the hand.
    p.lacks(2, CardSuitSpade);
    EXPECT_EQ(leads(p), (std::set<std::string>{"2H", "3H"}));
}

TEST_F(BasicStrategyTest, Follows) {
    struct Case {
        const char* what;
        const char* hand;
        const char* table;
        int round;
        bool ledSuitCut;
        std::set<std::string> expected;
        int playersLeft = 4;
        int extraTableCards = 0;
    };
    const Case cases[] = {
        {"cuts with the top of its longest suit", "2H 5H 7H 9H QH 3S 4S 6S 8S KS", "5D", 4, false, {"KS"}},
        {"last of four plays its highest", "4C 9C JC", "5C 6C 2C", 10, false, {"JC"}},
        {"cut suit: the lowest-run top", "3C 4C 5C JC", "9C", 10, true, {"5C"}},
        {"early, nobody cut: high", "4C JC", "9C", 2, false, {"JC"}},
        {"middle rounds: middle first", "4C 7C JC", "9C", 5, false, {"7C"}},
        {"late: low first", "4C 5C 7C JC", "9C", 9, false, {"4C", "5C"}},
        {"three players left, two on the table: last", "4C JC", "9C 2C", 9, false, {"JC"}, 3},
        // A lent hand's card stays on the table: one more card before the last.
        {"lent card on the table: not yet last", "4C JC", "9C 2C", 9, false, {"4C"}, 3, 1},
        {"lent card on the table: last", "4C JC", "9C 2C 3C", 9, false, {"JC"}, 3, 1},
    };
    for (const Case& c : cases) {
        P p(c.hand, c.table);
        p.seat.roundNumber = c.round;
        // The seat is last when the table holds playersLeft - 1 + extraTableCards cards. With
        // three players and one extra card that is 3, so "9C 2C" is one short and "9C 2C 3C" is
        // enough.
        p.seat.playersLeft = c.playersLeft;
        p.seat.extraTableCards = c.extraTableCards;
        // Known to be cut, clubs are followed with the top of the lowest run, 3, 4, 5, so 5C is
        // played although JC would beat the 9C.
        if (c.ledSuitCut) p.lacks(0, CardSuitClub);
        EXPECT_EQ(follows(p), c.expected) << c.what;
    }
}

}  // namespace
