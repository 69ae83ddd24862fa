/*
 * Joins a card's number and suit letter into one short text.
 */
#include "table/CardText.h"

#include "core/CardProperties.h"

std::string cardText(const CardProperties& card) {
    std::string number;
    switch (card.number) {
        case 11: number = "J"; break;
        case 12: number = "Q"; break;
        case 13: number = "K"; break;
        case 14: number = "A"; break;
        // Numbers are not range-checked: 10 gives "10", and 1 would give "1".
        default: number = std::to_string(card.number);
    }
    return number + CardProperties::getCardSuitShortString(card.suit);
}
