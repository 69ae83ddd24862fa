#include "table/AIMemory.h"

#include <new>

AIMemory::AIMemory(MemoryType kind_, CardProperties* card_, int seat_, CardSuitType suit_,
                   CutCardStrength strength_)
    : kind(kind_), card(card_), seat(seat_), suit(suit_), strength(strength_) {
    if (card) {
        card->retain();
        suit = card->suit;
    }
}

AIMemory::~AIMemory() {
    if (card) card->release();
}

AIMemory* AIMemory::make(MemoryType kind, CardProperties* card, int seat, CardSuitType suit,
                         CutCardStrength strength) {
    auto* fact = new (std::nothrow) AIMemory(kind, card, seat, suit, strength);
    if (fact) fact->autorelease();
    return fact;
}

AIMemory* AIMemory::create(MemoryType kind, CardProperties* card, int seat) {
    return make(kind, card, seat, CardSuitNone, CutStrengthWeak);
}

AIMemory* AIMemory::create(MemoryType kind, CardSuitType suit, int seat) {
    return make(kind, nullptr, seat, suit, CutStrengthWeak);
}

AIMemory* AIMemory::create(MemoryType kind, CardProperties* card) {
    return make(kind, card, -1, CardSuitNone, CutStrengthWeak);
}

AIMemory* AIMemory::create(MemoryType kind, CutCardStrength strength, CardSuitType suit,
                           int seat) {
    return make(kind, nullptr, seat, suit, strength);
}

bool AIMemory::isRedundant(const AIMemory& old) const {
    switch (kind) {
        case MemoryHolds:
            // S holds C: nobody else holds or may hold C, S does have C's suit,
            // and S's "cut the suit" strength no longer holds.
            if (!card) return false;
            if ((old.kind == MemoryMayHold || old.kind == MemoryHolds) && old.isAboutCard(*card))
                return true;
            if (old.seat != seat || old.suit != card->suit) return false;
            return old.kind == MemoryLacksSuit ||
                   (old.kind == MemoryCutStrength && old.strength == CutStrengthUltimate);
        case MemoryLacksSuit:
            // S lacks X: S may hold no card of X; an older "S lacks X" goes.
            return old.seat == seat &&
                   ((old.kind == MemoryMayHold && old.suit == suit) ||
                    (old.kind == MemoryLacksSuit && old.suit == suit));
        case MemoryLeftGame:
            // C left the game: nobody holds or may hold it.
            return card && (old.kind == MemoryHolds || old.kind == MemoryMayHold) &&
                   old.isAboutCard(*card);
        case MemoryCutStrength:
            // The newest strength of S in X replaces the older one.
            return old.kind == MemoryCutStrength && old.seat == seat && old.suit == suit;
        case MemoryMayHold:
            return false;
    }
    return false;
}
