/*
 * Checks the stateless and seat-bound card pickers that a computer seat chooses with. Most tests
 * walk a table of small cases: each builds a position from short card texts, adds facts such as
 * folded cards or a suit another seat lacks, and asks CardChoice for a card, a list or a yes/no.
 * The static pickers need just a list, while the others read the hand, the table and the fact list
 * through the seat they are built on. Random picks draw from one shared engine, so those tests
 * seed it first and sweep many seeds to collect the set of possible answers.
 */
#include <set>

#include "ai/CardChoice.h"
#include "platform/engine/RandomHelper.h"
#include "tests/ai/AiPosition.h"

namespace {

using P = AiPosition;

class CardChoiceTest : public AiTest {};

// With the flag off the pick climbs from the lowest card as long as the next number is present: J
// 2 8 4 3 goes 2, 3, 4, finds no 5 and gives the 4. A lone lowest card is its own run, so 3 and 5
// give the 3.
TEST_F(CardChoiceTest, HighestCardAndLowestRunTop) {
    struct Case {
        const char* cards;
        bool highest;
        // A dash is the name printed for a null card, so an empty list must give no card rather
        // than fail.
        const char* expected;
    };
    const Case cases[] = {
        {"JS 2S 8S 4S 3S", false, "4S"},
        {"JS 2S 8S 4S 3S", true, "JS"},
        {"5D", false, "5D"},
        {"9C 10C JC QC KC AC", false, "AC"},
        {"3H 5H", false, "3H"},
        // The run goes across suits and stops at a repeated number.
        {"4S 5H 6C 9D", false, "6C"},
        {"4S 4H 5C", false, "4S"},
        // The run is found whatever the list's order; a repeat met on the way
        // ends it at the first of the repeated cards listed.
        {"6C 4S 5H", false, "6C"},
        {"5C 3S 4H 4D", false, "4H"},
        {"3C 2S 3H", false, "3C"},
        // Equal numbers keep the list's order: the later one is the higher.
        {"KH 2S KC", true, "KC"},
        {"", true, "-"},
        {"", false, "-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(P::name(CardChoice::getHighestOrLowestCard(P::cards(c.cards), c.highest)), c.expected)
            << c.cards << (c.highest ? " highest" : " run");
    }
}

// Each filter must return its cards in the order of the input list, since later tie-breaks depend
// on that order.
TEST_F(CardChoiceTest, FiltersKeepInputOrder) {
    const CardList cards = P::cards("KH 2S 9H 10C 5D AS 6C");
    EXPECT_EQ(P::names(CardChoice::getCardsOfSuitType(CardSuitHeart, cards)), "KH 9H");
    EXPECT_EQ(P::names(CardChoice::getCardsOfCardLevel(CardLevelLow, cards)), "2S 5D");
    EXPECT_EQ(P::names(CardChoice::getCardsOfCardLevel(CardLevelMiddle, cards)), "9H 6C");
    EXPECT_EQ(P::names(CardChoice::getCardsOfCardLevel(CardLevelHigh, cards)), "KH 10C AS");
    // Levels run 0 to 2, so 3 matches nothing and gives an empty list.
    EXPECT_EQ(P::names(CardChoice::getCardsOfCardLevel(3, cards)), "");
    EXPECT_EQ(P::names(CardChoice::getCardsEscSuitTypes(cards, {CardSuitSpade, CardSuitClub})), "KH 9H 5D");
    // Suits are listed once each, in order of first appearance: the king of hearts comes first,
    // then 2S, 10C and 5D, hence 2, 1, 3, 4.
    EXPECT_EQ(CardChoice::getSuitTypesFromSetOfCardProperties(cards), (SuitList{2, 1, 3, 4}));
    // The kind filter reads the rating stored on the card itself, so two cards of different suits
    // are marked by hand and both must be found.
    cards.at(1)->suitKind = 3;
    cards.at(4)->suitKind = 3;
    EXPECT_EQ(P::names(CardChoice::getCardsOfSuitKind(3, cards)), "2S 5D");
}

TEST_F(CardChoiceTest, SuitBelongs) {
    for (int suit = 1; suit <= 4; ++suit) {
        EXPECT_TRUE(CardChoice::isSuitTypeBelong(suit, {1, 2, 3, 4}));
        EXPECT_FALSE(CardChoice::isSuitTypeBelong(suit, {}));
    }
}

// Seat 0 is the asking seat and the other numbers are opponents. Facts are mixed on purpose, so
// that every query has to pick its own type of fact and its own suit out of one list.
TEST_F(CardChoiceTest, SuitFactsReadFromTheFactList) {
    P p("2S");
    p.lacks(2, CardSuitHeart).lacks(3, CardSuitClub).lacks(0, CardSuitHeart);
    p.folded("3D 4D 9S").cutStrength(2, CardSuitDiamond, CutStrengthStrong).cutStrength(3, CardSuitSpade, CutStrengthUltimate);
    p.cutStrength(0, CardSuitSpade, CutStrengthStrong).foldedRounds(CardSuitDiamond, 1);
    const CardChoice choice(p.seat);
    // Hearts are reported once although two of the facts name them.
    EXPECT_EQ(choice.getSuitTypePreviouslyCutted(), (SuitList{2, 3}));
    // The order follows the folding: diamonds went first, then the spade.
    EXPECT_EQ(choice.getSuitTypePreviouslyPlayed(), (SuitList{4, 1}));
    EXPECT_EQ(choice.getFoldedCardCountOfSuitType(CardSuitDiamond), 2);
    // Rounds are counted apart from cards: two diamonds have been folded, yet the round count is
    // the 1 set above. A suit number outside the four reads 0.
    EXPECT_EQ(choice.getRoundCountOfSuitType(CardSuitDiamond), 1);
    EXPECT_EQ(choice.getRoundCountOfSuitType(7), 0);
    EXPECT_EQ(choice.getCutCardStrengthOfSuitType(CardSuitSpade), CutStrengthUltimate);
    EXPECT_EQ(choice.getCutCardStrengthOfSuitType(CardSuitDiamond), CutStrengthStrong);
    // Hearts have no strength fact at all, and that reads as weak.
    EXPECT_EQ(choice.getCutCardStrengthOfSuitType(CardSuitHeart), CutStrengthWeak);
}

// The answer depends on the suit on the table being one that another seat lacks. A cut in hearts
// says nothing about a round of clubs, and an empty table has no suit to ask about.
TEST_F(CardChoiceTest, CurrentRoundSuitCut) {
    struct Case {
        const char* table;
        bool heartsCut;
        bool expected;
    };
    const Case cases[] = {
        {"5H", true, true}, {"5C 9C", true, false}, {"5H", false, false}, {"", true, false},
    };
    for (const Case& c : cases) {
        P p("2S", c.table);
        if (c.heartsCut) p.lacks(2, CardSuitHeart);
        EXPECT_EQ(CardChoice(p.seat).isCurrentRoundSuitTypeCutted(), c.expected) << c.table;
    }
}

// Two filters run before the pick: suits already folded are dropped, and so are suits another seat
// lacks. Once all four suits have been folded the first filter would leave nothing, so it is
// switched off, while the cut filter stays in force.
TEST_F(CardChoiceTest, UnplayedUncuttedCardNotRandom) {
    struct Case {
        const char* what;
        const char* cards;
        const char* foldedCards;  // one card per folded suit
        int cutSuit;
        bool highest;
        const char* expected;
    };
    const Case cases[] = {
        {"fresh hearts, run top", "4H 5H 6H 9H", "", 0, false, "6H"},
        {"fresh hearts, highest", "4H 5H 6H 9H", "", 0, true, "9H"},
        {"folded suit dropped", "AS 4H 5H", "2S", 0, true, "5H"},
        {"cut suit dropped", "AS 4H 5H", "", CardSuitHeart, false, "AS"},
        {"every suit folded: played filter off", "AS 4H 5C 9D", "2S 2H 2C 2D", 0, true, "AS"},
        {"every suit folded, cut still drops", "AS 4H 5C 9D", "2S 2H 2C 2D", CardSuitSpade, true, "9D"},
        {"nothing left", "AS 4H", "2S", CardSuitHeart, true, "-"},
        {"empty list", "", "", 0, true, "-"},
    };
    for (const Case& c : cases) {
        P p(c.cards);
        p.folded(c.foldedCards);
        // Zero in the table means no cut suit, as real suits start at 1.
        if (c.cutSuit) p.lacks(3, c.cutSuit);
        EXPECT_EQ(P::name(CardChoice(p.seat).getUnplayedUncuttedCard(p.hand, false, c.highest)), c.expected)
            << c.what;
    }
}

// The levels are tried in the order given, each through the same folded and cut filters, and the
// first level with a card left decides.
TEST_F(CardChoiceTest, UnplayedUncuttedWithPriorityFallsThroughLevels) {
    // High cards all of a cut suit: the highest middle card of a clean suit.
    P p("AH KH 7S 9S 8C 3D");
    p.lacks(2, CardSuitHeart).folded("2C");
    // Both high cards are hearts and drop out. Of the middle cards 8C goes because a club was
    // folded, which leaves 7S and 9S, and the highest is taken.
    EXPECT_EQ(P::name(CardChoice(p.seat).getUnplayedUncuttedCardWithPriority(2, 1, 0, false, true)), "9S");

    // Nothing clean (not every suit folded): a random card of the whole hand.
    P q("AH 7S 3D");
    // Hearts are cut, spades and diamonds folded, so each level ends up empty. Clubs are still
    // unfolded, which keeps the played filter on.
    q.lacks(2, CardSuitHeart).folded("2S 2D");
    std::set<std::string> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine::RandomHelper::seed(seed);
        seen.insert(P::name(CardChoice(q.seat).getUnplayedUncuttedCardWithPriority(2, 1, 0, false, true)));
    }
    // All three cards must turn up over the seeds, which shows that the fallback draws from the
    // unfiltered hand and not from one level.
    EXPECT_EQ(seen, (std::set<std::string>{"AH", "7S", "3D"}));

    P empty("");
    EXPECT_EQ(CardChoice(empty.seat).getUnplayedUncuttedCardWithPriority(2, 1, 0, true, false), nullptr);
}

// The first level in the order that holds a card supplies the whole draw. Here 5H and 2C are low,
// 7S and 9D middle and KC high, so starting low can give two cards and starting high just one.
TEST_F(CardChoiceTest, RandomLevelPriorityNeverSkipsALevelThatHasCards) {
    const CardList cards = P::cards("7S 5H KC 9D 2C");
    std::set<std::string> low, high;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        engine::RandomHelper::seed(seed);
        low.insert(P::name(CardChoice::getRandomCardFromCardLevelWithPriority(0, 1, 2, cards)));
        high.insert(P::name(CardChoice::getRandomCardFromCardLevelWithPriority(2, 1, 0, cards)));
    }
    EXPECT_EQ(low, (std::set<std::string>{"5H", "2C"}));
    EXPECT_EQ(high, (std::set<std::string>{"KC"}));
    // Bad levels select nothing, so the whole list is drawn from.
    std::set<std::string> any;
    // Five cards need more draws than two for each to appear; the seeds are fixed, so the outcome
    // is the same on each run.
    for (uint32_t seed = 1; seed <= 80; ++seed) {
        engine::RandomHelper::seed(seed);
        any.insert(P::name(CardChoice::getRandomCardFromCardLevelWithPriority(5, 5, 5, cards)));
    }
    EXPECT_EQ(any.size(), 5u);
    EXPECT_EQ(CardChoice::getRandomCardFromCardLevelWithPriority(0, 1, 2, CardList{}), nullptr);
}

