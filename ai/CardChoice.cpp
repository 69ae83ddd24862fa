/*
 * Narrows lists of cards by suit, kind, number band or what the seat has learnt, then picks one
 * card from what is left. The static filters work on the lists handed in, while the const methods
 * read the seat's hand, table and facts afresh on every call and cache nothing. Choosers end in
 * getHighestOrLowestCard or randomCard, and a null from them means that no card passed the
 * filters. Random picks draw from the shared engine, so adding, dropping or reordering a draw
 * changes every later card of a seeded game.
 */
#include "ai/CardChoice.h"

#include <algorithm>
#include <array>

#include "platform/engine/RandomHelper.h"

namespace {

// The bands do not overlap, and a number outside 2 to 14 belongs to none. A caller trying all
// three bands can therefore still come out empty.
bool inLevel(int level, int number) {
    switch (level) {
        case CardLevelLow: return number >= 2 && number <= 5;
        case CardLevelMiddle: return number >= 6 && number <= 9;
        case CardLevelHigh: return number >= 10 && number <= 14;
        default: return false;
    }
}

// Keeps the suits unique and in the order first met, which is the order callers see.
void addSuit(SuitList& suits, int suit) {
    if (std::find(suits.begin(), suits.end(), suit) == suits.end()) suits.push_back(suit);
}

}  // namespace

CardList CardChoice::getCardsOfSuitType(int suit, const CardList& cards) {
    CardList out(cards.size());
    for (CardProperties* card : cards)
        if (card->suit == suit) out.pushBack(card);
    return out;
}

CardList CardChoice::getCardsOfSuitKind(int kind, const CardList& cards) {
    CardList out(cards.size());
    for (CardProperties* card : cards)
        if (card->suitKind == kind) out.pushBack(card);
    return out;
}

CardList CardChoice::getCardsOfCardLevel(int level, const CardList& cards) {
    CardList out(cards.size());
    for (CardProperties* card : cards)
        if (inLevel(level, card->number)) out.pushBack(card);
    return out;
}

// With an empty suit list nothing is excluded, and the result is a copy of the whole list.
CardList CardChoice::getCardsEscSuitTypes(const CardList& cards, const SuitList& suits) {
    CardList out(cards.size());
    for (CardProperties* card : cards)
        if (!isSuitTypeBelong(card->suit, suits)) out.pushBack(card);
    return out;
}

SuitList CardChoice::getSuitTypesFromSetOfCardProperties(const CardList& cards) {
    SuitList suits;
    suits.reserve(4);  // the real suits
    for (const CardProperties* card : cards) addSuit(suits, card->suit);
    return suits;
}

bool CardChoice::isSuitTypeBelong(int suit, const SuitList& suits) {
    return std::find(suits.begin(), suits.end(), suit) != suits.end();
}

// With `highest` clear the result need not be the smallest number: 5, 6, 9 gives the 6, while 5,
// 5, 6 stops at the first 5 because a number held twice ends the run.
CardProperties* CardChoice::getHighestOrLowestCard(const CardList& cards, bool highest) {
    const auto any = [](const CardProperties&) { return true; };
    return highest ? highestCard(cards, any) : lowestRunTop(cards, any);
}

CardProperties* CardChoice::randomCard(const CardList& cards) {
    if (cards.empty()) return nullptr;
    return cards.at(engine::RandomHelper::below(static_cast<uint32_t>(cards.size())));
}

int CardChoice::getCardCountOfSuitType(int suit) const {
    int count = 0;
    for (const CardProperties* card : hand())
        if (card->suit == suit) ++count;
    return count;
}

// Facts about all seats are pooled: one seat known to lack a suit is enough for the suit to count
// as cut.
SuitList CardChoice::getSuitTypePreviouslyCutted() const {
    SuitList suits;
    for (const AIMemory* fact : facts())
        if (fact->kind == MemoryLacksSuit) addSuit(suits, fact->suit);
    return suits;
}

SuitList CardChoice::getSuitTypePreviouslyPlayed() const {
    SuitList suits;
    for (const AIMemory* fact : facts())
        if (fact->kind == MemoryLeftGame) addSuit(suits, fact->suit);
    return suits;
}

int CardChoice::getRoundCountOfSuitType(int suit) const { return seat_.facts->foldedRounds(suit); }

int CardChoice::getFoldedCardCountOfSuitType(int suit) const {
    int count = 0;
    for (const AIMemory* fact : facts())
        if (fact->kind == MemoryLeftGame && fact->suit == suit) ++count;
    return count;
}

// Also pools the seats. Ultimate returns at once since nothing ranks above it; Strong is only
// remembered, because a later fact may still be Ultimate. No fact at all reads as Weak.
CutCardStrength CardChoice::getCutCardStrengthOfSuitType(int suit) const {
    CutCardStrength strongest = CutStrengthWeak;
    for (const AIMemory* fact : facts()) {
        if (fact->kind != MemoryCutStrength || fact->suit != suit) continue;
        if (fact->strength == CutStrengthUltimate) return CutStrengthUltimate;
        if (fact->strength == CutStrengthStrong) strongest = CutStrengthStrong;
    }
    return strongest;
}

bool CardChoice::isCurrentRoundSuitTypeCutted() const {
    const SuitList cut = getSuitTypePreviouslyCutted();
    if (cut.empty() || seat_.tableCards().empty()) return false;
    return isSuitTypeBelong(seat_.tableCards().front()->suit, cut);
}

CardList CardChoice::getUncuttedCards(const CardList& cards) const {
    return getCardsEscSuitTypes(cards, getSuitTypePreviouslyCutted());
}

