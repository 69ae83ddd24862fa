#include "table/CardFacts.h"

void CardFacts::seedOpeningBeliefs(const CardList& hand) {
    for (int suit = CardSuitSpade; suit <= CardSuitDiamond; ++suit) {
        for (int number = CardProperties::kLowestNumber; number <= CardProperties::kAce; ++number) {
            bool held = false;
            for (const CardProperties* card : hand) {
                if (card->suit == suit && card->number == number) {
                    held = true;
                    break;
                }
            }
            if (held) continue;
            CardProperties* unseen = CardProperties::create(suit, number);
            for (int seat = 0; seat < kSeededSeats; ++seat) {
                if (seat == ownSeat_) continue;
                facts_.pushBack(AIMemory::create(MemoryMayHold, unseen, seat));
            }
        }
    }
}

void CardFacts::addMemory(const FactList& incoming) {
    // A folded round's list starts with the led card's "left the game" fact.
    const AIMemory* first = incoming.front();
    if (first && first->kind == MemoryLeftGame && isRealSuit(first->suit))
        foldedRounds_[static_cast<std::size_t>(first->suit)] += 1;

    for (AIMemory* fact : incoming) {
        if (fact->kind == MemoryMayHold) continue;
        // Every fact a new one makes obsolete is about the new one's suit (a
        // card fact carries its card's suit), so the suit sorts out most at once.
        const CardSuitType suit = fact->suit;
        for (auto it = facts_.begin(); it != facts_.end();) {
            if ((*it)->suit == suit && fact->isRedundant(**it)) {
                it = facts_.erase(it);
            } else {
                ++it;
            }
        }
        // A seat keeps no facts about itself, though they still prune.
        if (fact->kind != MemoryLeftGame && fact->seat == ownSeat_) continue;
        facts_.pushBack(fact);
    }
}

void CardFacts::removeAllMemory() { facts_.clear(); }

void CardFacts::removeMemoryForPlayer(int seat) {
    for (auto it = facts_.begin(); it != facts_.end();) {
        if ((*it)->seat == seat) {
            it = facts_.erase(it);
        } else {
            ++it;
        }
    }
}

void CardFacts::convertMayHaveMemoryToExactMemory() {
    for (AIMemory* fact : facts_) {
        if (fact->kind == MemoryMayHold) fact->kind = MemoryHolds;
    }
}

void CardFacts::forgetHoldersOf(const CardProperties& card) {
    for (auto it = facts_.begin(); it != facts_.end();) {
        if ((*it)->kind == MemoryHolds && (*it)->isAboutCard(card)) {
            it = facts_.erase(it);
        } else {
            ++it;
        }
    }
}

int CardFacts::foldedRounds(int suit) const {
    return isRealSuit(suit) ? foldedRounds_[static_cast<std::size_t>(suit)] : 0;
}

void CardFacts::setFoldedRounds(int suit, int count) {
    if (isRealSuit(suit)) foldedRounds_[static_cast<std::size_t>(suit)] = count;
}

int CardFacts::countOf(MemoryType kind) const {
    int n = 0;
    for (const AIMemory* fact : facts_) n += fact->kind == kind ? 1 : 0;
    return n;
}
