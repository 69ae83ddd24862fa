/*
 * Answers questions about another seat by scanning the current facts on each call, so nothing is
 * cached and new facts count at once. The suit queries build on each other:
 * getMyCardsThatPlayerCantCutBy filters the hand by getSuitTypePlayerHave, which falls back on
 * getSuitTypePlayerDontHave. Borrowing goes from chooseBorrowLender to the situation's cardBorrow
 * callback. The situation is held by reference and has to outlive this object.
 */
#include "ai/SeatReading.h"

#include <algorithm>

#include "platform/engine/Log.h"

SuitList SeatReading::getSuitTypePlayerDontHave(int seat) const {
    SuitList suits;
    if (!isAboutOther(seat)) return suits;
    for (const AIMemory* fact : seat_.facts->facts()) {
        if (fact->kind == MemoryLacksSuit && fact->seat == seat && !CardChoice::isSuitTypeBelong(fact->suit, suits))
            suits.push_back(fact->suit);
    }
    return suits;
}

SuitList SeatReading::getSuitTypePlayerHave(int seat) const {
    SuitList suits;
    if (!isAboutOther(seat)) return suits;
    for (const AIMemory* fact : seat_.facts->facts()) {
        if (fact->kind == MemoryHolds && fact->seat == seat && !CardChoice::isSuitTypeBelong(fact->suit, suits))
            suits.push_back(fact->suit);
    }
    // One sure holding is enough to skip the fallback: a known heart gives hearts alone. With no
    // sure holding and a known lack of spades, the other three suits are returned; with no facts
    // about the seat, all four.
    if (!suits.empty()) return suits;
    const SuitList lacks = getSuitTypePlayerDontHave(seat);
    for (int suit = CardSuitSpade; suit <= CardSuitDiamond; ++suit)
        if (!CardChoice::isSuitTypeBelong(suit, lacks)) suits.push_back(suit);
    return suits;
}

// Under the fallback above, a card also passes when its suit is merely not known to be lacking, so
// the result is a belief and not a certainty.
CardList SeatReading::getMyCardsThatPlayerCantCutBy(int seat) const {
    const SuitList suits = getSuitTypePlayerHave(seat);
    CardList out;
    for (CardProperties* card : seat_.handCards())
        if (CardChoice::isSuitTypeBelong(card->suit, suits)) out.pushBack(card);
    return out;
}

bool SeatReading::isPlayerMayHaveLowerCardsOfSuitType(int seat, int suit) const {
    if (!isAboutOther(seat)) return false;
    const CardProperties* top =
        CardChoice::getHighestOrLowestCard(CardChoice::getCardsOfSuitType(suit, seat_.handCards()), false);
    if (!top) return false;
    for (const AIMemory* fact : seat_.facts->facts()) {
        // Sure and possible holdings count alike, and the comparison is strict: against an own
        // card of 7, a believed 6 of the suit answers true, an 8 does not.
        if ((fact->kind == MemoryHolds || fact->kind == MemoryMayHold) && fact->seat == seat && fact->card &&
            fact->card->suit == suit && fact->card->number < top->number)
            return true;
    }
    return false;
}

CutCardStrength SeatReading::getCutCardStrengthOfSuitTypeByPlayer(int suit, int seat) const {
    CutCardStrength strongest = CutStrengthWeak;
    if (!isAboutOther(seat)) return strongest;
    for (const AIMemory* fact : seat_.facts->facts()) {
        if (fact->kind != MemoryCutStrength || fact->seat != seat || fact->suit != suit) continue;
        if (fact->strength == CutStrengthUltimate) return CutStrengthUltimate;
        // The scan goes on after a strong cut because an ultimate one may follow. A weak fact
        // changes nothing, so strong followed by weak stays strong.
        if (fact->strength == CutStrengthStrong) strongest = CutStrengthStrong;
    }
    return strongest;
}

CardList SeatReading::getCardsWithPlayerMayHave(int seat) const {
    CardList out;
    if (!isAboutOther(seat)) return out;
    for (const AIMemory* fact : seat_.facts->facts())
        if (fact->kind == MemoryMayHold && fact->seat == seat) out.pushBack(fact->card);
    return out;
}

bool SeatReading::mayHoldSuitIMiss(int seat) const {
    for (const AIMemory* fact : seat_.facts->facts()) {
        if ((fact->kind != MemoryHolds && fact->kind != MemoryMayHold) || fact->seat != seat) continue;
        if (choice_.getCardCountOfSuitType(fact->suit) == 0) return true;
    }
    return false;
}

int SeatReading::chooseBorrowLender() const {
    const NeighbourInfo& left = seat_.left;
    const NeighbourInfo& right = seat_.right;
    // Links not made yet leave only the other side (or nobody).
    if (!left.present() || !right.present()) {
        // With neither side linked, this picks the right one, whose present() check then gives -1.
        // A lone neighbour who is the local player gives -1 as well.
        const NeighbourInfo& only = left.present() ? left : right;
        return only.present() && only.type != PlayerTypeLocal ? only.seatIndex : -1;
    }
    // Never the local player's hand.
    if (left.type == PlayerTypeLocal) return right.seatIndex;
    if (right.type == PlayerTypeLocal) return left.seatIndex;
    // Equal hands favour the left. With 4 cards on the left and 6 on the right, the left lends if
    // it may hold a suit this seat misses; otherwise the right is taken without that test.
    const bool leftSmaller = left.handSize <= right.handSize;
    const NeighbourInfo& candidate = leftSmaller ? left : right;
    const NeighbourInfo& alternative = leftSmaller ? right : left;
    return mayHoldSuitIMiss(candidate.seatIndex) ? candidate.seatIndex : alternative.seatIndex;
}

bool SeatReading::borrowCards() const {
    const int lender = chooseBorrowLender();
    // Calling an empty std::function throws, so a situation without a callback is refused here
    // along with a missing lender.
    if (lender < 0 || !seat_.cardBorrow) {
        engine::log("SeatReading: seat %d has no neighbour to borrow from", seat_.seatIndex);
        return false;
    }
    // After true the hand has changed, so card lists taken from earlier queries no longer match
    // it.
    return seat_.cardBorrow(lender);
}
