#pragma once

#include "core/CardProperties.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

// The kinds of fact a seat keeps about where the cards are.
enum MemoryType : int {
    MemoryHolds = 0,        // seat S holds card C
    MemoryLacksSuit = 1,    // seat S has no card of suit X
    MemoryLeftGame = 2,     // card C was folded away (seat -1)
    MemoryCutStrength = 3,  // seat S has cut strength K in suit X
    MemoryMayHold = 4,      // seat S may hold card C (the opening belief)
};

enum CutCardStrength : int {
    CutStrengthWeak = 0,
    CutStrengthStrong = 1,    // the seat played a card numbered 6 or less in the suit
    CutStrengthUltimate = 2,  // the seat cut the suit
};

// One fact. It keeps its card alive (a fact may outlive every list that held
// the card: the opening beliefs make cards that nothing else holds, and a
// server record that lent a card is replaced by the next one). Cards are
// compared by suit and number, never by identity.
class AIMemory : public engine::Ref {
public:
    static AIMemory* create(MemoryType kind, CardProperties* card, int seat);
    static AIMemory* create(MemoryType kind, CardSuitType suit, int seat);
    static AIMemory* create(MemoryType kind, CardProperties* card);
    static AIMemory* create(MemoryType kind, CutCardStrength strength, CardSuitType suit, int seat);
    ~AIMemory() override;

    // Whether this (new) fact makes the stored fact `old` obsolete. Inline:
    // every merge asks it of each stored fact.
    inline bool isRedundant(const AIMemory& old) const;
    // A cheap first test, from the suit and the cards' numbers only: false
    // only where isRedundant is false too (a merge passes over most stored
    // facts with it).
    inline bool mayMakeObsolete(const AIMemory& old) const;
    bool isAboutCard(const CardProperties& other) const {
        return card && card->isSameCard(other);
    }

    MemoryType kind = MemoryHolds;
    CardProperties* card = nullptr;  // retained; null for suit facts
    int seat = -1;
    CardSuitType suit = CardSuitNone;
    CutCardStrength strength = CutStrengthWeak;

private:
    AIMemory(MemoryType kind, CardProperties* card, int seat, CardSuitType suit,
             CutCardStrength strength);
    static AIMemory* make(MemoryType kind, CardProperties* card, int seat, CardSuitType suit,
                          CutCardStrength strength);
};

using FactList = engine::Vector<AIMemory*>;

inline bool AIMemory::isRedundant(const AIMemory& old) const {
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

inline bool AIMemory::mayMakeObsolete(const AIMemory& old) const {
    // Every fact a new one makes obsolete is about the new one's suit (a card
    // fact carries its card's suit), and a card fact makes another card fact
    // obsolete only when both are about the same card.
    if (kind == MemoryMayHold || old.suit != suit) return false;
    const bool oldIsCardFact = old.kind == MemoryMayHold || old.kind == MemoryHolds || old.kind == MemoryLeftGame;
    return !(card && old.card && oldIsCardFact && old.card->number != card->number);
}
