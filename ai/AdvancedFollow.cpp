/*
 * Chooses the card for a seat that does not lead. Both public methods run the same steps in follow
 * and differ only in the decideWin callback, which is asked when the seat holds several cards of
 * the led suit and can beat the table. A seat without the led suit goes to cut, which relies on
 * the suit ratings already stored on the cards.
 */
#include "ai/AdvancedFollow.h"

#include "ai/SuitKind.h"

template <class Decide>
CardProperties* AdvancedFollow::follow(Decide decideWin) {
    const CardList& hand = seat_.handCards();
    if (hand.empty()) return nullptr;
    if (seat_.tableCards().empty()) return CardChoice::getHighestOrLowestCard(hand, false);
    // The front card of the table is the one that was led, so it sets the suit to follow.
    const int led = seat_.tableCards().front()->suit;
    const CardList suitCards = CardChoice::getCardsOfSuitType(led, hand);
    if (suitCards.empty()) return cut();
    if (suitCards.size() == 1) return suitCards.front();
    // A card that cannot win leaves the hand while it loses anyway.
    if (!choice_.isMyHighCardIsHigherThanCardOnTable(suitCards))
        return CardChoice::getHighestOrLowestCard(suitCards, true);
    if (decideWin(led)) return CardChoice::getHighestOrLowestCard(suitCards, true);
    return choice_.justLowerThanCurrentRoundCards(suitCards);
}

bool AdvancedFollow::intermediateWins(int led) const {
    // Too few cards of the suit ends the question at once. Otherwise one card rated Good or better
    // in the hand, of whichever suit, is enough to go for the win, and failing that a weak cutting
    // risk is.
    if (!choice_.isNumberOfCardCountAreFine(led)) return false;
    for (const CardProperties* card : seat_.handCards())
        if (card->suitKind == SuitKindSupreme || card->suitKind == SuitKindSuper || card->suitKind == SuitKindGood)
            return true;
    return choice_.getCutCardStrengthOfSuitType(led) == CutStrengthWeak;
}

CardProperties* AdvancedFollow::get_CP_Mode_Advance_Round_OnGoing() {
    return follow([this](int led) { return intermediateWins(led); });
}

CardProperties* AdvancedFollow::get_CP_Mode_Advance_Round_OnGoingV1(LevelThreeAdvisor* advisor,
                                                                   FirstTurnFlag& firstTurn) {
    if (!advisor) return get_CP_Mode_Advance_Round_OnGoing();
    return follow([this, advisor, &firstTurn](int led) {
        // The first advanced seat to see the flag clears it and stores its answer in the shared
        // advisor; seats after it reuse roundSafe. After a computer's lead the flag is already
        // clear and the advisor has set roundSafe itself.
        if (firstTurn.get()) {
            // The local player led this round: the first top-level seat that
            // can beat the table decides for the round.
            firstTurn.set(false);
            advisor->roundSafe = advisor->isRemainAllPlayerHaveSuitTypeExceptActualPlayer(seat_.seatIndex, led);
        }
        if (advisor->roundSafe) return advisor->isNextSafeRoundAvailableForPlayer(seat_.seatIndex, led);
        return advisor->isCatchCardsAvailableForOnGoingRound(0, seat_.seatIndex, led);
    });
}

CardProperties* AdvancedFollow::cut() {
    const CardList& hand = seat_.handCards();
    // The kinds run from worst to best, so a Supreme card is thrown only when nothing poorer is
    // held.
    for (int kind = SuitKindDead; kind >= SuitKindSupreme; --kind) {
        const CardList cards = CardChoice::getCardsOfSuitKind(kind, hand);
        if (cards.empty()) continue;
        if (kind == SuitKindDead) return CardChoice::getHighestOrLowestCard(cards, true);
        const SuitList suits = CardChoice::getSuitTypesFromSetOfCardProperties(cards);
        int best = suits.front();
        for (std::size_t i = 1; i < suits.size(); ++i) {
            const int suit = suits[i];
            const int count = choice_.getCardCountOfSuitType(suit);
            const int bestCount = choice_.getCardCountOfSuitType(best);
            const CardProperties* top = CardChoice::getHighestOrLowestCard(CardChoice::getCardsOfSuitType(suit, hand), true);
            const CardProperties* bestTop =
                CardChoice::getHighestOrLowestCard(CardChoice::getCardsOfSuitType(best, hand), true);
            // Prefers the shorter suit, then the higher top card. Suits of 3 and 2 cards give the
            // second; two suits of 2 cards topped by 9 and 12 give the one with the 12. A full tie
            // keeps the earlier suit.
            if (count < bestCount || (count == bestCount && top->number > bestTop->number)) best = suit;
        }
        return CardChoice::getHighestOrLowestCard(CardChoice::getCardsOfSuitType(best, hand), true);
    }
    // Reached when no card carries one of the listed kinds.
    return CardChoice::getHighestOrLowestCard(hand, true);
}
