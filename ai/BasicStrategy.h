#pragma once

#include "ai/CardChoice.h"

// The basic level: prefers high cards early and low cards late, keeps the
// next seat from cutting, and takes the next seat's small hand after picking
// up cut piles for a while. Uses no suit ratings.
class BasicStrategy {
public:
    explicit BasicStrategy(SeatSituation& seat) : seat_(seat), choice_(seat) {}

    // The lead card; null only for an empty hand.
    CardProperties* get_CP_Mode_Basic_Round_New();
    // The follow card (the table holds at least the led card); null only for
    // an empty hand.
    CardProperties* get_CP_Mode_Basic_Round_OnGoing();

    // Whether this seat plays the round's last card.
    bool isLastToPlay() const;

private:
    CardProperties* lowFirstFromUncutOrHand();

    SeatSituation& seat_;
    CardChoice choice_;
};
