#pragma once

#include "ai/SuitRating.h"

// The advanced lead (intermediate seats and the local player's assistant):
// sure or likely winners of fresh suits first, then the suits by kind from
// Supreme to Bad, then a neighbour's hand when nothing the next seat follows
// is left. The caller rates the suits just before the call.
class AdvancedLead {
public:
    AdvancedLead(SeatSituation& seat, SuitRating& rating) : seat_(seat), rating_(rating), choice_(seat) {}

    // The lead card; null only for an empty hand.
    CardProperties* get_CP_Mode_Advance_Round_New();

private:
    CardProperties* firstRound();
    // The walk over the kinds Supreme to Bad, then any rated card of a suit
    // the next seat is not known to lack; null when there is none.
    CardProperties* kindWalk();
    bool mayStillLeadHigh(int suit) const;

    SeatSituation& seat_;
    SuitRating& rating_;
    CardChoice choice_;
};