// Reseeding must bring back the same twenty picks, which holds as long as a pick takes its
// randomness from the shared engine and nowhere else.
TEST_F(CardChoiceTest, RandomPicksReplayFromTheSharedEngine) {
    const CardList cards = P::cards("2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS AS");
    std::string first, second;
    engine::RandomHelper::seed(99);
    for (int i = 0; i < 20; ++i) first += P::name(CardChoice::randomCard(cards));
    engine::RandomHelper::seed(99);
    for (int i = 0; i < 20; ++i) second += P::name(CardChoice::randomCard(cards));
    EXPECT_EQ(first, second);
    // The pick is the card at a uniform index in [0, n - 1] of the shared engine.
    engine::RandomHelper::seed(7);
    const uint32_t index = engine::RandomHelper::below(13);
    // Seeding again puts the engine back to the point where the index was drawn; otherwise the
    // pick would use the next number and land elsewhere.
    engine::RandomHelper::seed(7);
    EXPECT_EQ(CardChoice::randomCard(cards), cards.at(index));
}

// The count decides first: six diamonds beat five hearts that include the ace. On equal counts the
// higher top card wins, so four hearts up to the ace beat four spades up to the king. An empty
// hand falls back to spades.
TEST_F(CardChoiceTest, SuitHeldMost) {
    struct Case {
        const char* hand;
        int expected;
    };
    const Case cases[] = {
        {"2S 3S 4S KS 2H 3H 4H AH", CardSuitHeart},
        {"2S 3S 4S AS 2H 3H 4H KH", CardSuitSpade},
        {"2S 3S 2H 3H 4H AH KH 2D 3D 4D 5D QD 9D", CardSuitDiamond},
        {"QH 2H 3H 4H 5H KS 2S 3S 4S 5S", CardSuitSpade},
        {"5C 5D", CardSuitClub},  // equal counts and tops: the lower suit
        {"", CardSuitSpade},
    };
    for (const Case& c : cases) {
        P p(c.hand);
        EXPECT_EQ(CardChoice(p.seat).getSuitTypeBasedOnCounts(true), c.expected) << c.hand;
    }
}

