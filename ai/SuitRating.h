#pragma once

#include <array>

#include "ai/SeatReading.h"
#include "ai/SuitKind.h"

// A computer seat's ratings of its four suits. Every rating starts from
// nothing and writes each hand card's suitKind as well as the suit's kind.
class SuitRating {
public:
    SuitRating() { reset(); }

    // Rates every suit the hand holds (the seat's round type decides a few
    // rules, so one hand may rate differently leading and following).
    void updateSuitKind(const SeatSituation& seat);
    bool isSuitTypeOfSuitKind(const SeatSituation& seat, int suit, int kind) const;
    // Cards numbered 2-3, 4-5, 6-9 and 10-A.
    static std::array<int, 4> getCardCountBasedOnValue(const CardList& cards);
    // The band (0 to 3) of a card number in those counts; -1 for none.
    static int valueBand(int number);

    int getSuitTypeKind(int suit) const;
    void setSuitTypeKind(int suit, int kind);
    void reset() { kinds_.fill(SuitKindNone); }

private:
    std::array<int, 4> kinds_{};
};
