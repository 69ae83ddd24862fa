#pragma once

// Which cards of a hand may go on the table.
namespace FollowSuit {

// A follower plays the led suit while the hand holds it; on a lead (suit 0)
// or with none of the led suit in hand any card may be played.
inline bool mayPlay(int cardSuit, int ledSuit, bool handHoldsLed) {
    return ledSuit == 0 || !handHoldsLed || cardSuit == ledSuit;
}

}  // namespace FollowSuit