// The ducking card is the highest one still below the table's best: against a 10, the choice from
// 3, 7 and Q is the 7. If nothing is lower, the lowest card is given, as with 3H over 2H.
TEST_F(CardChoiceTest, JustLowerAndHigherThanTable) {
    struct Case {
        const char* cards;
        const char* table;
        const char* ducking;
        // True when some card is strictly higher than the best on the table; an equal 9 does not
        // count.
        bool beats;
    };
    const Case cases[] = {
        {"3H 7H QH", "10H", "7H", true},
        {"3H 7H QH", "2H", "3H", true},
        {"5H 7H", "3H", "5H", true},
        {"4H 9H", "JH 2H", "9H", false},
        {"4H 9H", "9H", "4H", false},
        {"4H", "", "-", false},  // no table: no answer
        {"", "5H", "-", false},
    };
    for (const Case& c : cases) {
        // The seat's own hand stays empty, because both methods judge the list passed in against
        // the table.
        P p("", c.table);
        const CardList cards = P::cards(c.cards);
        const CardChoice choice(p.seat);
        EXPECT_EQ(P::name(choice.justLowerThanCurrentRoundCards(cards)), c.ducking) << c.cards << " / " << c.table;
        EXPECT_EQ(choice.isMyHighCardIsHigherThanCardOnTable(cards), c.beats) << c.cards << " / " << c.table;
    }
}

