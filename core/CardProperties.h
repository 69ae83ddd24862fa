#pragma once

#include <string>

#include "core/CardSuitType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

// One card: suit and number, its dense id and the seat that holds or threw it.
// Shared by reference count between hands, the table, facts and server records.
class CardProperties : public engine::Ref {
public:
    static constexpr int kLowestNumber = 2;
    static constexpr int kAce = 14;
    static constexpr int kPackSize = 52;

    // An empty card (no suit, number 0, owner -1), autoreleased.
    static CardProperties* create();
    // A card of the given suit and number, owner -1, autoreleased. An
    // impossible suit or number is refused (logged, null).
    static CardProperties* create(int suit, int number);
    // A card read from its wire code ("14-1"), or null (logged) when the code
    // does not name a real card.
    static CardProperties* createWithWireCode(const std::string& wireCode);

    // Fills suit, number and id from a wire code, leaving the owner alone.
    // Only numbers 2 to 14 and suits 1 to 4 are accepted: the codes come from
    // the server, and a bad one must not become a card (the card is left
    // empty and false is returned).
    bool initCardProperties(const std::string& wireCode);

    // The wire-code reading alone: true and the two parts when the code is
    // "<number>-<suit>" with both in range.
    static bool parseWireCode(const std::string& wireCode, int& number, int& suit);
    static bool isValidCard(int suit, int number);
    // number + 13 x suit - 14: spades 1 to 13, hearts 14 to 26, clubs 27 to 39,
    // diamonds 40 to 52, rising with the number inside a suit.
    static int cardIdFor(int suit, int number) { return number + 13 * suit - 14; }

    std::string getWireCode() const;
    bool isSameCard(const CardProperties& other) const {
        return suit == other.suit && number == other.number;
    }
    bool isAceOfSpades() const { return suit == CardSuitSpade && number == kAce; }

    static bool sortByCardID(const CardProperties* a, const CardProperties* b);
    // Numbers only; equal numbers keep no defined order (use a stable sort
    // where a replay must be exact).
    static bool sortByCardNumber(const CardProperties* a, const CardProperties* b);

    static std::string getCardSuitShortString(int suit);
    static std::string getCardSpriteFrameName(int suit, int number);

    CardSuitType suit = CardSuitNone;
    int suitKind = 6;  // the computer players' rating of the suit; theirs alone
    int number = 0;
    int cardId = 0;
    int preferenceOrder = 0;
    // Seat index while in a hand or thrown here; a room player id in a
    // server's table list.
    int ownerId = -1;

private:
    CardProperties() = default;
};

using CardList = engine::Vector<CardProperties*>;

// Sum of the card ids of a list (the server's hand check compares sums).
int sumOfCardIds(const CardList& cards);
// The same cards by number, equal numbers in the list's order: the order a
// computer seat keeps its hand in.
CardList sortedByNumber(const CardList& cards);
// A new list with the same cards (shared records, each retained again).
inline CardList copyOf(const CardList& cards) { return cards; }
