/*
 * Checks the dealer from the drawn values up to the finished hands: a value from 1 to 52 stands
 * for one card, drawPack collects 52 different values, and the deal hands them out in turn to
 * lists numbered from 1. The draws come from the shared random engine, so the tests seed it first
 * to make a deal repeatable. The dealer is a single shared instance and keeps its last deal
 * between tests.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/RandomHelper.h"
#include "table/VNCardDistributor.h"

namespace {

class VNCardDistributorTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
    VNCardDistributor& dealer = *VNCardDistributor::getInstance();
};

// Compares deals by value, since each deal makes new card records and their pointers would differ
// even for equal hands.
std::vector<int> idsOf(const CardList& cards) {
    std::vector<int> ids;
    for (const CardProperties* card : cards) ids.push_back(card->cardId);
    return ids;
}

TEST_F(VNCardDistributorTest, EveryDealIsTheWholePackRoundTheTable) {
    struct Case {
        int seats;
        std::vector<std::size_t> sizes;
    };
    // Cards left over after an even split go to the first lists: 52 = 3 * 17 + 1 gives one list
    // 18, and 52 = 10 * 5 + 2 gives two lists 6.
    const std::vector<Case> cases = {
        {4, {13, 13, 13, 13}}, {3, {18, 17, 17}}, {2, {26, 26}}, {10, {6, 6, 5, 5, 5, 5, 5, 5, 5, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seats);
        engine::RandomHelper::seed(1234u + static_cast<unsigned>(c.seats));
        ASSERT_TRUE(dealer.distributeTheCards(c.seats));
        EXPECT_EQ(dealer.getPlayerCount(), c.seats);
        std::set<int> ids;
        for (int list = 1; list <= c.seats; ++list) {
            const CardList& hand = dealer.getSeatCards(list);
            EXPECT_EQ(hand.size(), c.sizes[list - 1]);
            for (const CardProperties* card : hand) {
                EXPECT_EQ(card->cardId, CardProperties::cardIdFor(card->suit, card->number));
                EXPECT_EQ(card->ownerId, -1);
                ids.insert(card->cardId);
            }
        }
        // The sizes add up to 52, so 52 different ids with lowest 1 and highest 52 mean that no
        // card is missing or dealt twice.
        EXPECT_EQ(ids.size(), 52u);
        EXPECT_EQ(*ids.begin(), 1);
        EXPECT_EQ(*ids.rbegin(), 52);
        // Seat lists run from 1 to the seat count; an index just outside that range gives an empty
        // list.
        EXPECT_TRUE(dealer.getSeatCards(0).empty());
        EXPECT_TRUE(dealer.getSeatCards(c.seats + 1).empty());
    }
}

TEST_F(VNCardDistributorTest, CardKOfTheDrawGoesToListKModNPlusOne) {
    engine::RandomHelper::seed(77u);
    const std::vector<int> order =
        VNCardDistributor::drawPack([](int a, int b) { return engine::RandomHelper::randomInt(a, b); });
    // Seeding again rewinds the engine, which drawPack has moved on, so the deal sees the same
    // draws. Card 6, for example, goes to list 6 % 4 + 1 = 3 at position 6 / 4 = 1.
    engine::RandomHelper::seed(77u);
    ASSERT_TRUE(dealer.distributeTheCards(4));
    for (std::size_t k = 0; k < order.size(); ++k) {
        const CardList& hand = dealer.getSeatCards(static_cast<int>(k % 4) + 1);
        EXPECT_EQ(hand.at(k / 4)->cardId, order[k]) << "card " << k;
    }
}

TEST_F(VNCardDistributorTest, TheSameSeedDealsTheSameHands) {
    engine::RandomHelper::seed(2024u);
    dealer.doCustomDistributeTheCards();
    std::vector<std::vector<int>> first;
    for (int list = 1; list <= 4; ++list) first.push_back(idsOf(dealer.getSeatCards(list)));
    // This copy keeps the first deal's records alive. Were they freed, a new record could reuse an
    // old address and the pointer check below would mean nothing.
    CardList keep = dealer.getSeatCards(1);

    engine::RandomHelper::seed(2025u);
    EXPECT_EQ(dealer.doCustomDistributeTheCards(), 52);
    // No card record of the first deal is left in any list.
    for (int list = 1; list <= 10; ++list)
        for (CardProperties* card : dealer.getSeatCards(list)) EXPECT_FALSE(keep.contains(card));

    // A different deal lies between the two with this seed, so equal hands show that nothing
    // carries over from one deal to the next.
    engine::RandomHelper::seed(2024u);
    dealer.doCustomDistributeTheCards();
    for (int list = 1; list <= 4; ++list) EXPECT_EQ(idsOf(dealer.getSeatCards(list)), first[list - 1]);
}

TEST_F(VNCardDistributorTest, DrawnValuesMapToCardsAndRepeatsAreDrawnAgain) {
    int suit = 0, number = 0;
    VNCardDistributor::cardForDrawnValue(1, suit, number);
    // Suit and number are packed into one figure: value v has suit (v - 1) / 13 + 1 and number (v
    // - 1) % 13 + 2. For 14 that is suit 2, number 2, hence 202; the ace counts as 14.
    EXPECT_EQ(suit * 100 + number, 102);
    VNCardDistributor::cardForDrawnValue(13, suit, number);
    EXPECT_EQ(suit * 100 + number, 114);
    VNCardDistributor::cardForDrawnValue(14, suit, number);
    EXPECT_EQ(suit * 100 + number, 202);
    VNCardDistributor::cardForDrawnValue(52, suit, number);
    EXPECT_EQ(suit * 100 + number, 414);

    // A scripted source that repeats itself: each value is taken once.
    std::vector<int> script = {5, 5, 5, 9};
    for (int v = 1; v <= 52; ++v) script.push_back(v);
    std::size_t next = 0;
    // The order runs 5, 9, 1, 2, 3, 4, 6 and so on. The last new value, 52, is also the script's
    // last entry, so drawPack must stop there: script[next++] has no bounds check.
    const std::vector<int> order = VNCardDistributor::drawPack([&](int, int) { return script[next++]; });
    ASSERT_EQ(order.size(), 52u);
    EXPECT_EQ(order[0], 5);
    EXPECT_EQ(order[1], 9);
    EXPECT_EQ(order[2], 1);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 52u);
}

TEST_F(VNCardDistributorTest, ImpossibleSeatCountsAreRefusedAndKeepTheLastDeal) {
    engine::RandomHelper::seed(5u);
    ASSERT_TRUE(dealer.distributeTheCards(4));
    const std::vector<int> before = idsOf(dealer.getSeatCards(1));
    // 1 and 11 lie just outside the accepted range of 2 to 10. A refusal has to come before the
    // lists or the count are touched, or the last deal would be lost.
    for (int n : {-1, 0, 1, 11}) {
        EXPECT_FALSE(dealer.distributeTheCards(n)) << n;
        EXPECT_EQ(dealer.getPlayerCount(), 4);
        EXPECT_EQ(idsOf(dealer.getSeatCards(1)), before);
    }
    dealer.clearSeatCards();
    for (int list = 1; list <= 10; ++list) EXPECT_TRUE(dealer.getSeatCards(list).empty());
}

}  // namespace
