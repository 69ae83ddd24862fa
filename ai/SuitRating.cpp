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

// What the kinds' rules read about one suit of a seat. A rating tries the
// kinds in turn on the same suit, so the suit's facts are read in one pass
// (the same readings as CardChoice's and SeatReading's, which take a pass
// each) and the hand's counts when a rule first needs them.
class SuitView {
public:
    SuitView(const SeatSituation& seat, int suit)
        : seat_(seat), suit_(suit), choice_(seat), n_(choice_.getCardCountOfSuitType(suit)) {
        readFacts();
    }

    int n() const { return n_; }
    int folded() const { return folded_; }
    bool stillOut() const { return folded_ < kSuitSize - n_; }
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
    // Some seat cut the suit (CardChoice::getCutCardStrengthOfSuitType).
    bool cutEverywhere() const { return cutEverywhere_; }
    // Some seat lacks the suit (CardChoice::getSuitTypePreviouslyCutted).
    bool lacked() const { return lacked_; }
    // The neighbour cut the suit (SeatReading::getCutCardStrengthOfSuitTypeByPlayer).
    bool cutByRight() const { return cutByRight_; }
    bool cutByLeft() const { return cutByLeft_; }

private:
    void readFacts() {
        const int right = seat_.right.seatIndex;
        const int left = seat_.left.seatIndex;
        for (const AIMemory* fact : seat_.facts->facts()) {
            if (fact->suit != suit_) continue;
            switch (fact->kind) {
                case MemoryLeftGame: ++folded_; break;
                case MemoryLacksSuit: lacked_ = true; break;
                case MemoryCutStrength:
                    if (fact->strength != CutStrengthUltimate) break;
                    cutEverywhere_ = true;
                    if (fact->seat == right) cutByRight_ = true;
                    if (fact->seat == left) cutByLeft_ = true;
                    break;
                default: break;
            }
        }
        // Facts about this seat itself or an unlinked neighbour tell nothing.
        const auto other = [this](int seat) { return seat >= 0 && seat != seat_.seatIndex; };
        cutByRight_ = cutByRight_ && other(right);
        cutByLeft_ = cutByLeft_ && other(left);
    }

    const SeatSituation& seat_;
    int suit_;
    CardChoice choice_;
    int n_;
    int folded_ = 0;
    int rounds_ = -1;
    bool counted_ = false;
    std::array<int, 4> counts_{};
    int top_ = 0;
    bool cutEverywhere_ = false;
    bool lacked_ = false;
    bool cutByRight_ = false;
    bool cutByLeft_ = false;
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
        SuitView view(seat, card->suit);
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
    SuitView view(seat, suit);
    return holdsKind(view, kind);
}
