#include "core/BuddyDetail.h"

namespace {

// The tag's places, least significant first: its character index, whether
// it is a letter, its place value and the next place's value.
struct TagPlace {
    int index;
    bool letter;
    std::uint64_t value;
    std::uint64_t next;
};

constexpr TagPlace kPlaces[] = {
    {6, true, 1ULL, 26ULL},
    {5, false, 26ULL, 260ULL},
    {4, false, 260ULL, 2600ULL},
    {3, false, 2600ULL, 26000ULL},
    {2, true, 26000ULL, 676000ULL},
    {1, true, 676000ULL, 17576000ULL},
    {0, true, 17576000ULL, 456976000ULL},
};

}  // namespace

std::string BuddyDetail::tagForUserId(std::uint64_t userId) {
    std::string tag = kDefaultTag;
    std::uint64_t v = userId + kTagOffset;
    for (const TagPlace& place : kPlaces) {
        if (v == 0) break;
        // The same digit rule as every shipped client, so that tags agree;
        // only c0 can meet v == next, and only for ids outside the range.
        const std::uint64_t r = v > place.next ? v % place.next : v;
        const std::uint64_t digit = r / place.value;
        // r never exceeds next, so a digit is at most 26 ('Z') for letters
        // and at most 9 for decimal places.
        tag[place.index] = static_cast<char>((place.letter ? '@' : '0') + digit);
        v -= digit * place.value;
    }
    return tag;
}

void BuddyDetail::setTag() { tag = tagForUserId(userId); }
