#include "ai/SuitRating.h"

namespace {
constexpr int kSuitSize = 13;
}

std::array<int, 4> SuitRating::getCardCountBasedOnValue(const CardList& cards) {
    std::array<int, 4> counts{};
    for (const CardProperties* card : cards) {
        if (card->number >= 2 && card->number <= 3) ++counts[0];
        else if (card->number >= 4 && card->number <= 5) ++counts[1];
        else if (card->number >= 6 && card->number <= 9) ++counts[2];
        else if (card->number >= 10 && card->number <= 14) ++counts[3];
    }
    return counts;
}

int SuitRating::getSuitTypeKind(int suit) const {
    return isRealSuit(suit) ? kinds_[static_cast<std::size_t>(suit - 1)] : SuitKindNone;
}

void SuitRating::setSuitTypeKind(int suit, int kind) {
    if (isRealSuit(suit)) kinds_[static_cast<std::size_t>(suit - 1)] = kind;
}

void SuitRating::updateSuitKind(const SeatSituation& seat) {
    reset();
    for (CardProperties* card : seat.handCards()) {
        const int known = getSuitTypeKind(card->suit);
        if (known != SuitKindNone) {
            card->suitKind = known;
            continue;
        }
        // No kind holds only when the facts count more folded cards than the
        // suit has; the card is then marked unrated rather than keeping the
        // rating it had in some earlier hand.
        card->suitKind = SuitKindNone;
        for (int kind = SuitKindSupreme; kind <= SuitKindDead; ++kind) {
            if (isSuitTypeOfSuitKind(seat, card->suit, kind)) {
                card->suitKind = kind;
                setSuitTypeKind(card->suit, kind);
                break;
            }
        }
    }
}

bool SuitRating::isSuitTypeOfSuitKind(const SeatSituation& seat, int suit, int kind) const {
    if (kind < SuitKindSupreme || kind > SuitKindDead) return false;
    const CardChoice choice(seat);
    const SeatReading reading(seat);
    const CardList own = CardChoice::getCardsOfSuitType(suit, seat.handCards());
    const int n = static_cast<int>(own.size());
    const int outside = kSuitSize - n;
    const int folded = choice.getFoldedCardCountOfSuitType(suit);
    const bool stillOut = folded < outside;

    switch (kind) {
        case SuitKindBad: return n + folded < kSuitSize;
        case SuitKindDead: return n + folded == kSuitSize;
        default: break;
    }

    const int rounds = choice.getRoundCountOfSuitType(suit);
    const std::array<int, 4> counts = getCardCountBasedOnValue(own);
    const int lowCards = counts[0] + counts[1];
    const CardProperties* runTop = CardChoice::getHighestOrLowestCard(own, false);
    const int top = runTop ? runTop->number : 0;
    const bool leading = seat.roundType != RoundTypeFollow;
    const bool cutEverywhere = choice.getCutCardStrengthOfSuitType(suit) == CutStrengthUltimate;
    const auto cutBy = [&](const NeighbourInfo& who) {
        return reading.getCutCardStrengthOfSuitTypeByPlayer(suit, who.seatIndex) == CutStrengthUltimate;
    };

    switch (kind) {
        case SuitKindSupreme: {
            const bool lacked = CardChoice::isSuitTypeBelong(suit, choice.getSuitTypePreviouslyCutted());
            return (n == 1 || n == 2) && n + rounds <= 2 && !cutEverywhere && !lacked;
        }
        case SuitKindSuper:
            if (cutEverywhere && leading) return false;
            if (n >= 5) return top == 2 && lowCards >= 3 && stillOut;
            if (n == 4) return top == 2 && lowCards >= 2 && stillOut;
            if (n >= 1) return counts[0] >= 1 && stillOut;
            return false;
        case SuitKindGood:
            if (cutBy(seat.right) && stillOut) return true;
            if (cutBy(seat.left) && leading) return false;
            if (n >= 4) return lowCards >= 2 && stillOut;
            if (n >= 1) return top == 4 && stillOut;
            return false;
        case SuitKindModerate:
            if (cutBy(seat.left) && leading) return false;
            if (n >= 4) return lowCards >= 1 && stillOut;
            if (n >= 1) return top == 5 && stillOut;
            return false;
        default:
            return false;
    }
}
