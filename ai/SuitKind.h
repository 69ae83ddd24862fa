#pragma once

// How comfortable a seat's holding in one suit is, from the most comfortable
// down; 6 means not rated (the seat holds none, or no rating has run yet).
enum SuitKind : int {
    SuitKindSupreme = 0,
    SuitKindSuper = 1,
    SuitKindGood = 2,
    SuitKindModerate = 3,
    SuitKindBad = 4,
    SuitKindDead = 5,
    SuitKindNone = 6,
};

// "Supreme" ... "Dead"; an empty text for 6 and anything else.
const char* suitKindName(int kind);