// A candidate's suit must be neither folded before nor cut before. With spades and hearts folded
// and clovers cut, only diamonds remain. Null lets a caller move on to its next band.
CardProperties* CardChoice::getUnplayedUncuttedCard(const CardList& cards, bool random, bool highest) const {
    if (cards.empty()) return nullptr;
    const SuitList played = getSuitTypePreviouslyPlayed();
    const SuitList cut = getSuitTypePreviouslyCutted();
    // Once every suit has been folded the "played" filter would leave nothing.
    const bool playedFilter = played.size() < 4;
    CardList candidates;
    for (CardProperties* card : cards) {
        if (playedFilter && isSuitTypeBelong(card->suit, played)) continue;
        if (isSuitTypeBelong(card->suit, cut)) continue;
        candidates.pushBack(card);
    }
    if (candidates.empty()) return nullptr;
    if (random) return randomCard(candidates);
    return getHighestOrLowestCard(candidates, highest);
}

// Takes the first band that yields a candidate. A band without one returns before any draw, so a
// call costs one random draw at most. The last resort ignores the played and cut filters and is
// null only for an empty hand.
CardProperties* CardChoice::getUnplayedUncuttedCardWithPriority(int first, int second, int third, bool random,
                                                                bool highest) const {
    for (int level : {first, second, third}) {
        if (CardProperties* card = getUnplayedUncuttedCard(getCardsOfCardLevel(level, hand()), random, highest))
            return card;
    }
    return randomHandCard();
}

CardProperties* CardChoice::getRandomCardFromCardLevelWithPriority(int first, int second, int third,
                                                                   const CardList& cards) {
    for (int level : {first, second, third}) {
        const CardList band = getCardsOfCardLevel(level, cards);
        if (!band.empty()) return randomCard(band);
    }
    return randomCard(cards);
}

// Equal counts go to the suit with the higher top card; if that is equal too, the earlier suit
// stays. Three spades up to the 9 against three hearts up to the 13 gives hearts. An empty hand
// gives spades.
int CardChoice::getSuitTypeBasedOnCounts(bool most) const {
    std::array<int, 5> count{};
    std::array<int, 5> top{};
    for (const CardProperties* card : hand()) {
        // The suit indexes the arrays directly, so anything but a real suit has to be skipped
        // here.
        if (!isRealSuit(card->suit)) continue;
        const auto s = static_cast<std::size_t>(card->suit);
        ++count[s];
        top[s] = std::max(top[s], card->number);
    }
    std::size_t best = CardSuitSpade;
    for (std::size_t s = CardSuitHeart; s <= CardSuitDiamond; ++s) {
        // For the fewest, suits not held must not win. The search starts at spades, which may
        // itself be empty, so a zero count there yields to the first suit held: counts 0, 4, 2, 5
        // end at clovers.
        const bool moreOrFewer = most ? count[s] > count[best] : (count[s] > 0 && (count[best] == 0 || count[s] < count[best]));
        const bool tieBroken = count[s] == count[best] && count[s] > 0 && top[s] > top[best];
        if (moreOrFewer || tieBroken) best = s;
    }
    return static_cast<int>(best);
}

// Against a table top of 10, a list of 4, 8, 12 gives the 8. If nothing is lower, it falls back to
// the top of the lowest run: against a 3, a list of 4, 5, 9 gives the 5. The table top is taken
// over all suits.
CardProperties* CardChoice::justLowerThanCurrentRoundCards(const CardList& cards) const {
    const CardProperties* tableTop = getHighestOrLowestCard(seat_.tableCards(), true);
    if (!tableTop || cards.empty()) return nullptr;
    CardList lower;
    for (CardProperties* card : cards)
        if (card->number < tableTop->number) lower.pushBack(card);
    if (!lower.empty()) return getHighestOrLowestCard(lower, true);
    return getHighestOrLowestCard(cards, false);
}

bool CardChoice::isMyHighCardIsHigherThanCardOnTable(const CardList& cards) const {
    const CardProperties* tableTop = getHighestOrLowestCard(seat_.tableCards(), true);
    const CardProperties* mine = getHighestOrLowestCard(cards, true);
    return tableTop && mine && mine->number > tableTop->number;
}

// From the second folded round on this is false whatever is held. Holding none passes in the first
// two cases, so callers must cope with an empty suit.
bool CardChoice::isNumberOfCardCountAreFine(int suit) const {
    const int rounds = getRoundCountOfSuitType(suit);
    const int held = getCardCountOfSuitType(suit);
    return (rounds == 0 && held <= 6) || (rounds == 1 && held <= 4);
}

CardProperties* CardChoice::getHighCardInInitialRoundOfSuitType(int suit) const {
    if (!isNumberOfCardCountAreFine(suit)) return nullptr;
    if (getCutCardStrengthOfSuitType(suit) != CutStrengthWeak) return nullptr;
    return getHighestOrLowestCard(getCardsOfSuitType(suit, hand()), true);
}

// An ace passes at once because the loop has nothing to check; a 12 needs both 13 and 14 folded.
// Higher cards in the seat's own hand do not count as folded, so they make the answer false.
bool CardChoice::isMyCardIsHighInGame(const CardProperties* card) const {
    if (!card) return false;
    // Every number above the card must have been folded away.
    std::array<bool, 15> folded{};
    for (const AIMemory* fact : facts()) {
        if (fact->kind == MemoryLeftGame && fact->card && fact->suit == card->suit && fact->card->number > card->number &&
            fact->card->number <= CardProperties::kAce)
            folded[static_cast<std::size_t>(fact->card->number)] = true;
    }
    for (int number = card->number + 1; number <= CardProperties::kAce; ++number)
        if (!folded[static_cast<std::size_t>(number)]) return false;
    return true;
}
