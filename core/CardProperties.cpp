/*
 * Builds cards from a suit and number or from a wire code, and orders, names and sums them. Both
 * routes pass through isValidCard before any field is filled, so suit, number and cardId are set
 * together and agree. Refusals are logged and give null or an emptied card. The factories hand out
 * autoreleased cards, so a caller that keeps one must retain it, as a CardList does.
 */
#include "core/CardProperties.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <vector>

#include "platform/engine/Log.h"

namespace {

// Leading decimal digits of the text (0 when it starts with none); a long run
// of digits saturates instead of overflowing.
bool readLeadingNumber(const std::string& text, int& value) {
    value = 0;
    std::size_t i = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Growth stops once the value has four digits: "12345" ends at 1234, and no value passes
        // 9999. That is far above any valid suit or number, so the range check still refuses it.
        if (value < 1000) value = value * 10 + (text[i] - '0');
    }
    return i > 0;
}

}  // namespace

CardProperties* CardProperties::create() {
    auto* card = new (std::nothrow) CardProperties();
    if (card) card->autorelease();
    return card;
}

CardProperties* CardProperties::create(int suit, int number) {
    if (!isValidCard(suit, number)) {
        engine::log("CardProperties: refused card suit %d number %d", suit, number);
        return nullptr;
    }
    CardProperties* card = create();
    if (!card) return nullptr;
    card->suit = static_cast<CardSuitType>(suit);
    card->number = number;
    card->cardId = cardIdFor(suit, number);
    return card;
}

CardProperties* CardProperties::createWithWireCode(const std::string& wireCode) {
    CardProperties* card = create();
    // A refused card needs no delete here, being already autoreleased.
    if (!card || !card->initCardProperties(wireCode)) return nullptr;
    return card;
}

bool CardProperties::isValidCard(int suit, int number) {
    return isRealSuit(suit) && number >= kLowestNumber && number <= kAce;
}

bool CardProperties::parseWireCode(const std::string& wireCode, int& number, int& suit) {
    number = 0;
    suit = 0;
    const std::size_t minus = wireCode.find('-');
    if (minus == std::string::npos) return false;
    // For "14-1" this reads 14, then suit 1. Both parts are read before judging, so after a false
    // return the outputs may hold out-of-range values.
    const bool haveNumber = readLeadingNumber(wireCode.substr(0, minus), number);
    const bool haveSuit = readLeadingNumber(wireCode.substr(minus + 1), suit);
    return haveNumber && haveSuit && isValidCard(suit, number);
}

bool CardProperties::initCardProperties(const std::string& wireCode) {
    // Locals keep such leftovers out of the card's own fields.
    int parsedNumber = 0;
    int parsedSuit = 0;
    if (!parseWireCode(wireCode, parsedNumber, parsedSuit)) {
        engine::log("CardProperties: refused wire code \"%s\"", wireCode.c_str());
        suit = CardSuitNone;
        number = 0;
        cardId = 0;
        return false;
    }
    suit = static_cast<CardSuitType>(parsedSuit);
    number = parsedNumber;
    cardId = cardIdFor(parsedSuit, parsedNumber);
    return true;
}

std::string CardProperties::getWireCode() const {
    // An empty card gives "0-0", which parseWireCode refuses, so it does not survive a round trip.
    return std::to_string(number) + "-" + std::to_string(static_cast<int>(suit));
}

bool CardProperties::sortByCardID(const CardProperties* a, const CardProperties* b) {
    return a->cardId < b->cardId;
}

bool CardProperties::sortByCardNumber(const CardProperties* a, const CardProperties* b) {
    return a->number < b->number;
}

std::string CardProperties::getCardSuitShortString(int suit) {
    switch (suit) {
        case CardSuitSpade: return "S";
        case CardSuitHeart: return "H";
        case CardSuitClub: return "C";
        case CardSuitDiamond: return "D";
        default: return "";
    }
}

std::string CardProperties::getCardSpriteFrameName(int suit, int number) {
    const char* prefix = "";
    switch (suit) {
        case CardSuitSpade: prefix = "Spade_"; break;
        case CardSuitHeart: prefix = "Heart_"; break;
        case CardSuitClub: prefix = "Club_"; break;
        case CardSuitDiamond: prefix = "Diamond_"; break;
        // An unknown suit adds no prefix: number 7 gives "7.png".
        default: break;
    }
    return prefix + std::to_string(number) + ".png";
}

int sumOfCardIds(const CardList& cards) {
    // The order of the cards has no effect; an empty list gives 0 and a full pack 1378.
    int sum = 0;
    for (const CardProperties* card : cards) sum += card->cardId;
    return sum;
}

CardList sortedByNumber(const CardList& cards) {
    std::vector<CardProperties*> order(cards.begin(), cards.end());
    // Stability is what keeps equal numbers in list order: 9-3, 4-3, 9-1 becomes 4-3, 9-3, 9-1.
    // The sort runs on plain pointers, while the caller's list keeps the cards alive.
    std::stable_sort(order.begin(), order.end(), CardProperties::sortByCardNumber);
    CardList out(order.size());
    for (CardProperties* card : order) out.pushBack(card);
    return out;
}
