#include "ai/AdvancedLead.h"

namespace {
constexpr int kMostSpadesForAceLead = 6;
}

CardProperties* AdvancedLead::get_CP_Mode_Advance_Round_New() {
    if (seat_.handCards().empty()) return nullptr;
    if (seat_.roundNumber == 1) return firstRound();

    CardList fresh;
    for (int suit = CardSuitSpade; suit <= CardSuitDiamond; ++suit)
        fresh.pushBack(choice_.getHighCardInInitialRoundOfSuitType(suit));
    for (CardProperties* card : fresh)
        if (choice_.isMyCardIsHighInGame(card)) return card;
    if (!fresh.empty()) return CardChoice::getHighestOrLowestCard(fresh, true);

    if (CardProperties* card = kindWalk()) return card;
    // One borrow per turn: with the larger hand the walk runs once more (the
    // fresh-top steps are not repeated), then any card.
    if (seat_.leadMayBorrow && SeatReading(seat_).borrowCards()) {
        rating_.updateSuitKind(seat_);
        if (CardProperties* card = kindWalk()) return card;
    }
    return choice_.randomHandCard();
}

CardProperties* AdvancedLead::firstRound() {
    const CardList& hand = seat_.handCards();
    CardProperties* aceOfSpades = nullptr;
    for (CardProperties* card : hand)
        if (card->isAceOfSpades()) aceOfSpades = card;
    const int spades = choice_.getCardCountOfSuitType(CardSuitSpade);
    if (spades <= kMostSpadesForAceLead) return aceOfSpades ? aceOfSpades : choice_.randomHandCard();

    CardList others = CardChoice::getCardsOfSuitType(CardSuitHeart, hand);
    others.pushBack(CardChoice::getCardsOfSuitType(CardSuitClub, hand));
    others.pushBack(CardChoice::getCardsOfSuitType(CardSuitDiamond, hand));
    CardProperties* top = CardChoice::getHighestOrLowestCard(others, true);
    if (top && top->number == CardProperties::kAce) return top;
    for (int kind = SuitKindSupreme; kind <= SuitKindBad; ++kind) {
        if (CardProperties* card = CardChoice::getHighestOrLowestCard(CardChoice::getCardsOfSuitKind(kind, hand), true))
            return card;
    }
    // Thirteen spades: all Dead, nothing above; the ace opens the game.
    return aceOfSpades ? aceOfSpades : choice_.randomHandCard();
}

bool AdvancedLead::mayStillLeadHigh(int suit) const {
    const int rounds = choice_.getRoundCountOfSuitType(suit);
    const CutCardStrength cut = choice_.getCutCardStrengthOfSuitType(suit);
    return ((rounds == 0 || rounds == 1) && cut < CutStrengthUltimate) || (rounds == 2 && cut == CutStrengthWeak);
}

CardProperties* AdvancedLead::kindWalk() {
    const CardList& hand = seat_.handCards();
    const SeatReading reading(seat_);
    for (int kind = SuitKindSupreme; kind <= SuitKindModerate; ++kind) {
        const CardList cards = CardChoice::getCardsOfSuitKind(kind, hand);
        if (cards.empty()) continue;
        const SuitList suits = CardChoice::getSuitTypesFromSetOfCardProperties(cards);
        for (int suit : suits) {
            if (mayStillLeadHigh(suit))
                return CardChoice::getHighestOrLowestCard(CardChoice::getCardsOfSuitType(suit, cards), true);
        }
        for (int suit : suits) {
            if (reading.isPlayerMayHaveLowerCardsOfSuitType(seat_.left.seatIndex, suit))
                return CardChoice::getHighestOrLowestCard(CardChoice::getCardsOfSuitType(suit, cards), false);
        }
    }
    const SuitList nextLacks = reading.getSuitTypePlayerDontHave(seat_.left.seatIndex);
    const CardList bad = CardChoice::getCardsEscSuitTypes(CardChoice::getCardsOfSuitKind(SuitKindBad, hand), nextLacks);
    if (CardProperties* card = CardChoice::getHighestOrLowestCard(bad, false)) return card;
    // Better-rated cards that neither pass would lead (a suit folded twice
    // with a low card shown, say) are still cards the next seat has to
    // follow. Leading the lowest of them costs one card; a borrow instead
    // takes a whole hand and lets its owner finish, so it stays the last
    // resort for hands with nothing the next seat follows.
    CardList rated;
    for (CardProperties* card : hand)
        if (card->suitKind >= SuitKindSupreme && card->suitKind <= SuitKindModerate) rated.pushBack(card);
    return CardChoice::getHighestOrLowestCard(CardChoice::getCardsEscSuitTypes(rated, nextLacks), false);
}
