#pragma once

#include <string>

// The display form of a player name: a name longer than maxLength keeps its
// first word; when that is still longer, its first maxLength bytes and "...".
// With shorten, a result longer than 20 bytes keeps 20 bytes and "...". Cuts
// never split a UTF-8 character, so the kept part may be a few bytes shorter.
std::string getValidName(const std::string& name, int maxLength, bool shorten = false);

// Coin counts as shown: up to 1000 the integer, then two decimals and "K"
// (thousands), "L" (hundred thousands) or "Cr" (ten millions).
std::string getCoinCountString(int coins);
