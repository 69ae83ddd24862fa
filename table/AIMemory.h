#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "table/CardProperties.h"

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

    // Whether this (new) fact makes the stored fact `old` obsolete.
    bool isRedundant(const AIMemory& old) const;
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
