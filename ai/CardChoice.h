#pragma once

#include "ai/SeatSituation.h"

// Bands of card numbers the computer seats choose by.
enum CardLevel : int {
    CardLevelLow = 0,     // 2 to 5
    CardLevelMiddle = 1,  // 6 to 9
    CardLevelHigh = 2,    // 10 to the ace
};

// The small vocabulary the computer seats choose cards with: filters over
// card lists, counts read from the seat's facts, and choosers that pick one
// card by a fixed order of preference. Nothing here changes the seat; lists
// come back as new lists holding their own references.
//
// Cards are compared by number only. Sorting is stable, so cards of equal
// number keep the order of the list they came from (the highest of two
// equal cards is the later one): a seeded game replays card for card.
// Random picks take one uniform draw from the engine's shared generator.
class CardChoice {
public:
    explicit CardChoice(const SeatSituation& seat) : seat_(seat) {}

    // --- card lists ------------------------------------------------------
    static CardList getCardsOfSuitType(int suit, const CardList& cards);
    static CardList getCardsOfSuitKind(int kind, const CardList& cards);
    static CardList getCardsOfCardLevel(int level, const CardList& cards);
    static CardList getCardsEscSuitTypes(const CardList& cards, const SuitList& suits);
    static SuitList getSuitTypesFromSetOfCardProperties(const CardList& cards);
    static bool isSuitTypeBelong(int suit, const SuitList& suits);
    // Null for an empty list. With `highest` the highest card; otherwise the
    // top of the lowest run (2, 3, 4, 8, J gives the 4), suits aside.
    static CardProperties* getHighestOrLowestCard(const CardList& cards, bool highest);
    // The top of the lowest run of the cards `keep` accepts, as
    // getHighestOrLowestCard would give it for a list of just those.
    template <class Keep>
    static CardProperties* lowestRunTop(const CardList& cards, Keep keep);
    // Among the cards `keep` accepts, the last of the highest number and the
    // first of the lowest, where a stable sort by number puts them; null for
    // none.
    template <class Keep>
    static CardProperties* highestCard(const CardList& cards, Keep keep);
    template <class Keep>
    static CardProperties* lowestCard(const CardList& cards, Keep keep);
    // A uniform random card of the list; null (and no draw) when empty.
    static CardProperties* randomCard(const CardList& cards);
    int getCardCountOfSuitType(int suit) const;

    // --- suit facts ------------------------------------------------------
    SuitList getSuitTypePreviouslyCutted() const;
    SuitList getSuitTypePreviouslyPlayed() const;
    int getRoundCountOfSuitType(int suit) const;
    int getFoldedCardCountOfSuitType(int suit) const;
    CutCardStrength getCutCardStrengthOfSuitType(int suit) const;
    // Whether the led suit has been cut before; false on an empty table.
    bool isCurrentRoundSuitTypeCutted() const;

    // --- choosers and tests ---------------------------------------------
    CardList getUncuttedCards(const CardList& cards) const;
    CardProperties* getUnplayedUncuttedCard(const CardList& cards, bool random, bool highest) const;
    CardProperties* getUnplayedUncuttedCardWithPriority(int first, int second, int third, bool random,
                                                        bool highest) const;
    static CardProperties* getRandomCardFromCardLevelWithPriority(int first, int second, int third,
                                                                  const CardList& cards);
    // The suit the hand holds most (or, with `most` clear, fewest) cards of.
    int getSuitTypeBasedOnCounts(bool most) const;
    // Null on an empty table or list.
    CardProperties* justLowerThanCurrentRoundCards(const CardList& cards) const;
    // False on an empty table or list.
    bool isMyHighCardIsHigherThanCardOnTable(const CardList& cards) const;
    bool isNumberOfCardCountAreFine(int suit) const;
    CardProperties* getHighCardInInitialRoundOfSuitType(int suit) const;
    bool isMyCardIsHighInGame(const CardProperties* card) const;

    // A random card of the whole hand; null when the hand is empty.
    CardProperties* randomHandCard() const { return randomCard(seat_.handCards()); }
    const SeatSituation& seat() const { return seat_; }

private:
    const CardList& hand() const { return seat_.handCards(); }
    const FactList& facts() const { return seat_.facts->facts(); }

    const SeatSituation& seat_;
};

template <class Keep>
CardProperties* CardChoice::highestCard(const CardList& cards, Keep keep) {
    CardProperties* best = nullptr;
    for (CardProperties* card : cards)
        if (keep(*card) && (!best || card->number >= best->number)) best = card;
    return best;
}

template <class Keep>
CardProperties* CardChoice::lowestCard(const CardList& cards, Keep keep) {
    CardProperties* best = nullptr;
    for (CardProperties* card : cards)
        if (keep(*card) && (!best || card->number < best->number)) best = card;
    return best;
}

template <class Keep>
CardProperties* CardChoice::lowestRunTop(const CardList& cards, Keep keep) {
    // What a stable sort by number would give, found without sorting a copy.
    CardProperties* best = lowestCard(cards, keep);
    if (!best) return nullptr;
    // Up the run from the lowest number while the number reached is held
    // once and the next one is held; ties give the first card listed.
    for (;;) {
        const int number = best->number;
        CardProperties* next = nullptr;
        int held = 0;
        for (CardProperties* card : cards) {
            if (!keep(*card)) continue;
            if (card->number == number) {
                ++held;
            } else if (card->number == number + 1 && !next) {
                next = card;
            }
        }
        if (held != 1 || !next) return best;
        best = next;
    }
}
