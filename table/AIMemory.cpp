/*
 * Builds and frees the facts; each create form fills the fields its kind lacks with defaults and
 * passes through make, which hands out an autoreleased object or null.
 */
#include "table/AIMemory.h"

#include <new>

AIMemory::AIMemory(MemoryType kind_, CardProperties* card_, int seat_, CardSuitType suit_,
                   CutCardStrength strength_)
    : kind(kind_), card(card_), seat(seat_), suit(suit_), strength(strength_) {
    if (card) {
        card->retain();
        // The card's suit replaces the one passed in, so a card fact made with CardSuitNone still
        // carries a real suit. mayMakeObsolete compares suits first and would miss card facts
        // without this.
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

