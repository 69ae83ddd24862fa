/*
 * Checks how a hand's suits are graded, from SuitKindBad up to SuitKindSupreme, with SuitKindDead
 * and SuitKindNone as special results. A test sets up a position, runs updateSuitKind() on its
 * seat and reads the kind per suit from the SuitRating; the same run also writes the kind into the
 * cards in hand. The grade depends on the cards held, the rounds and cards already folded, and
 * which neighbour is known to cut the suit. The remaining tests cover facts that cannot be true,
 * values out of range, seats not yet linked and the count of cards by value.
 */
#include "ai/SuitRating.h"
#include "tests/ai/AiPosition.h"

namespace {

using P = AiPosition;

class SuitRatingTest : public AiTest {
protected:
    // Rates the hand and returns the kind of hearts.
    static int heartsKind(P& p) {
        // A fresh rating on each call keeps a kind from an earlier call out of the result.
        SuitRating rating;
        rating.updateSuitKind(p.seat);
        return rating.getSuitTypeKind(CardSuitHeart);
    }
};

// Rows that differ in one thing show what moves the grade. After three folded rounds, 4 9 K is
// Good, 5 9 K Moderate and 6 9 K Bad, so the lowest card decides. In 4 5 9 the 4 and 5 form a run
// that counts by its end, the 5, which gives Moderate and not Good.
TEST_F(SuitRatingTest, KindsOfOneSuitFromItsCardsAndFacts) {
    struct Case {
        const char* what;
        const char* hearts;
        int rounds = 0;
        const char* foldedCards = "";
        bool lacked = false;
        // The position of the cutter matters as well as the cut: with 2 3 9, a cut by right
        // neighbour 0 gives Good when leading and Super when following.
        int cutBy = -1;  // seat known to have cut hearts
        bool following = false;
        int expected = 0;
    };
    // Seat 1: left neighbour 2, right neighbour 0.
    const Case cases[] = {
        {"all thirteen", "2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH AH", 0, "", false, -1, false, SuitKindDead},
        {"a single 2", "2H", 0, "", false, -1, false, SuitKindSupreme},
        {"two cards after one folded round", "2H 9H", 1, "", false, -1, false, SuitKindSuper},
        {"one card of a lacked suit", "KH", 0, "", true, -1, false, SuitKindBad},
        {"2 3 4", "2H 3H 4H", 3, "", false, -1, false, SuitKindSuper},
        {"2 3 5 9 K: no Super (T = 3)", "2H 3H 5H 9H KH", 0, "", false, -1, false, SuitKindGood},
        {"2 5 9 K", "2H 5H 9H KH", 0, "", false, -1, false, SuitKindSuper},
        {"2 3 4 5 6 rates only Good", "2H 3H 4H 5H 6H", 0, "", false, -1, false, SuitKindGood},
        {"4 9 K", "4H 9H KH", 3, "", false, -1, false, SuitKindGood},
        {"5 9 K", "5H 9H KH", 3, "", false, -1, false, SuitKindModerate},
        {"6 9 K", "6H 9H KH", 3, "", false, -1, false, SuitKindBad},
        {"4 5 9: run ends on 5", "4H 5H 9H", 3, "", false, -1, false, SuitKindModerate},
        {"cut by the right neighbour, leading", "2H 3H 9H", 0, "", false, 0, false, SuitKindGood},
        {"cut by the right neighbour, following", "2H 3H 9H", 0, "", false, 0, true, SuitKindSuper},
        {"cut by the left neighbour, leading", "5H 9H KH", 3, "", false, 2, false, SuitKindBad},
        {"cut by the left neighbour, following", "5H 9H KH", 3, "", false, 2, true, SuitKindModerate},
        {"cut by the opposite seat, leading: never Super", "2H 7H 9H", 3, "", false, 3, false, SuitKindBad},
        {"the rest folded away", "9H KH", 3, "2H 3H 4H 5H 6H 7H 8H 10H JH QH AH", false, -1, false, SuitKindDead},
    };
    for (const Case& c : cases) {
        // The extra 7S gives each hand a second suit. Leading and following rows differ in the
        // second argument alone, which is empty for a lead.
        P p(std::string(c.hearts) + " 7S", c.following ? "8S" : "");
        p.foldedRounds(CardSuitHeart, c.rounds).folded(c.foldedCards);
        if (c.lacked) p.lacks(3, CardSuitHeart);
        // A cutting seat is described by two facts together: it lacks hearts and its cut strength
        // there is Ultimate.
        if (c.cutBy >= 0) p.lacks(c.cutBy, CardSuitHeart).cutStrength(c.cutBy, CardSuitHeart, CutStrengthUltimate);
        EXPECT_EQ(heartsKind(p), c.expected) << c.what;
        // A card of no real suit and an impossible number: every suit is then
        // read from the hand itself, not from the counts by suit and number.
        CardProperties* odd = CardProperties::create();
        odd->number = 40;
        // The same position is rated a second time with the odd card in front, so both ways of
        // reading the hand have to agree on each row.
        p.hand.insert(0, odd);
        EXPECT_EQ(heartsKind(p), c.expected) << c.what << ", read from the hand";
    }
}

TEST_F(SuitRatingTest, StrongCutStrengthsDecideNothing) {
    P p("5H 9H KH");
    // This is the 5 9 K hand that the table rates Moderate, and that an Ultimate cut by seat 2
    // brings down to Bad. A Strong cut leaves it at Moderate.
    p.foldedRounds(CardSuitHeart, 3).cutStrength(2, CardSuitHeart, CutStrengthStrong);
    EXPECT_EQ(heartsKind(p), SuitKindModerate);
}

TEST_F(SuitRatingTest, RatingWritesEveryCardAndResetsUnheldSuits) {
    P p("2H 9S KH 4S 5S");
    SuitRating rating;
    // Clubs are not in the hand, so this old grade must be wiped by the update and not survive it.
    rating.setSuitTypeKind(CardSuitClub, SuitKindGood);
    rating.updateSuitKind(p.seat);
    EXPECT_EQ(rating.getSuitTypeKind(CardSuitHeart), SuitKindSupreme);
    EXPECT_EQ(rating.getSuitTypeKind(CardSuitSpade), SuitKindModerate);  // 4 5 9: the run ends on the 5
    EXPECT_EQ(rating.getSuitTypeKind(CardSuitClub), SuitKindNone);
    EXPECT_EQ(rating.getSuitTypeKind(CardSuitDiamond), SuitKindNone);
    // Later code may read the kind from a card or from the rating, so the two must agree for the
    // whole hand.
    for (const CardProperties* card : p.hand) EXPECT_EQ(card->suitKind, rating.getSuitTypeKind(card->suit));
}

TEST_F(SuitRatingTest, ImpossibleFactsLeaveTheSuitUnratedAndItsCardsAsTheyWere) {
    // Thirteen folded hearts plus two in hand: no kind holds. The suit stays
    // unrated, each of its cards tries again and keeps the rating it had.
    P p("KH QH 2S");
    p.foldedRounds(CardSuitHeart, 1).folded("2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH AH");
    // The two hearts start with different kinds, so a shared value written over both would be
    // noticed.
    p.inHand("KH")->suitKind = SuitKindSupreme;
    p.inHand("QH")->suitKind = SuitKindGood;
    SuitRating rating;
    rating.updateSuitKind(p.seat);
    EXPECT_EQ(rating.getSuitTypeKind(CardSuitHeart), SuitKindNone);
    EXPECT_EQ(p.inHand("KH")->suitKind, SuitKindSupreme);
    EXPECT_EQ(p.inHand("QH")->suitKind, SuitKindGood);
    // The failure in hearts does not stop the rating: spades are still graded and written to their
    // card.
    EXPECT_EQ(rating.getSuitTypeKind(CardSuitSpade), SuitKindSupreme);
    EXPECT_EQ(p.inHand("2S")->suitKind, SuitKindSupreme);
}

TEST_F(SuitRatingTest, OutOfRangeValues) {
    P p("2H");
    SuitRating rating;
    EXPECT_FALSE(rating.isSuitTypeOfSuitKind(p.seat, CardSuitHeart, 6));
    EXPECT_FALSE(rating.isSuitTypeOfSuitKind(p.seat, CardSuitHeart, -1));
    // Suits run from 1 to 4. Writes to 0 and 5 must be dropped, and the loop below makes sure that
    // they did not land in a real suit either.
    rating.setSuitTypeKind(0, SuitKindGood);
    rating.setSuitTypeKind(5, SuitKindGood);
    EXPECT_EQ(rating.getSuitTypeKind(0), SuitKindNone);
    EXPECT_EQ(rating.getSuitTypeKind(5), SuitKindNone);
    for (int suit = 1; suit <= 4; ++suit) EXPECT_EQ(rating.getSuitTypeKind(suit), SuitKindNone);
}

TEST_F(SuitRatingTest, UnlinkedNeighboursCountAsNoCut) {
    // Seat 0 cut hearts: Good while seat 0 is the linked right neighbour,
    // and read as nobody's cut before the ring is linked.
    P p("2H 3H 9H");
    p.lacks(0, CardSuitHeart).cutStrength(0, CardSuitHeart, CutStrengthUltimate);
    EXPECT_EQ(heartsKind(p), SuitKindGood);
    // The facts about seat 0 stay recorded; just the link goes, and the grade falls from Good to
    // Bad.
    p.neighbours(-1, -1);
    EXPECT_EQ(heartsKind(p), SuitKindBad);
}

TEST_F(SuitRatingTest, ValueCounts) {
    // The four counts add up to nine, one for each card given, and the ace standing before the
    // king shows that the input need not be sorted.
    EXPECT_EQ(SuitRating::getCardCountBasedOnValue(P::cards("2H 3S 4D 5C 6H 9S 10D AC KC")),
              (std::array<int, 4>{2, 2, 2, 3}));
    EXPECT_EQ(SuitRating::getCardCountBasedOnValue(CardList{}), (std::array<int, 4>{0, 0, 0, 0}));
}

}  // namespace
