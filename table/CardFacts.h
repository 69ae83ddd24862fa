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
    // each other seat index 0 to 3. They are made when first read: at the
    // top level the deal's facts make every one obsolete at once, and a
    // merge then makes only those that stay.
    void seedOpeningBeliefs(const CardList& hand);

    // Merges new facts in list order (kinds 0 to 3; kind 4 is ignored).
    void addMemory(const FactList& incoming);
    // Takes the list as it stands in place of every fact held.
    void replaceAll(const FactList& incoming);
    void removeAllMemory();
    void removeMemoryForPlayer(int seat);
    void convertMayHaveMemoryToExactMemory();
    // A card arrived in this seat's hand: no "holds" fact about it stands.
    void forgetHoldersOf(const CardProperties& card);

    const FactList& facts() const {
        makeOpeningBeliefs();
        return facts_;
    }
    FactList& facts() {
        makeOpeningBeliefs();
        return facts_;
    }
    // The facts without the opening beliefs not made yet: for readers that
    // pass over kind 4 and do not mind the order.
    const FactList& factsBesidesUnmadeBeliefs() const { return facts_; }
    // Folded rounds led in the suit (1 to 4); 0 for anything else.
    int foldedRounds(int suit) const;
    void setFoldedRounds(int suit, int count);
    int countOf(MemoryType kind) const;

private:
    static constexpr int kNumbers = CardProperties::kAce + 1;
    static constexpr std::size_t slot(int suit, int number) {
        return static_cast<std::size_t>(suit * kNumbers + number);
    }
    using HeldCards = std::array<bool, (CardSuitDiamond + 1) * kNumbers>;

    // Appends the opening beliefs still owed; with a merge's pruning, only
    // those it does not make obsolete.
    template <typename Obsolete>
    void appendOpeningBeliefs(const Obsolete& obsolete) const;
    void makeOpeningBeliefs() const;

    int ownSeat_;
    // Read-only callers may make the owed beliefs: both are part of the value.
    mutable FactList facts_;
    mutable bool beliefsOwed_ = false;
    HeldCards heldAtSeeding_{};  // by suit and number: the hand the beliefs were seeded from
    std::array<int, 5> foldedRounds_{};  // slot 0 unused: indexed by suit 1 to 4
};
