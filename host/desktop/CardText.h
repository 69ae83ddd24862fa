#pragma once

#include <string>

class CardProperties;

namespace desktop {

// A card as the terminal names it: "10H", "QS", "AD" (number, then J, Q, K,
// A, then the suit's letter).
std::string cardText(const CardProperties& card);

}  // namespace desktop
