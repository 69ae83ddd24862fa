/*
 * Draws a random order of the pack, turns each drawn value into a card and deals the cards round
 * the seat lists until the pack is used up. Cards left over from an uneven split go to the first
 * lists. The lists then stay filled until another accepted deal or clearSeatCards() empties them.
 */
#include "table/VNCardDistributor.h"

#include <new>

#include "platform/engine/Log.h"
#include "platform/engine/RandomHelper.h"

VNCardDistributor* VNCardDistributor::getInstance() {
    static VNCardDistributor* instance = new (std::nothrow) VNCardDistributor();
    return instance;
}

// Repeats are drawn again, so the loop ends once each value has come up; uniform must be able to
// return all of them. Index 0 of drawn is unused, which lets a value be its own index.
std::vector<int> VNCardDistributor::drawPack(const std::function<int(int, int)>& uniform) {
    std::vector<int> order;
    order.reserve(CardProperties::kPackSize);
    std::array<bool, CardProperties::kPackSize + 1> drawn{};
    while (static_cast<int>(order.size()) < CardProperties::kPackSize) {
        const int value = uniform(1, CardProperties::kPackSize);
        if (value < 1 || value > CardProperties::kPackSize || drawn[value]) continue;
        drawn[value] = true;
        order.push_back(value);
    }
    return order;
}

// Value 13 gives suit 25 / 13 = 1 and the ace, 14 gives suit 26 / 13 = 2 and number 2, and 52
// gives suit 64 / 13 = 4 and the ace.
void VNCardDistributor::cardForDrawnValue(int value, int& suit, int& number) {
    suit = (value + 12) / 13;
    number = value % 13 == 0 ? CardProperties::kAce : value % 13 + 1;
}

bool VNCardDistributor::distributeTheCards(int playerCount) {
    if (playerCount < kMinSeats || playerCount > kMaxSeats) {
        engine::log("VNCardDistributor: refused a deal for %d seats", playerCount);
        return false;
    }
    playerCount_ = playerCount;
    clearSeatCards();
    const std::vector<int> order =
        drawPack([](int min, int max) { return engine::RandomHelper::randomInt(min, max); });
    // With five seats 52 = 5 * 10 + 2, so lists 1 and 2 get eleven cards and the other three get
    // ten.
    for (std::size_t k = 0; k < order.size(); ++k) {
        int suit = 0;
        int number = 0;
        cardForDrawnValue(order[k], suit, number);
        CardProperties* card = CardProperties::create(suit, number);
        // Round the table: the k-th card goes to list (k mod n) + 1.
        seatCards_[k % static_cast<std::size_t>(playerCount) + 1].pushBack(card);
    }
    return true;
}

int VNCardDistributor::doCustomDistributeTheCards() {
    return distributeTheCards(4) ? CardProperties::kPackSize : 0;
}

// playerCount_ keeps the last deal's value; only the lists are emptied.
void VNCardDistributor::clearSeatCards() {
    for (CardList& list : seatCards_) list.clear();
}

// The reference points into the distributor, so its contents change with the next deal.
const CardList& VNCardDistributor::getSeatCards(int list) const {
    if (list < 1 || list > kMaxSeats) return empty_;
    return seatCards_[static_cast<std::size_t>(list)];
}
