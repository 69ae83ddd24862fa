#include "table/CardFacts.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
// looked up by what isRedundant compares: for each card, and for each seat
// and suit, the last position of a new fact whose rule matches it there.
// Facts whose values fall outside those tables, or whose suit is not their
// card's, are judged by asking every later new fact in turn.
class PruningFacts {
public:
    explicit PruningFacts(const std::vector<AIMemory*>& fresh) : fresh_(fresh) {
        // Positions past the tables' range leave every question to the list.
        if (fresh.size() >= kMaxPosition) irregular_ = true;
        for (std::size_t i = 0; i < fresh.size(); ++i) note(*fresh[i], static_cast<Position>(i + 1));
    }

    bool empty() const { return !pruning_; }
    // Whether a new fact listed after position `after` (any, with kAny) makes
    // the fact obsolete.
    static constexpr std::size_t kAny = static_cast<std::size_t>(-1);
    // The same for any new fact, with the stored facts' usual kinds first:
    // the folded cards' facts, which nothing prunes, and the holdings.
    bool makeObsolete(const AIMemory& old) const {
        if (old.kind == MemoryLeftGame) return false;
        if (irregular_) return askEachLater(old, kAny);
        if (old.kind == MemoryHolds && old.card && old.card->suit == old.suit) {
            const int byCard = cardSlot(*old.card);
            if (byCard >= 0) return cardLast_[static_cast<std::size_t>(byCard)] != 0;
        }
        const int answer = lookUp(old, 0);
        return answer >= 0 ? answer != 0 : askEachLater(old, kAny);
    }
    bool makeObsolete(const AIMemory& old, std::size_t after) const {
        if (!irregular_) {
            const auto past = static_cast<Position>(after == kAny ? 0 : after + 1);
            const int answer = lookUp(old, past);
            if (answer >= 0) return answer != 0;
        }
        return askEachLater(old, after);
    }

private:
    using Position = std::uint16_t;
    static constexpr std::size_t kMaxPosition = 0xffff;
    static constexpr std::size_t kSuits = 8;
    static constexpr std::size_t kNumbers = 16;
    static constexpr std::size_t kSeats = 8;  // seat indices -1 to 6

    // Slots in the tables, or -1 for values outside them.
    static int cardSlot(const CardProperties& card) {
        const auto suit = static_cast<unsigned>(card.suit);
        const auto number = static_cast<unsigned>(card.number);
        return suit < kSuits && number < kNumbers ? static_cast<int>(suit * kNumbers + number) : -1;
    }
    static int seatSuitSlot(int seat, int suit) {
        const auto row = static_cast<unsigned>(seat + 1);
        const auto column = static_cast<unsigned>(suit);
        return row < kSeats && column < kSuits ? static_cast<int>(row * kSuits + column) : -1;
    }
    // A fact's own suit is its card's for every fact the tables stand for.
    static bool regular(const AIMemory& fact) { return !fact.card || fact.card->suit == fact.suit; }

    template <std::size_t N>
    void mark(std::array<Position, N>& last, int slot, Position position) {
        if (slot < 0) {
            irregular_ = true;
            return;
        }
        last[static_cast<std::size_t>(slot)] = position;
    }
    // Position counts from 1; the tables keep the last one.
    void note(const AIMemory& fact, Position position) {
        switch (fact.kind) {
            case MemoryHolds:
                pruning_ = true;
                if (!fact.card) return;  // prunes nothing
                if (!regular(fact)) irregular_ = true;
                mark(cardLast_, cardSlot(*fact.card), position);
                mark(holdsLast_, seatSuitSlot(fact.seat, fact.card->suit), position);
                return;
            case MemoryLeftGame:
                pruning_ = true;
                if (!fact.card) return;
                if (!regular(fact)) irregular_ = true;
                mark(cardLast_, cardSlot(*fact.card), position);
                return;
            case MemoryLacksSuit:
            case MemoryCutStrength:
                pruning_ = true;
                // With a card, the first test also compares numbers.
                if (fact.card) irregular_ = true;
                mark(fact.kind == MemoryLacksSuit ? lacksLast_ : strengthLast_, seatSuitSlot(fact.seat, fact.suit),
                     position);
                return;
            case MemoryMayHold:
                return;
        }
        pruning_ = true;  // an unknown kind prunes nothing, but is part of the merge
    }
    // 1 obsolete, 0 not, -1 when the tables cannot tell.
    int lookUp(const AIMemory& old, Position past) const {
        switch (old.kind) {
            case MemoryHolds:
            case MemoryMayHold: {
                int byCard = 0;
                if (old.card) {
                    if (old.card->suit != old.suit) return -1;
                    byCard = cardSlot(*old.card);
                    if (byCard < 0) return -1;
                    if (cardLast_[static_cast<std::size_t>(byCard)] > past) return 1;
                }
                if (old.kind == MemoryHolds) return 0;
                const int bySeat = seatSuitSlot(old.seat, old.suit);
                if (bySeat < 0) return -1;
                return lacksLast_[static_cast<std::size_t>(bySeat)] > past ? 1 : 0;
            }
            case MemoryLacksSuit:
            case MemoryCutStrength: {
                if (!regular(old)) return -1;
                const int bySeat = seatSuitSlot(old.seat, old.suit);
                if (bySeat < 0) return -1;
                const auto slot = static_cast<std::size_t>(bySeat);
                const bool byHolding = (old.kind == MemoryLacksSuit || old.strength == CutStrengthUltimate) &&
                                       holdsLast_[slot] > past;
                const auto& own = old.kind == MemoryLacksSuit ? lacksLast_ : strengthLast_;
                return byHolding || own[slot] > past ? 1 : 0;
            }
            default:
                return 0;  // never obsolete
        }
    }

    bool askEachLater(const AIMemory& old, std::size_t after) const {
        for (std::size_t i = after == kAny ? 0 : after + 1; i < fresh_.size(); ++i) {
            const AIMemory& fact = *fresh_[i];
            if (fact.mayMakeObsolete(old) && fact.isRedundant(old)) return true;
        }
        return false;
    }

    const std::vector<AIMemory*>& fresh_;
    bool pruning_ = false;
    bool irregular_ = false;
    std::array<Position, kSuits * kNumbers> cardLast_{};  // "holds" and "left the game" facts
    std::array<Position, kSeats * kSuits> holdsLast_{};    // by seat and card suit
    std::array<Position, kSeats * kSuits> lacksLast_{};
    std::array<Position, kSeats * kSuits> strengthLast_{};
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
        if (pruning.makeObsolete(**it)) {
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
            return pruning.makeObsolete(*probe);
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