// The number of cards held that still counts as fine shrinks with each round folded: up to six
// before the first, up to four after one, none after two. The high card is offered when that holds
// and nobody has shown cut strength in the suit.
TEST_F(CardChoiceTest, FreshSuitAndItsHighCard) {
    struct Case {
        const char* what;
        const char* hand;
        int rounds;
        CutCardStrength cut;
        bool fine;
        const char* high;
    };
    const Case cases[] = {
        {"no round, six cards", "2H 3H 4H 5H 6H KH", 0, CutStrengthWeak, true, "KH"},
        {"no round, seven cards", "2H 3H 4H 5H 6H 7H KH", 0, CutStrengthWeak, false, "-"},
        {"one round, four cards", "2H 3H 4H QH", 1, CutStrengthWeak, true, "QH"},
        {"one round, five cards", "2H 3H 4H 5H QH", 1, CutStrengthWeak, false, "-"},
        {"two rounds", "QH", 2, CutStrengthWeak, false, "-"},
        {"strong cut strength shown", "4H QH", 0, CutStrengthStrong, true, "-"},
        {"suit not held", "2S", 0, CutStrengthWeak, true, "-"},
    };
    for (const Case& c : cases) {
        P p(c.hand);
        p.foldedRounds(CardSuitHeart, c.rounds);
        // Weak is what a missing fact reads as, so no fact is added for it.
        if (c.cut != CutStrengthWeak) p.cutStrength(3, CardSuitHeart, c.cut);
        const CardChoice choice(p.seat);
        EXPECT_EQ(choice.isNumberOfCardCountAreFine(CardSuitHeart), c.fine) << c.what;
        EXPECT_EQ(P::name(choice.getHighCardInInitialRoundOfSuitType(CardSuitHeart)), c.high) << c.what;
    }
}

// A card is high when each higher card of its own suit has been folded. Higher cards in the seat's
// own hand do not count as gone, so a king beside its own ace is not high.
TEST_F(CardChoiceTest, HighInGameWhenEveryHigherCardFolded) {
    struct Case {
        const char* what;
        const char* hand;
        const char* foldedCards;
        const char* card;
        bool expected;
    };
    const Case cases[] = {
        {"ace folded", "KH", "AH", "KH", true},
        {"own ace still in hand", "KH AH", "", "KH", false},
        {"ace of another suit folded", "KH", "AS", "KH", false},
        {"queen needs king and ace", "QH", "AH", "QH", false},
        {"queen with both folded", "QH", "KH AH 3H", "QH", true},
        {"an ace is always high", "AD", "", "AD", true},
    };
    for (const Case& c : cases) {
        P p(c.hand);
        p.folded(c.foldedCards);
        // The card is taken from the seat's hand, so the method gets the held record and not a
        // fresh copy.
        EXPECT_EQ(CardChoice(p.seat).isMyCardIsHighInGame(p.inHand(c.card)), c.expected) << c.what;
    }
    P none("");
    EXPECT_FALSE(CardChoice(none.seat).isMyCardIsHighInGame(nullptr));
}

}  // namespace
