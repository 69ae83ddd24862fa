#pragma once

#include "ai/CardChoice.h"

// What a computer seat's facts say about one other seat, by seat index, and
// whom it would take a hand from. A seat keeps no facts about itself, and a
// seat that is not there (index -1) is one nothing is known about: every
// query about either gives the empty answer.
class SeatReading {
public:
    explicit SeatReading(const SeatSituation& seat) : seat_(seat), choice_(seat) {}

    SuitList getSuitTypePlayerDontHave(int seat) const;
    // The suits the seat surely holds when some are known, else the suits it
    // is not known to lack.
    SuitList getSuitTypePlayerHave(int seat) const;
    CardList getMyCardsThatPlayerCantCutBy(int seat) const;
    // False when the caller holds no card of the suit.
    bool isPlayerMayHaveLowerCardsOfSuitType(int seat, int suit) const;
    CutCardStrength getCutCardStrengthOfSuitTypeByPlayer(int suit, int seat) const;
    CardList getCardsWithPlayerMayHave(int seat) const;

    // The neighbour whose hand a borrow should take; -1 when neither
    // neighbour is linked.
    int chooseBorrowLender() const;
    // Asks the game controller for the chosen neighbour's hand; its answer.
    bool borrowCards() const;

private:
    bool isAboutOther(int seat) const { return seat >= 0 && seat != seat_.seatIndex; }
    // Whether a holds or may-hold fact about the seat names a suit this seat
    // has no card of.
    bool mayHoldSuitIMiss(int seat) const;

    const SeatSituation& seat_;
    CardChoice choice_;
};
