/*
 * Turns a suit rating into a fixed word; the texts are string literals, so callers never free
 * them.
 */
#include "ai/SuitKind.h"

const char* suitKindName(int kind) {
    switch (kind) {
        case SuitKindSupreme: return "Supreme";
        case SuitKindSuper: return "Super";
        case SuitKindGood: return "Good";
        case SuitKindModerate: return "Moderate";
        case SuitKindBad: return "Bad";
        case SuitKindDead: return "Dead";
        default: return "";
    }
}
