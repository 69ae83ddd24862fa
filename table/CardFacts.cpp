#include "table/CardFacts.h"

#include <algorithm>
#include <array>
#include <vector>

void CardFacts::seedOpeningBeliefs(const CardList& hand) {
    // Beliefs owed from an earlier seeding come first.
    makeOpeningBeliefs();
    heldAtSeeding_ = {};
    for (const CardProperties* card : hand)
        if (CardProperties::isValidCard(card->suit, card->number)) heldAtSeeding_[slot(card->suit, card->number)] = true;
    beliefsOwed_ = true;
}

template <typename Obsolete>
void CardFacts::appendOpeningBeliefs(const Obsolete& obsolete) const {
    beliefsOwed_ = false;
    for (int suit = CardSuitSpade; suit <= CardSuitDiamond; ++suit) {
        for (int number = CardProperties::kLowestNumber; number <= CardProperties::kAce; ++number) {
            if (heldAtSeeding_[slot(suit, number)]) continue;
            // One card object for the card's beliefs, as they share it.
            bool made = false;
            CardProperties* unseen = nullptr;
            for (int seat = 0; seat < kSeededSeats; ++seat) {
                if (seat == ownSeat_ || obsolete(suit, number, seat)) continue;
                if (!made) {
                    unseen = CardProperties::create(suit, number);
                    made = true;
                }
                facts_.pushBack(AIMemory::create(MemoryMayHold, unseen, seat));
            }
        }
    }
}

void CardFacts::makeOpeningBeliefs() const {
    if (!beliefsOwed_) return;
    facts_.reserve(facts_.size() + CardProperties::kPackSize * kSeededSeats);
    appendOpeningBeliefs([](int, int, int) { return false; });
}

namespace {

// The new facts of a merge that may make others obsolete (kind 4 makes none),
// grouped by suit value, each group in list order.
class PruningFacts {
public:
    explicit PruningFacts(const std::vector<AIMemory*>& fresh) {
        for (const AIMemory* fact : fresh)
            if (fact->kind != MemoryMayHold) ++begin_[group(fact->suit) + 1];
        for (std::size_t g = 1; g < begin_.size(); ++g) begin_[g] += begin_[g - 1];
        entries_.resize(begin_.back());
        std::array<std::size_t, kGroups> fill{};
        std::copy(begin_.begin(), begin_.end() - 1, fill.begin());
        for (std::size_t i = 0; i < fresh.size(); ++i)
            if (fresh[i]->kind != MemoryMayHold) entries_[fill[group(fresh[i]->suit)]++] = {fresh[i], i};
    }

    bool empty() const { return entries_.empty(); }
    // Whether a new fact listed after position `after` (any, with kAny) makes
    // the fact obsolete.
    static constexpr std::size_t kAny = static_cast<std::size_t>(-1);
    bool makeObsolete(const AIMemory& old, std::size_t after) const {
        const std::size_t g = group(old.suit);
        for (std::size_t e = begin_[g]; e < begin_[g + 1]; ++e) {
            const Entry& entry = entries_[e];
            if (after != kAny && entry.index <= after) continue;
            if (entry.fact->mayMakeObsolete(old) && entry.fact->isRedundant(old)) return true;
        }
        return false;
    }

private:
    static constexpr std::size_t kGroups = 8;  // suit values sharing a group are told apart by the tests
    static std::size_t group(CardSuitType suit) { return static_cast<unsigned>(suit) % kGroups; }

    struct Entry {
        const AIMemory* fact;
        std::size_t index;  // in the merged list
    };
    std::array<std::size_t, kGroups + 1> begin_{};
    std::vector<Entry> entries_;
};

}  // namespace

void CardFacts::addMemory(const FactList& incoming) {
    // A folded round's list starts with the led card's "left the game" fact.
    const AIMemory* first = incoming.front();
    if (first && first->kind == MemoryLeftGame && isRealSuit(first->suit))
        foldedRounds_[static_cast<std::size_t>(first->suit)] += 1;

    // Merged in list order, each new fact removing what it makes obsolete and
    // then stored: what stays is every stored fact no new fact makes obsolete,
    // then every new fact stored that no later one makes obsolete. Found so,
    // each stored fact is looked at once, against the new facts of its suit.
    const std::vector<AIMemory*>& fresh = incoming.asStdVector();
    const PruningFacts pruning(fresh);
    if (pruning.empty()) return;
    // The owed beliefs stand after the stored facts; one held to the light in
    // turn tells which of them this merge would keep.
    AIMemory* probe = nullptr;
    if (beliefsOwed_) {
        probe = AIMemory::create(MemoryMayHold, CardProperties::create(CardSuitSpade, CardProperties::kAce), ownSeat_);
        if (!probe || !probe->card) makeOpeningBeliefs();
    }
    for (auto it = facts_.begin(); it != facts_.end();) {
        if (pruning.makeObsolete(**it, PruningFacts::kAny)) {
            it = facts_.erase(it);
        } else {
            ++it;
        }
    }
    if (beliefsOwed_) {
        appendOpeningBeliefs([probe, &pruning](int suit, int number, int seat) {
            probe->card->suit = static_cast<CardSuitType>(suit);
            probe->card->number = number;
            probe->suit = probe->card->suit;
            probe->seat = seat;
            return pruning.makeObsolete(*probe, PruningFacts::kAny);
        });
    }
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        AIMemory* fact = fresh[i];
        if (fact->kind == MemoryMayHold) continue;
        // A seat keeps no facts about itself, though they still prune.
        if (fact->kind != MemoryLeftGame && fact->seat == ownSeat_) continue;
        if (!pruning.makeObsolete(*fact, i)) facts_.pushBack(fact);
    }
}

void CardFacts::replaceAll(const FactList& incoming) {
    beliefsOwed_ = false;
    if (&incoming != &facts_) facts_ = incoming;
}

void CardFacts::removeAllMemory() {
    beliefsOwed_ = false;
    facts_.clear();
}

void CardFacts::removeMemoryForPlayer(int seat) {
    makeOpeningBeliefs();
    for (auto it = facts_.begin(); it != facts_.end();) {
        if ((*it)->seat == seat) {
            it = facts_.erase(it);
        } else {
            ++it;
        }
    }
}

void CardFacts::convertMayHaveMemoryToExactMemory() {
    makeOpeningBeliefs();
    for (AIMemory* fact : facts_) {
        if (fact->kind == MemoryMayHold) fact->kind = MemoryHolds;
    }
}

void CardFacts::forgetHoldersOf(const CardProperties& card) {
    makeOpeningBeliefs();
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
    makeOpeningBeliefs();
    int n = 0;
    for (const AIMemory* fact : facts_) n += fact->kind == kind ? 1 : 0;
    return n;
}
