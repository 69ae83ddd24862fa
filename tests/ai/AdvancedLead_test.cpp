#include <set>

#include "ai/AdvancedLead.h"
#include "ai/BotGameRunner.h"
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
        // Neither pass leads it, but the next seat still follows hearts.
        {"right neighbour cut, nothing lower next: led low all the same", "2H 3H 9H", 3, CutStrengthUltimate, 0, "",
         "3H"},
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
        EXPECT_EQ(lead(p), c.expected) << c.what;
        EXPECT_TRUE(p.borrowsAsked.empty()) << c.what;
    }
}

// A hand whose rated suits the kind walk passes over still holds cards the
// next seat must follow: one of those is led, and no hand is taken for it.
TEST_F(AdvancedLeadTest, AFollowedSuitIsLedBeforeAHandIsTaken) {
    struct Case {
        const char* what;
        const char* hand;
        bool nextLacksClubs;
        const char* expected;  // "borrow" when a borrow must be asked
    };
    // Hearts: Super (the 2 and 3), folded twice, a 6 shown: pass 1 skips
    // them, and nobody can hold a heart under the seat's own. Clubs: Bad.
    const Case cases[] = {
        {"Super hearts only", "2H 3H 9H", false, "3H"},
        {"Super hearts and Bad clubs the next seat lacks", "2H 3H 9H 7C 8C", true, "3H"},
        {"Bad clubs the next seat follows come first", "2H 3H 9H 7C 8C", false, "8C"},
        {"only clubs, which the next seat lacks", "7C 8C", true, "borrow"},
    };
    for (const Case& c : cases) {
        P p(c.hand);
        p.seat.roundNumber = 7;
        p.foldedRounds(CardSuitHeart, 2).cutStrength(3, CardSuitHeart, CutStrengthStrong);
        p.foldedRounds(CardSuitClub, 3);
        if (c.nextLacksClubs) p.lacks(2, CardSuitClub);
        engine::RandomHelper::seed(1);
        const std::string led = lead(p);
        if (std::string(c.expected) == "borrow") {
            EXPECT_EQ(p.borrowsAsked.size(), 1u) << c.what;
        } else {
            EXPECT_EQ(led, c.expected) << c.what;
            EXPECT_TRUE(p.borrowsAsked.empty()) << c.what;
        }
    }
}

// The same at a table: seat 1 wins the first three rounds (A of spades, A
// and K of hearts) and leads round 4 with the 2 and 3 of hearts while seat
// 2 still holds the 4. Hearts have been folded twice, the 6 shown by seat 0
// (still in with its club), so the walk skips them; the seat leads the 3
// rather than take seat 2's hand, and seat 0 cuts the round.
TEST_F(AdvancedLeadTest, AtATableTheSeatLeadsRatherThanTakeAHand) {
    BotGameRunner::Options options;
    options.hands = {{"5-1", "12-2", "6-2", "9-3"},
                     {"14-1", "14-2", "13-2", "3-2", "2-2"},
                     {"3-1", "4-2", "9-2", "10-2"},
                     {"4-1", "5-2", "7-2", "8-2", "11-2"}};
    options.levels = {2, 2, 2, 2};
    options.banners = false;
    options.checkInvariants = true;
    const BotGameRunner::Result result = BotGameRunner::play(options);
    ASSERT_TRUE(result.completed) << result.fault;
    ASSERT_GE(result.moves.size(), 16u);
    const std::vector<std::string> firstRounds(result.moves.begin(), result.moves.begin() + 16);
    EXPECT_EQ(firstRounds, (std::vector<std::string>{"s1:14-1", "s2:3-1", "s3:4-1", "s0:5-1",    // spades
                                                     "s1:14-2", "s2:10-2", "s3:11-2", "s0:12-2",  // hearts
                                                     "s1:13-2", "s2:9-2", "s3:8-2", "s0:6-2",     // hearts
                                                     "s1:3-2", "s2:4-2", "s3:5-2", "s0:9-3"}));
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
