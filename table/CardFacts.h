#pragma once

#include <array>

#include "table/AIMemory.h"

// What one seat knows about where the cards are: its list of facts and the
// number of folded rounds led in each suit. The seat's own index is known so
// that it keeps no facts about itself.
class CardFacts {
public:
    // Seat indices the opening beliefs are seeded for, whatever the table size.
    static constexpr int kSeededSeats = 4;

    explicit CardFacts(int ownSeat = 0) : ownSeat_(ownSeat) {}

    void setOwnSeat(int seat) { ownSeat_ = seat; }
    int ownSeat() const { return ownSeat_; }

    // The opening beliefs: every card this hand does not hold may be held by
    // each other seat index 0 to 3.
    void seedOpeningBeliefs(const CardList& hand);

    // Merges new facts in list order (kinds 0 to 3; kind 4 is ignored).
    void addMemory(const FactList& incoming);
    void removeAllMemory();
    void removeMemoryForPlayer(int seat);
    void convertMayHaveMemoryToExactMemory();
    // A card arrived in this seat's hand: no "holds" fact about it stands.
    void forgetHoldersOf(const CardProperties& card);

    const FactList& facts() const { return facts_; }
    FactList& facts() { return facts_; }
    // Folded rounds led in the suit (1 to 4); 0 for anything else.
    int foldedRounds(int suit) const;
    void setFoldedRounds(int suit, int count);
    int countOf(MemoryType kind) const;

private:
    int ownSeat_;
    FactList facts_;
    std::array<int, 5> foldedRounds_{};  // slot 0 unused: indexed by suit 1 to 4
};
