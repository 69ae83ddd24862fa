#pragma once

#include "ai/LevelThreeAdvisor.h"
#include "ai/SuitRating.h"

// The advanced follow. Intermediate seats and the assistant decide between
// winning with their highest card and ducking from their own cards and
// facts; top-level seats ask the advisor. Cutting is the same for both:
// the worst-rated suits are thrown first.
class AdvancedFollow {
public:
    explicit AdvancedFollow(const SeatSituation& seat) : seat_(seat), choice_(seat) {}

    // Both need the led card on the table; null only for an empty hand.
    CardProperties* get_CP_Mode_Advance_Round_OnGoing();
    // With no advisor this is the intermediate follow.
    CardProperties* get_CP_Mode_Advance_Round_OnGoingV1(LevelThreeAdvisor* advisor, FirstTurnFlag& firstTurn);

private:
    // The common steps; when the seat can beat the table, `decideWin`
    // answers whether to play its highest card of the led suit.
    template <class Decide>
    CardProperties* follow(Decide decideWin);
    CardProperties* cut();
    bool intermediateWins(int ledSuit) const;

    const SeatSituation& seat_;
    CardChoice choice_;
};
