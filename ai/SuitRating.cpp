#include "ai/SuitRating.h"

namespace {
constexpr int kSuitSize = 13;
}

int SuitRating::valueBand(int number) {
    if (number >= 2 && number <= 3) return 0;
    if (number >= 4 && number <= 5) return 1;
    if (number >= 6 && number <= 9) return 2;
    if (number >= 10 && number <= 14) return 3;
    return -1;
}

std::array<int, 4> SuitRating::getCardCountBasedOnValue(const CardList& cards) {
    std::array<int, 4> counts{};
    for (const CardProperties* card : cards) {
        const int band = valueBand(card->number);
        if (band >= 0) ++counts[static_cast<std::size_t>(band)];
    }
    return counts;
}

int SuitRating::getSuitTypeKind(int suit) const {
    return isRealSuit(suit) ? kinds_[static_cast<std::size_t>(suit - 1)] : SuitKindNone;
}

void SuitRating::setSuitTypeKind(int suit, int kind) {
    if (isRealSuit(suit)) kinds_[static_cast<std::size_t>(suit - 1)] = kind;
}

namespace {

// What a seat's facts say of a suit, for the kinds' rules: the same readings
// as CardChoice's and SeatReading's, which take a pass over the facts each.
struct SuitFacts {
    int folded = 0;              // CardChoice::getFoldedCardCountOfSuitType
    bool lacked = false;         // some seat lacks it (CardChoice::getSuitTypePreviouslyCutted)
    bool cutEverywhere = false;  // some seat cut it (CardChoice::getCutCardStrengthOfSuitType)
    bool cutByRight = false;     // the neighbour cut it (SeatReading::getCutCardStrengthOfSuitTypeByPlayer)
    bool cutByLeft = false;
};

// The four suits' readings (by suit, 1 to 4) in one pass; slot 0 reads the
// suit value `other` when that is no real suit.
std::array<SuitFacts, 5> readSuitFacts(const SeatSituation& seat, int other) {
    std::array<SuitFacts, 5> out{};
    const int right = seat.right.seatIndex;
    const int left = seat.left.seatIndex;
    // Kind 4 tells nothing here: the beliefs not made yet stay so.
    for (const AIMemory* fact : seat.facts->factsBesidesUnmadeBeliefs()) {
        // Most facts are holdings, which tell nothing here either.
        const MemoryType kind = fact->kind;
        if (kind != MemoryLeftGame && kind != MemoryLacksSuit && kind != MemoryCutStrength) continue;
        const int suit = fact->suit;
        if (!isRealSuit(suit) && (suit != other || isRealSuit(other))) continue;
        SuitFacts& read = out[isRealSuit(suit) ? static_cast<std::size_t>(suit) : 0];
        switch (kind) {
            case MemoryLeftGame: ++read.folded; break;
            case MemoryLacksSuit: read.lacked = true; break;
            case MemoryCutStrength:
                if (fact->strength != CutStrengthUltimate) break;
                read.cutEverywhere = true;
                if (fact->seat == right) read.cutByRight = true;
                if (fact->seat == left) read.cutByLeft = true;
                break;
            default: break;
        }
    }
    // Facts about this seat itself or an unlinked neighbour tell nothing.
    const auto other_seat = [&seat](int index) { return index >= 0 && index != seat.seatIndex; };
    for (SuitFacts& read : out) {
        read.cutByRight = read.cutByRight && other_seat(right);
        read.cutByLeft = read.cutByLeft && other_seat(left);
    }
    return out;
}

const SuitFacts& factsOf(const std::array<SuitFacts, 5>& read, int suit) {
    return read[isRealSuit(suit) ? static_cast<std::size_t>(suit) : 0];
}

// The hand's cards counted by suit and number in one pass, for the ratings
// of all its suits; not usable when some card's suit or number lies outside
// the table (each suit is then read from the hand itself).
class HandCounts {
public:
    static constexpr std::size_t kSuits = 8;
    static constexpr std::size_t kNumbers = 16;
    using Row = std::array<int, kNumbers>;

    explicit HandCounts(const CardList& hand) {
        for (const CardProperties* card : hand) {
            const auto suit = static_cast<unsigned>(card->suit);
            const auto number = static_cast<unsigned>(card->number);
            if (suit >= kSuits || number >= kNumbers) {
                usable_ = false;
                return;
            }
            ++held_[suit][number];
            ++total_[suit];
        }
    }
    // Null when the suit's cards must be read from the hand.
    const Row* row(int suit) const {
        return usable_ && static_cast<unsigned>(suit) < kSuits ? &held_[static_cast<std::size_t>(suit)] : nullptr;
    }
    int total(int suit) const { return total_[static_cast<std::size_t>(suit)]; }

private:
    bool usable_ = true;
    std::array<Row, kSuits> held_{};
    std::array<int, kSuits> total_{};
};

// What the kinds' rules read about one suit of a seat. A rating tries the
// kinds in turn on the same suit, so each reading is taken once: the facts'
// before the rating, the hand's counts when a rule first needs them.
class SuitView {
public:
    SuitView(const SeatSituation& seat, int suit, const SuitFacts& facts, const HandCounts* counted = nullptr)
        : seat_(seat),
          suit_(suit),
          choice_(seat),
          facts_(facts),
          row_(counted ? counted->row(suit) : nullptr),
          n_(row_ ? counted->total(suit) : choice_.getCardCountOfSuitType(suit)) {}

