#include <set>

#include "ai/AdvancedLead.h"
#include "platform/engine/RandomHelper.h"
#include "tests/ai/AiPosition.h"

namespace {

using P = AiPosition;

class AdvancedLeadTest : public AiTest {
protected:
    // Rates the suits as the seat does before its choice, then leads.
    static std::string lead(P& p, SuitRating* keep = nullptr) {
        SuitRating rating;
        rating.updateSuitKind(p.seat);
        CardProperties* card = AdvancedLead(p.seat, keep ? *keep : rating).get_CP_Mode_Advance_Round_New();
        return P::name(card);
    }
};

TEST_F(AdvancedLeadTest, FirstRound) {
    struct Case {
        const char* what;
        const char* hand;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {"five spades", "AS 2S 3S 4S 5S 9H JH KH 2C 3C 4D 5D 6D", {"AS"}},
        {"seven spades and the ace of hearts", "AS 2S 3S 4S 5S 6S 7S AH 2H 3C 4C 5D 6D", {"AH"}},
        {"seven spades, no other ace, two hearts (Supreme)", "AS 2S 3S 4S 5S 6S 7S KH 9H 3C 4C 7C 8C", {"KH"}},
        {"thirteen spades", "2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS AS", {"AS"}},
        {"no ace of spades, few spades", "KS 2H 9C", {"KS", "2H", "9C"}},
    };
    for (const Case& c : cases) {
        P p(c.hand);
        p.seat.roundNumber = 1;
        std::set<std::string> seen;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            engine::RandomHelper::seed(seed);
            seen.insert(lead(p));
        }
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

TEST_F(AdvancedLeadTest, FreshTops) {
    struct Case {
        const char* what;
        const char* hand;
        const char* foldedCards;
        int heartRounds;
        const char* expected;
    };
    const Case cases[] = {
        // The ace fell in the one heart round: the king is a sure winner.
        {"sure winner", "KH 9H 4H QS 2S", "AH 3H 5H 6H", 1, "KH"},
        {"no sure winner: the highest fresh top", "KH 9H 4H QS 2S", "", 0, "KH"},
        {"sure winner first even when lower", "QH 2S 3S 4S KD", "AH KH 7H 8H", 1, "QH"},
        // Seven clubs are never fresh; the single heart's top is.
        {"long suit is not fresh", "AC KC QC JC 10C 9C 8C 5H", "", 0, "5H"},
    };
    for (const Case& c : cases) {
        P p(c.hand);
        p.seat.roundNumber = 4;
        p.folded(c.foldedCards).foldedRounds(CardSuitHeart, c.heartRounds);
        EXPECT_EQ(lead(p), c.expected) << c.what;
    }
}

TEST_F(AdvancedLeadTest, KindWalk) {
    struct Case {
        const char* what;
        const char* hand;
        int heartRounds;
        CutCardStrength heartCut;
        int heartCutter;
        const char* leftMayHold;
        const char* expected;
    };
    // Hearts are never fresh here (two or more folded rounds, or a shown strength).
    const Case cases[] = {
        {"Good by the right neighbour's cut: pass 1 skips, pass 2 leads low", "2H 3H 9H", 3, CutStrengthUltimate, 0,
         "2H", "3H"},
        {"right neighbour cut, nothing lower next: to Bad", "2H 3H 9H", 3, CutStrengthUltimate, 0, "", "-"},
        {"two rounds and a strong strength: pass 1 skips", "4H 9H KH", 2, CutStrengthStrong, 3, "2H", "4H"},
        {"two rounds, no strength: led high", "4H 9H KH", 2, CutStrengthWeak, -1, "2H", "KH"},
        {"one round, strong strength: led high", "5H 9H KH", 1, CutStrengthStrong, 3, "", "KH"},
    };
    for (const Case& c : cases) {
        P p(c.hand);
        p.seat.roundNumber = 6;
        p.foldedRounds(CardSuitHeart, c.heartRounds).mayHold(2, c.leftMayHold);
        if (c.heartCutter >= 0) {
            if (c.heartCut == CutStrengthUltimate) p.lacks(c.heartCutter, CardSuitHeart);
            p.cutStrength(c.heartCutter, CardSuitHeart, c.heartCut);
        }
        engine::RandomHelper::seed(1);
        const std::string led = lead(p);
        if (std::string(c.expected) == "-") {
            // Bad cards of a suit the left neighbour is not known to lack: none
            // here (Good), so the walk fails and a borrow is asked.
            EXPECT_EQ(p.borrowsAsked.size(), 1u) << c.what;
        } else {
            EXPECT_EQ(led, c.expected) << c.what;
            EXPECT_TRUE(p.borrowsAsked.empty()) << c.what;
        }
    }
}

TEST_F(AdvancedLeadTest, BadCardsAvoidSuitsTheNextSeatLacks) {
    P p("6H 9H KH 7C 8C QC");
    p.seat.roundNumber = 9;
    p.foldedRounds(CardSuitHeart, 3).foldedRounds(CardSuitClub, 3);
    // One run over all Bad suits together: 6H 7C 8C 9H.
    EXPECT_EQ(lead(p), "9H");
    p.lacks(2, CardSuitHeart);
    EXPECT_EQ(lead(p), "8C");
}

TEST_F(AdvancedLeadTest, BorrowOncePerTurnThenAnyCard) {
    P p("6H 9H KH");
    p.seat.roundNumber = 9;
    p.foldedRounds(CardSuitHeart, 3).lacks(2, CardSuitHeart);
    std::set<std::string> seen;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        engine::RandomHelper::seed(seed);
        p.borrowsAsked.clear();
        seen.insert(lead(p));
        EXPECT_EQ(p.borrowsAsked.size(), 1u);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"6H", "9H", "KH"}));

    // A borrow carried out: rated again, the walk runs on the larger hand,
    // and the fresh top that came with it is not led through the first steps.
    p.borrowAnswer = true;
    p.borrowedCards = P::cards("5C 9C AD 2D 3D");
    SuitRating rating;
    rating.updateSuitKind(p.seat);
    p.borrowsAsked.clear();
    CardProperties* card = AdvancedLead(p.seat, rating).get_CP_Mode_Advance_Round_New();
    EXPECT_EQ(p.borrowsAsked.size(), 1u);
    // The fresh tops would give the ace of diamonds (a sure winner); the
    // walk leads the Supreme clubs' top.
    EXPECT_EQ(rating.getSuitTypeKind(CardSuitClub), SuitKindSupreme);
    EXPECT_EQ(rating.getSuitTypeKind(CardSuitDiamond), SuitKindSuper);
    EXPECT_EQ(P::name(card), "9C");
}

TEST_F(AdvancedLeadTest, SameSeedSameLead) {
    P p("6H 9H KH");
    p.seat.roundNumber = 9;
    p.foldedRounds(CardSuitHeart, 3).lacks(2, CardSuitHeart);
    engine::RandomHelper::seed(42);
    const std::string first = lead(p);
    engine::RandomHelper::seed(42);
    EXPECT_EQ(lead(p), first);
}

}  // namespace
