#pragma once

#include <string>

class CardProperties;

// A card as a host names it in text: "10H", "QS", "AD" (number, then J, Q, K,
// A, then the suit's letter).
std::string cardText(const CardProperties& card);
