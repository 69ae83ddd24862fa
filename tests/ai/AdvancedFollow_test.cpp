/*
 * Checks which card AdvancedFollow picks in a round already under way, both in the plain form and
 * in the V1 form that consults an advisor and a first-turn flag. A case sets up hand and table
 * with AiPosition, rates the suits, and compares the chosen card's name. MemoryFlag and
 * ScriptedAdvisor stand in for the stored flag and the real advisor, so the tests also see which
 * questions were asked and whether the flag was written.
 */
#include "ai/AdvancedFollow.h"
#include "tests/ai/AiPosition.h"

namespace {

using P = AiPosition;

// Holds the flag in memory and counts the calls to set, so a test can tell an untouched flag from
// one rewritten with the same value.
class MemoryFlag : public FirstTurnFlag {
public:
    bool get() override { return value; }
    void set(bool v) override {
        value = v;
        ++writes;
    }
    bool value = false;
    int writes = 0;
};

// An advisor whose answers are set by the test; it records the questions.
class ScriptedAdvisor : public LevelThreeAdvisor {
public:
    void clearBorrowTried() override {}
    CardProperties* getCardForNewRound(AIPlayer*, int) override { return nullptr; }
    bool isRemainAllPlayerHaveSuitTypeExceptActualPlayer(int seat, int suit) override {
        asked.push_back("remain " + std::to_string(seat) + " " + std::to_string(suit));
        return remainAll;
    }
    bool isNextSafeRoundAvailableForPlayer(int seat, int suit) override {
        asked.push_back("next " + std::to_string(seat) + " " + std::to_string(suit));
        return nextSafe;
    }
    bool isCatchCardsAvailableForOnGoingRound(int local, int seat, int suit) override {
        asked.push_back("catch " + std::to_string(local) + " " + std::to_string(seat) + " " + std::to_string(suit));
        return catchCards;
    }
    bool remainAll = false, nextSafe = false, catchCards = false;
    // Questions in the order they came, such as "catch 0 2 3" for local seat 0, seat 2 and suit 3.
    // Tests compare the whole list, so an extra or reordered question fails too.
    std::vector<std::string> asked;
};

class AdvancedFollowTest : public AiTest {
protected:
    static std::string follow(P& p) {
        SuitRating rating;
        // Rating has to come first, because the choice depends on the suitKind it leaves on the
        // cards.
        rating.updateSuitKind(p.seat);
        return P::name(AdvancedFollow(p.seat).get_CP_Mode_Advance_Round_OnGoing());
    }
};

TEST_F(AdvancedFollowTest, FollowingTheLedSuit) {
    struct Case {
        const char* what;
        const char* hand;
        const char* table;
        int rounds;
        CutCardStrength cut;
        const char* expected;
    };
    // Against QC the hand 5C 10C KC can win with KC or duck with 10C, its highest card below the
    // queen. Against 3C nothing in 5C 7C is lower, so ducking means the lowest card, 5C.
    const Case cases[] = {
        {"one card of the led suit", "7C 2H 3H", "9C", 0, CutStrengthWeak, "7C"},
        {"cannot beat the table: the highest", "4C 9C 2H", "JC", 0, CutStrengthWeak, "9C"},
        // Hearts 2 and 3 in hand rate Super (better than Moderate).
        {"fresh suit, a good suit in hand: the highest", "5C 10C KC 2H 3H", "QC", 0, CutStrengthWeak, "KC"},
        {"fresh, nothing better than Moderate, strong strength: duck", "5C 10C KC 6D 9D JD", "QC", 0, CutStrengthStrong,
         "10C"},
        {"fresh, nothing good, no strength: the highest", "5C 10C KC 6D 9D JD", "QC", 0, CutStrengthWeak, "KC"},
        {"two folded rounds: duck", "5C 7C 2H", "3C", 2, CutStrengthWeak, "5C"},
    };
    for (const Case& c : cases) {
        P p(c.hand, c.table);
        p.foldedRounds(CardSuitClub, c.rounds);
        // A weak case keeps whatever strength the position starts with.
        if (c.cut != CutStrengthWeak) p.cutStrength(3, CardSuitClub, c.cut);
        EXPECT_EQ(follow(p), c.expected) << c.what;
    }
}

TEST_F(AdvancedFollowTest, Cutting) {
    struct Case {
        const char* what;
        const char* hand;
        const char* foldedCards;
        const char* expected;
    };
    // No hand here holds a club, so the 4C on the table can only be cut. In the second case two
    // spades against three hearts select spades, and their top card 9S is played. In the third
    // both suits have two cards, and KH beats 9S.
    const Case cases[] = {
        // Every other spade and heart folded: both Dead; the highest of them.
        {"Dead cards of two suits", "9S 10S QH KH 2D",
         "2S 3S 4S 5S 6S 7S 8S JS QS KS AS 2H 3H 4H 5H 6H 7H 8H 9H 10H JH AH", "KH"},
        {"fewer cards decide", "8S 9S 6H 7H 8H", "", "9S"},
        {"equal counts: the higher top", "8S 9S 7H KH", "", "KH"},
        {"one suit of the kind", "6S 9S KS 2H", "", "KS"},
    };
    for (const Case& c : cases) {
        P p(c.hand, "4C");
        p.foldedRounds(CardSuitSpade, 3).foldedRounds(CardSuitHeart, 3).folded(c.foldedCards);
        EXPECT_EQ(follow(p), c.expected) << c.what;
    }
}

TEST_F(AdvancedFollowTest, UnratedHandCutsWithItsHighestCard) {
    P p("8S 9S 7H", "4C");
    // Wipes the ratings card by card. The follow helper is avoided here because it would rate the
    // hand again.
    for (CardProperties* card : p.hand) card->suitKind = SuitKindNone;
    EXPECT_EQ(P::name(AdvancedFollow(p.seat).get_CP_Mode_Advance_Round_OnGoing()), "9S");
}

TEST_F(AdvancedFollowTest, TopLevelWithoutAdvisorPlaysAsIntermediate) {
    // The same position as the strong-strength case of FollowingTheLedSuit, so the answer has to
    // be the same 10C.
    P p("5C 10C KC 6D 9D JD", "QC");
    p.cutStrength(3, CardSuitClub, CutStrengthStrong);
    SuitRating rating;
    rating.updateSuitKind(p.seat);
    MemoryFlag flag;
    flag.value = true;
    EXPECT_EQ(P::name(AdvancedFollow(p.seat).get_CP_Mode_Advance_Round_OnGoingV1(nullptr, flag)), "10C");
    EXPECT_TRUE(flag.value);
    // Without an advisor the flag is not even rewritten with its old value.
    EXPECT_EQ(flag.writes, 0);
}

TEST_F(AdvancedFollowTest, TopLevelAsksTheAdvisor) {
    struct Case {
        const char* what;
        bool firstTurn;
        bool roundSafeBefore;
        bool remainAll, nextSafe, catchCards;
        const char* expected;
        bool roundSafeAfter;
        std::vector<std::string> asked;
    };
    // A set flag makes the seat ask "remain" and store the answer in roundSafe; a clear flag
    // reuses the stored value. A safe round then leads to "next" and an unsafe one to "catch". Yes
    // to that second question plays KC, no ducks with 10C. In the third case the stored true is
    // replaced by false, so "catch" is asked.
    const Case cases[] = {
        {"local player led: safe round, next safe", true, false, true, true, false, "KC", true,
         {"remain 2 3", "next 2 3"}},
        {"local player led: safe round, next not safe", true, false, true, false, false, "10C", true,
         {"remain 2 3", "next 2 3"}},
        {"local player led: not safe, catch", true, true, false, false, true, "KC", false,
         {"remain 2 3", "catch 0 2 3"}},
        {"reuses the round's decision", false, true, false, true, false, "KC", true, {"next 2 3"}},
        {"not safe, nothing to catch: duck", false, false, false, false, false, "10C", false, {"catch 0 2 3"}},
    };
    for (const Case& c : cases) {
        P p("5C 10C KC", "QC", 2);
        SuitRating rating;
        rating.updateSuitKind(p.seat);
        ScriptedAdvisor advisor;
        advisor.roundSafe = c.roundSafeBefore;
        advisor.remainAll = c.remainAll;
        advisor.nextSafe = c.nextSafe;
        advisor.catchCards = c.catchCards;
        MemoryFlag flag;
        flag.value = c.firstTurn;
        EXPECT_EQ(P::name(AdvancedFollow(p.seat).get_CP_Mode_Advance_Round_OnGoingV1(&advisor, flag)), c.expected)
            << c.what;
        // Holds for the cases that start with a set flag, which is used up, and for those that
        // start with a clear one.
        EXPECT_FALSE(flag.value) << c.what;
        EXPECT_EQ(advisor.roundSafe, c.roundSafeAfter) << c.what;
        EXPECT_EQ(advisor.asked, c.asked) << c.what;
    }
}

TEST_F(AdvancedFollowTest, TopLevelThatCannotWinAsksNothing) {
    // Both clubs are below the queen, so there is nothing to decide and the higher one goes.
    P p("5C 9C", "QC", 2);
    ScriptedAdvisor advisor;
    MemoryFlag flag;
    flag.value = true;
    EXPECT_EQ(P::name(AdvancedFollow(p.seat).get_CP_Mode_Advance_Round_OnGoingV1(&advisor, flag)), "9C");
    EXPECT_TRUE(flag.value);  // left for the first seat that can beat the table
    EXPECT_TRUE(advisor.asked.empty());
}

}  // namespace
