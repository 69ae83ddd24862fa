/*
 * Checks how a card is built from a wire code of the form number-suit, or from suit and number,
 * and how its id, sort order and picture name follow from them. Numbers run from 2 to 14 with the
 * ace on top, suits from 1 to 4, and the id is (suit - 1) * 13 + number - 1. That gives 1 to 52
 * without gaps, so sorting by id groups the suits and orders the cards inside them. Input outside
 * these ranges yields a refused code, a null card or an empty text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CardProperties.h"
#include "platform/engine/AutoreleasePool.h"

namespace {

// For a refused code, suit, number and cardId are expected to be 0.
struct WireCase {
    const char* code;
    bool accepted;
    int suit;
    int number;
    int cardId;
};

class CardPropertiesTest : public ::testing::Test {
protected:
    // The tests do not release the cards they create, so the pool is emptied here and no card
    // pointer may be kept from one test to the next.
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

TEST_F(CardPropertiesTest, WireCodesGiveSuitNumberAndId) {
    const std::vector<WireCase> cases = {
        {"14-1", true, 1, 14, 13}, {"2-1", true, 1, 2, 1},    {"14-4", true, 4, 14, 52},
        {"10-3", true, 3, 10, 35}, {"2-4", true, 4, 2, 40},   {"13-2", true, 2, 13, 25},
        // Codes from the server that name no card are refused, never half read.
        {"99-7", false, 0, 0, 0},  {"15-9", false, 0, 0, 0},  {"1-1", false, 0, 0, 0},
        {"14-0", false, 0, 0, 0},  {"14-5", false, 0, 0, 0},  {"14", false, 0, 0, 0},
        {"", false, 0, 0, 0},      {"-1", false, 0, 0, 0},    {"x-y", false, 0, 0, 0},
        {"99999999999-1", false, 0, 0, 0},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.code);
        CardProperties* card = CardProperties::create();
        // Set before parsing, to show that neither an accepted nor a refused code touches the
        // owner.
        card->ownerId = 7;
        EXPECT_EQ(card->initCardProperties(c.code), c.accepted);
        EXPECT_EQ(card->suit, c.suit);
        EXPECT_EQ(card->number, c.number);
        EXPECT_EQ(card->cardId, c.cardId);
        EXPECT_EQ(card->ownerId, 7) << "the owner is the caller's business";
        EXPECT_EQ(CardProperties::createWithWireCode(c.code) != nullptr, c.accepted);
        // The way back to text is checked for accepted codes alone, since a refused card has no
        // number or suit to write.
        if (c.accepted) {
            EXPECT_EQ(card->getWireCode(), c.code);
        }
    }
}

TEST_F(CardPropertiesTest, IdsAreDenseAndRiseWithTheNumberInsideASuit) {
    std::vector<int> seen;
    for (int suit = 1; suit <= 4; ++suit) {
        for (int number = 2; number <= 14; ++number) {
            CardProperties* card = CardProperties::create(suit, number);
            ASSERT_NE(card, nullptr);
            // For example, the 10 of suit 3 gets 2 * 13 + 10 - 1 = 35, the same id as wire code
            // 10-3 above.
            EXPECT_EQ(card->cardId, (suit - 1) * 13 + number - 1);
            EXPECT_EQ(card->ownerId, -1);
            seen.push_back(card->cardId);
        }
    }
    std::vector<int> expected(52);
    for (int i = 0; i < 52; ++i) expected[i] = i + 1;
    // Comparing in order of creation catches gaps, duplicates and a wrong order in one step.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(CardProperties::create(0, 5), nullptr);
    EXPECT_EQ(CardProperties::create(1, 15), nullptr);
}

TEST_F(CardPropertiesTest, SortingByIdPutsSpadesFirstTwoToAce) {
    CardList hand;
    for (const char* code : {"3-4", "14-1", "2-2", "2-1", "11-3", "10-1"})
        hand.pushBack(CardProperties::createWithWireCode(code));
    // The sort works on a copy of the pointers, so the hand itself keeps its order.
    std::vector<CardProperties*> sorted(hand.begin(), hand.end());
    std::sort(sorted.begin(), sorted.end(), CardProperties::sortByCardID);
    std::vector<std::string> codes;
    for (CardProperties* card : sorted) codes.push_back(card->getWireCode());
    EXPECT_EQ(codes, (std::vector<std::string>{"2-1", "10-1", "14-1", "2-2", "11-3", "3-4"}));
    // The terms follow the hand: 3-4 is 3 * 13 + 2 = 41, and 11-3 is 2 * 13 + 10 = 36.
    EXPECT_EQ(sumOfCardIds(hand), 41 + 13 + 14 + 1 + 36 + 9);
}

TEST_F(CardPropertiesTest, SuitLettersAndFrameNames) {
    EXPECT_EQ(CardProperties::getCardSpriteFrameName(3, 11), "Club_11.png");
    EXPECT_EQ(CardProperties::getCardSpriteFrameName(1, 14), "Spade_14.png");
    EXPECT_EQ(CardProperties::getCardSpriteFrameName(4, 2), "Diamond_2.png");
    EXPECT_EQ(CardProperties::getCardSpriteFrameName(2, 9), "Heart_9.png");
    // Without a valid suit the prefix and its underscore are both left out.
    EXPECT_EQ(CardProperties::getCardSpriteFrameName(0, 7), "7.png");
    EXPECT_EQ(CardProperties::getCardSuitShortString(3), "C");
    EXPECT_EQ(CardProperties::getCardSuitShortString(1), "S");
    EXPECT_EQ(CardProperties::getCardSuitShortString(2), "H");
    EXPECT_EQ(CardProperties::getCardSuitShortString(4), "D");
    EXPECT_EQ(CardProperties::getCardSuitShortString(0), "");
    EXPECT_EQ(CardProperties::getCardSuitShortString(9), "");
}

}  // namespace