    int n() const { return n_; }
    int folded() const { return facts_.folded; }
    bool stillOut() const { return facts_.folded < kSuitSize - n_; }
    bool leading() const { return seat_.roundType != RoundTypeFollow; }
    int rounds() {
        if (rounds_ < 0) rounds_ = choice_.getRoundCountOfSuitType(suit_);
        return rounds_;
    }
    const std::array<int, 4>& counts() {
        if (!counted_) {
            if (row_) {
                countFromRow(*row_);
            } else {
                countFromHand();
            }
            counted_ = true;
        }
        return counts_;
    }
    int lowCards() { return counts()[0] + counts()[1]; }
    int top() {
        counts();
        return top_;
    }
    bool cutEverywhere() const { return facts_.cutEverywhere; }
    bool lacked() const { return facts_.lacked; }
    bool cutByRight() const { return facts_.cutByRight; }
    bool cutByLeft() const { return facts_.cutByLeft; }

private:
    void countFromHand() {
        // The suit's cards read in the hand itself, not copied out.
        const auto ofSuit = [this](const CardProperties& card) { return card.suit == suit_; };
        for (const CardProperties* card : seat_.handCards()) {
            const int band = ofSuit(*card) ? SuitRating::valueBand(card->number) : -1;
            if (band >= 0) ++counts_[static_cast<std::size_t>(band)];
        }
        const CardProperties* runTop = CardChoice::lowestRunTop(seat_.handCards(), ofSuit);
        top_ = runTop ? runTop->number : 0;
    }
    // The same readings from the counts by number: the run climbs from the
    // lowest number while that number is held once and the next is held.
    void countFromRow(const HandCounts::Row& row) {
        int lowest = -1;
        for (std::size_t number = 0; number < row.size(); ++number) {
            if (row[number] == 0) continue;
            if (lowest < 0) lowest = static_cast<int>(number);
            const int band = SuitRating::valueBand(static_cast<int>(number));
            if (band >= 0) counts_[static_cast<std::size_t>(band)] += row[number];
        }
        if (lowest < 0) return;
        auto at = static_cast<std::size_t>(lowest);
        while (row[at] == 1 && at + 1 < row.size() && row[at + 1] > 0) ++at;
        top_ = static_cast<int>(at);
    }

    const SeatSituation& seat_;
    int suit_;
    CardChoice choice_;
    const SuitFacts& facts_;
    const HandCounts::Row* row_;
    int n_;
    int rounds_ = -1;
    bool counted_ = false;
    std::array<int, 4> counts_{};
    int top_ = 0;
};

bool holdsKind(SuitView& v, int kind) {
    switch (kind) {
        case SuitKindBad: return v.n() + v.folded() < kSuitSize;
        case SuitKindDead: return v.n() + v.folded() == kSuitSize;
        case SuitKindSupreme:
            return (v.n() == 1 || v.n() == 2) && v.n() + v.rounds() <= 2 && !v.cutEverywhere() && !v.lacked();
        case SuitKindSuper:
            if (v.cutEverywhere() && v.leading()) return false;
            if (v.n() >= 5) return v.top() == 2 && v.lowCards() >= 3 && v.stillOut();
            if (v.n() == 4) return v.top() == 2 && v.lowCards() >= 2 && v.stillOut();
            if (v.n() >= 1) return v.counts()[0] >= 1 && v.stillOut();
            return false;
        case SuitKindGood:
            if (v.cutByRight() && v.stillOut()) return true;
            if (v.cutByLeft() && v.leading()) return false;
            if (v.n() >= 4) return v.lowCards() >= 2 && v.stillOut();
            if (v.n() >= 1) return v.top() == 4 && v.stillOut();
            return false;
        case SuitKindModerate:
            if (v.cutByLeft() && v.leading()) return false;
            if (v.n() >= 4) return v.lowCards() >= 1 && v.stillOut();
            if (v.n() >= 1) return v.top() == 5 && v.stillOut();
            return false;
        default:
            return false;
    }
}

}  // namespace

void SuitRating::updateSuitKind(const SeatSituation& seat) {
    reset();
    std::array<SuitFacts, 5> facts{};  // read when a suit is first rated
    bool readAll = false;
    const HandCounts counted(seat.handCards());
    for (CardProperties* card : seat.handCards()) {
        const int known = getSuitTypeKind(card->suit);
        if (known != SuitKindNone) {
            card->suitKind = known;
            continue;
        }
        // No kind holds only when the facts count more folded cards than the
        // suit has: the card then keeps the rating it had, the suit stays
        // unrated and its next card tries again.
        if (!readAll) {
            facts = readSuitFacts(seat, CardSuitNone);
            readAll = true;
        }
        // A card of no real suit (never dealt) has its suit's facts read apart.
        const std::array<SuitFacts, 5> odd =
            isRealSuit(card->suit) ? std::array<SuitFacts, 5>{} : readSuitFacts(seat, card->suit);
        SuitView view(seat, card->suit, factsOf(isRealSuit(card->suit) ? facts : odd, card->suit), &counted);
        for (int kind = SuitKindSupreme; kind <= SuitKindDead; ++kind) {
            if (holdsKind(view, kind)) {
                card->suitKind = kind;
                setSuitTypeKind(card->suit, kind);
                break;
            }
        }
    }
}

bool SuitRating::isSuitTypeOfSuitKind(const SeatSituation& seat, int suit, int kind) const {
    if (kind < SuitKindSupreme || kind > SuitKindDead) return false;
    const std::array<SuitFacts, 5> facts = readSuitFacts(seat, suit);
    SuitView view(seat, suit, factsOf(facts, suit));
    return holdsKind(view, kind);
}
