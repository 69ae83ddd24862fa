/*
 * Builds a computer seat's position from short card names and turns cards back into names, so
 * tests can compare choices as text. The constructor points the seat at the position's own hand,
 * table, facts and pile count, so later changes to these reach the strategy without further
 * wiring. Borrow requests come back through a callback that logs the lender and may enlarge the
 * hand. The test fixture at the end points the settings store at a temporary directory.
 */
#include "tests/ai/AiPosition.h"

#include <sstream>

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/UserDefault.h"

namespace {

int suitOf(char letter) {
    switch (letter) {
        case 'S': return CardSuitSpade;
        case 'H': return CardSuitHeart;
        case 'C': return CardSuitClub;
        case 'D': return CardSuitDiamond;
        default: return 0;
    }
}

// An ace counts as 14, above the king; text that is neither one of these letters nor a number
// makes std::stoi throw.
int numberOf(const std::string& text) {
    if (text == "J") return 11;
    if (text == "Q") return 12;
    if (text == "K") return 13;
    if (text == "A") return 14;
    return std::stoi(text);
}

// Indexed by suit value, so the letters must keep the order of the suit constants; index 0 stands
// for no suit.
const char* kLetters = "?SHCD";

}  // namespace

AiPosition::AiPosition(const std::string& handCards, const std::string& tableCards, int seatIndex)
    : hand(cards(handCards)), table(cards(tableCards)), facts(seatIndex) {
    seat.hand = &hand;
    seat.table = &table;
    seat.facts = &facts;
    seat.seatIndex = seatIndex;
    // Fixed here from the opening table: cards put on the table later leave it unchanged.
    seat.roundType = table.empty() ? RoundTypeLead : RoundTypeFollow;
    seat.cutPilesTaken = &cutPiles;
    // Seats wrap at four: for seat 1 the left is 2 and the right is 0.
    seat.left = {(seatIndex + 1) % 4, PlayerTypeComputer, 13};
    seat.right = {(seatIndex + 3) % 4, PlayerTypeComputer, 13};
    seat.cardBorrow = [this](int lender) {
        // Logged before the answer, so a refused borrow counts too.
        borrowsAsked.push_back(lender);
        if (borrowAnswer) {
            hand.pushBack(borrowedCards);
            // Emptied so that a second accepted borrow does not add the same cards again.
            borrowedCards.clear();
        }
        return borrowAnswer;
    };
}

CardProperties* AiPosition::card(const std::string& name) {
    // The suit is the last character and the rest is the number, so "10S" splits into 'S' and
    // "10"; the name must not be empty.
    const int suit = suitOf(name.back());
    CardProperties* made = CardProperties::create(suit, numberOf(name.substr(0, name.size() - 1)));
    EXPECT_NE(made, nullptr) << name;
    return made;
}

CardList AiPosition::cards(const std::string& text) {
    CardList out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) out.pushBack(card(word));
    return out;
}

std::string AiPosition::name(const CardProperties* card) {
    if (!card) return "-";
    static const char* numbers[] = {"", "", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    return std::string(numbers[card->number]) + kLetters[card->suit];
}

std::string AiPosition::names(const CardList& list) {
    std::string out;
    for (const CardProperties* c : list) out += (out.empty() ? "" : " ") + name(c);
    return out;
}

AiPosition& AiPosition::holds(int seatIndex, const std::string& cardNames) {
    for (CardProperties* c : cards(cardNames)) facts.facts().pushBack(AIMemory::create(MemoryHolds, c, seatIndex));
    return *this;
}

AiPosition& AiPosition::mayHold(int seatIndex, const std::string& cardNames) {
    for (CardProperties* c : cards(cardNames)) facts.facts().pushBack(AIMemory::create(MemoryMayHold, c, seatIndex));
    return *this;
}

AiPosition& AiPosition::lacks(int seatIndex, int suit) {
    facts.facts().pushBack(AIMemory::create(MemoryLacksSuit, static_cast<CardSuitType>(suit), seatIndex));
    return *this;
}

AiPosition& AiPosition::folded(const std::string& cardNames) {
    for (CardProperties* c : cards(cardNames)) facts.facts().pushBack(AIMemory::create(MemoryLeftGame, c));
    return *this;
}

AiPosition& AiPosition::cutStrength(int seatIndex, int suit, CutCardStrength strength) {
    facts.facts().pushBack(
        AIMemory::create(MemoryCutStrength, strength, static_cast<CardSuitType>(suit), seatIndex));
    return *this;
}

AiPosition& AiPosition::foldedRounds(int suit, int rounds) {
    facts.setFoldedRounds(suit, rounds);
    return *this;
}

AiPosition& AiPosition::neighbours(int left, int right, PlayerType leftType, PlayerType rightType) {
    seat.left.seatIndex = left;
    seat.left.type = leftType;
    seat.right.seatIndex = right;
    seat.right.type = rightType;
    return *this;
}

CardProperties* AiPosition::inHand(const std::string& cardName) const {
    for (CardProperties* c : hand)
        if (name(c) == cardName) return c;
    return nullptr;
}

void AiTest::SetUp() { engine::UserDefault::setDatabasePath(settingsDir_.file("settings.sqlite")); }

void AiTest::TearDown() {
    engine::AutoreleasePool::getInstance()->clear();
    engine::UserDefault::setDatabasePath("");
}
