#pragma once

// The four suits as the cards, the server and the sprite sheets number them.
// 0 (and anything outside 1 to 4) is "no suit".
enum CardSuitType : int {
    CardSuitNone = 0,
    CardSuitSpade = 1,
    CardSuitHeart = 2,
    CardSuitClub = 3,
    CardSuitDiamond = 4,
};

inline bool isRealSuit(int suit) { return suit >= CardSuitSpade && suit <= CardSuitDiamond; }
