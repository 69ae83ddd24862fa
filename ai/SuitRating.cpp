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
        const int suit = fact->suit;
        if (!isRealSuit(suit) && (suit != other || isRealSuit(other))) continue;
        SuitFacts& read = out[isRealSuit(suit) ? static_cast<std::size_t>(suit) : 0];
        switch (fact->kind) {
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

// What the kinds' rules read about one suit of a seat. A rating tries the
// kinds in turn on the same suit, so each reading is taken once: the facts'
// before the rating, the hand's counts when a rule first needs them.
class SuitView {
public:
    SuitView(const SeatSituation& seat, int suit, const SuitFacts& facts)
        : seat_(seat), suit_(suit), choice_(seat), facts_(facts), n_(choice_.getCardCountOfSuitType(suit)) {}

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
            // The suit's cards read in the hand itself, not copied out.
            const auto ofSuit = [this](const CardProperties& card) { return card.suit == suit_; };
            for (const CardProperties* card : seat_.handCards()) {
                const int band = ofSuit(*card) ? SuitRating::valueBand(card->number) : -1;
                if (band >= 0) ++counts_[static_cast<std::size_t>(band)];
            }
            const CardProperties* runTop = CardChoice::lowestRunTop(seat_.handCards(), ofSuit);
            top_ = runTop ? runTop->number : 0;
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
    const SeatSituation& seat_;
    int suit_;
    CardChoice choice_;
    const SuitFacts& facts_;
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
    for (CardProperties* card : seat.handCards()) {
        const int known = getSuitTypeKind(card->suit);
        if (known != SuitKindNone) {
            card->suitKind = known;
            continue;
        }
        // No kind holds only when the facts count more folded cards than the
        // suit has; the card is then marked unrated rather than keeping the
        // rating it had in some earlier hand.
        card->suitKind = SuitKindNone;
        if (!readAll) {
            facts = readSuitFacts(seat, CardSuitNone);
            readAll = true;
        }
        // A card of no real suit (never dealt) has its suit's facts read apart.
        const std::array<SuitFacts, 5> odd =
            isRealSuit(card->suit) ? std::array<SuitFacts, 5>{} : readSuitFacts(seat, card->suit);
        SuitView view(seat, card->suit, factsOf(isRealSuit(card->suit) ? facts : odd, card->suit));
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
