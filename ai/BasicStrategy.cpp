/*
 * Picks one seat's lead or follow card from its hand, the round number and its count of cut piles.
 * Play falls into three phases, rounds 1 to 3, 4 to 6 and 7 onward, which move the preferred card
 * level from high through middle to low. Leads add special cases for the ace of spades and for
 * borrowing the next seat's hand, and follows for the last seat, a cut round and a missing suit. A
 * follow asked for on an empty table is answered as a lead.
 */
#include "ai/BasicStrategy.h"

#include "ai/SeatReading.h"

namespace {
// Both bounds are inclusive and must hold together, from round 7 on: 3 piles taken and 3 cards in
// the next hand borrow, while 2 piles or 4 cards do not.
constexpr int kBorrowAfterCutPiles = 3;
constexpr int kBorrowHandAtMost = 3;
}  // namespace

CardProperties* BasicStrategy::lowFirstFromUncutOrHand() {
    // The hand is read afresh here, so a call made after a borrow chooses from what the seat holds
    // by then.
    const CardList uncut = choice_.getUncuttedCards(seat_.handCards());
    if (!uncut.empty())
        return CardChoice::getRandomCardFromCardLevelWithPriority(CardLevelLow, CardLevelMiddle, CardLevelHigh, uncut);
    return choice_.randomHandCard();
}

CardProperties* BasicStrategy::get_CP_Mode_Basic_Round_New() {
    const CardList& hand = seat_.handCards();
    if (hand.empty()) return nullptr;
    const int round = seat_.roundNumber;
    // A seat without a counter counts as having taken no piles, so it never reaches the borrow
    // below.
    const int piles = seat_.cutPilesTaken ? *seat_.cutPilesTaken : 0;

    if (round == 1) {
        for (CardProperties* card : hand)
            if (card->isAceOfSpades()) return card;
        // The first lead belongs to the ace's holder; should it ever come to
        // another seat, it still plays a card.
        return choice_.randomHandCard();
    }
    if (round <= 3) {
        if (piles == 0)
            return choice_.getUnplayedUncuttedCardWithPriority(CardLevelHigh, CardLevelMiddle, CardLevelLow, true, false);
        const CardList uncut = choice_.getUncuttedCards(hand);
        if (!uncut.empty())
            return CardChoice::getRandomCardFromCardLevelWithPriority(CardLevelHigh, CardLevelMiddle, CardLevelLow,
                                                                      uncut);
        return choice_.randomHandCard();
    }
    if (round <= 6) {
        if (piles == 0)
            return choice_.getUnplayedUncuttedCardWithPriority(CardLevelMiddle, CardLevelLow, CardLevelHigh, true, false);
        return lowFirstFromUncutOrHand();
    }

    const NeighbourInfo& next = seat_.left;
    if (piles >= kBorrowAfterCutPiles && next.present() && next.handSize <= kBorrowHandAtMost) {
        // The answer is not looked at: a refused borrow leaves the hand as it
        // was, and the count starts over either way.
        if (seat_.cardBorrow) seat_.cardBorrow(next.seatIndex);
        CardProperties* card = lowFirstFromUncutOrHand();
        if (seat_.cutPilesTaken) *seat_.cutPilesTaken = 0;
        return card;
    }
    // The lowest card the next seat can't cut is preferred, then the lowest from the uncut ones;
    // the whole hand is used only when both lists are empty.
    CardList safe = SeatReading(seat_).getMyCardsThatPlayerCantCutBy(next.seatIndex);
    if (safe.empty()) safe = choice_.getUncuttedCards(hand);
    if (!safe.empty()) return CardChoice::getHighestOrLowestCard(safe, false);
    return CardChoice::getRandomCardFromCardLevelWithPriority(CardLevelLow, CardLevelMiddle, CardLevelHigh, hand);
}

// With 3 players left and one extra card on the table, the last seat sees (3 - 1) + 1 = 3 cards.
bool BasicStrategy::isLastToPlay() const {
    // A lent hand's card stays on the table and counts for nobody still to play.
    const int expected = (seat_.playersLeft - 1) + seat_.extraTableCards;
    return static_cast<int>(seat_.tableCards().size()) == expected;
}

CardProperties* BasicStrategy::get_CP_Mode_Basic_Round_OnGoing() {
    const CardList& hand = seat_.handCards();
    if (hand.empty()) return nullptr;
    if (seat_.tableCards().empty()) return get_CP_Mode_Basic_Round_New();
    const int led = seat_.tableCards().front()->suit;
    const CardList follow = CardChoice::getCardsOfSuitType(led, hand);

    if (follow.empty()) {
        const int longest = choice_.getSuitTypeBasedOnCounts(true);
        return CardChoice::getHighestOrLowestCard(CardChoice::getCardsOfSuitType(longest, hand), true);
    }
    // This test comes before the cut test, so the last seat plays its highest card of the led suit
    // even in a cut round.
    if (isLastToPlay()) return CardChoice::getHighestOrLowestCard(follow, true);
    if (choice_.isCurrentRoundSuitTypeCutted()) return CardChoice::getHighestOrLowestCard(follow, false);
    const int round = seat_.roundNumber;
    if (round <= 3)
        return CardChoice::getRandomCardFromCardLevelWithPriority(CardLevelHigh, CardLevelMiddle, CardLevelLow, follow);
    if (round <= 6)
        return CardChoice::getRandomCardFromCardLevelWithPriority(CardLevelMiddle, CardLevelLow, CardLevelHigh, follow);
    return CardChoice::getRandomCardFromCardLevelWithPriority(CardLevelLow, CardLevelMiddle, CardLevelHigh, follow);
}
