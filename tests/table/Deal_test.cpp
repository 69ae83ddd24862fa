/*
 * Checks how long a deal takes, when its sounds play and what the seats hold and know around its
 * end. The first test works on the timing formulas alone; the others build a TableGame and read
 * its manager, moving the clock where the deal has to run. Seeded games deal four full hands,
 * scripted ones uneven or empty hands. A deal with cards ends on the clock, an empty one while the
 * game is being built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "table/VNPlayer.h"
#include "tests/table/TableGame.h"

namespace {

// A step g is 10 seconds divided by 13, 18 or 27 for four, three or two seats. With four seats,
// each seat's card leaves a quarter of the current card step after the seat before: the first card
// step is 2.5 g, so seat 1 starts at 2.5 x 0.769 / 4 = 0.48 s.
TEST(DealTimingTest, StepsAndStartsFollowTheSeatCount) {
    const double g4 = VNGameManager::dealStepLength(4);
    EXPECT_DOUBLE_EQ(g4, 10.0 / 13);
    EXPECT_DOUBLE_EQ(VNGameManager::dealStepLength(3), 10.0 / 18);
    EXPECT_DOUBLE_EQ(VNGameManager::dealStepLength(2), 10.0 / 27);
    EXPECT_DOUBLE_EQ(VNGameManager::dealCardDelay(0, 0, 4), 0.0);
    EXPECT_NEAR(VNGameManager::dealCardDelay(1, 0, 4), 0.48, 0.01);
    // The last card of a 13-card hand lands 10.3 steps in (about 7.9 s).
    const double lastLanding = VNGameManager::dealCardDelay(3, 12, 4) + VNGameManager::dealCardStep(12, g4) / 4;
    // Thirteen card steps add up to 3.7 g + 11 x 0.6 g = 10.3 g. Seat 3 starts its last card three
    // quarters into the last of them, and the added quarter completes it.
    EXPECT_NEAR(lastLanding, 10.3 * g4, 1e-9);
    // Two seats: 3.7 g + 24 x 0.6 g for a 26-card hand.
    const double g2 = VNGameManager::dealStepLength(2);
    double hand = 0;
    for (int k = 0; k < 26; ++k) hand += VNGameManager::dealCardStep(k, g2);
    EXPECT_NEAR(hand, 3.7 * g2 + 24 * 0.6 * g2, 1e-9);
    EXPECT_NEAR(hand, 6.7, 0.05);
}

TEST(DealTest, TheFirstTurnComesWhenTheLastCardHasLanded) {
    TableGame::Options options;
    options.seed = 3;
    TableGame game(options);
    VNGameManager& m = game.manager();
    EXPECT_EQ(m.gameState, GameStateDealing);
    EXPECT_TRUE(m.dealing);
    game.advance(7.8);
    EXPECT_TRUE(m.dealing);
    // Seat 3's 12th card lands 9.7 steps in, at about 7.46 s, and its 13th at about 7.92 s, so 7.8
    // s falls between the two.
    EXPECT_EQ(m.getSeat(3)->getShownCardCount(), 12);
    game.advance(0.2);
    EXPECT_FALSE(m.dealing);
    EXPECT_EQ(m.gameState, GameStatePlaying);
    for (VNPlayer* seat : m.seats) EXPECT_EQ(seat->getShownCardCount(), 13);
    EXPECT_TRUE(m.getSeat(m.currentSeat)->isTurnActive());
    EXPECT_EQ(m.roundLeader, m.currentSeat);
}

// The dealing sound goes with each card as it leaves: seat 0's first card
// at once, seat 1's a quarter of 2.5 steps later, each card of a hand one
// step after the last; never as a card lands.
TEST(DealTest, EachCardsDealingSoundPlaysAsItsFlightStarts) {
    TableGame::Options options;
    options.seed = 3;
    TableGame game(options);
    VNGameManager& m = game.manager();
    std::vector<double> heard;
    m.hooks.playSoundEffect = [&heard](int effect) {
        if (effect == SfxDealing) heard.push_back(engine::Director::getInstance()->getVirtualTime());
    };
    const double start = engine::Director::getInstance()->getVirtualTime();
    ASSERT_TRUE(game.runUntil([&] { return !m.dealing; }, 30));
    ASSERT_EQ(heard.size(), 52u);
    std::vector<double> expected;
    for (int k = 0; k < 13; ++k)
        for (int seat = 0; seat < 4; ++seat) expected.push_back(VNGameManager::dealCardDelay(seat, k, 4));
    std::sort(expected.begin(), expected.end());
    const double frame = 1.0 / 60.0;
    for (std::size_t i = 0; i < heard.size(); ++i)
        EXPECT_NEAR(heard[i] - start, expected[i], frame + 1e-6) << "card " << i;
    // The first four sounds belong to the four seats' first cards, so index 4 is seat 0's second
    // card.
    EXPECT_NEAR(heard[4] - start, 2.5 * VNGameManager::dealStepLength(4), frame + 1e-6)
        << "seat 0's second card leaves 2.5 steps in";
}

TEST(DealTest, UnevenHandsEndAfterTheLastLandingAndCountEveryCard) {
    // Three online-sized hands where the last seat holds fewer cards: its
    // last card lands before the other seats' 18th.
    std::vector<std::vector<std::string>> hands(3);
    // The 52 cards go round the three hands in turn. The last has index 51, and 51 % 3 is 0, so
    // hand 0 gets 18 cards and the others 17.
    int next = 0;
    for (int suit = 1; suit <= 4; ++suit)
        for (int n = 2; n <= 14; ++n) hands[static_cast<std::size_t>(next++ % 3)].push_back(std::to_string(n) + "-" + std::to_string(suit));
    TableGame::Options options;
    options.hands = hands;
    TableGame game(options);
    VNGameManager& m = game.manager();
    std::vector<int> counts;
    bool sawEnd = false;
    m.dealCompleted = [&] {
        sawEnd = true;
        for (VNPlayer* seat : m.seats) counts.push_back(seat->getShownCardCount());
    };
    ASSERT_TRUE(game.runUntil([&] { return !m.dealing; }, 30));
    EXPECT_TRUE(sawEnd);
    EXPECT_EQ(counts, (std::vector<int>{18, 17, 17}));
}

TEST(DealTest, ADealOfNothingEndsAtOnce) {
    TableGame::Options options;
    options.hands = {{}, {}, {}, {}};
    TableGame game(options);
    EXPECT_FALSE(game.manager().dealing);
    EXPECT_EQ(game.manager().gameState, GameStatePlaying);
    EXPECT_TRUE(game.manager().isGameOver());
}

TEST(DealTest, OnlyTheTopLevelShowsEverySeatEveryHand) {
    for (BotLevel level : {BotLevelBasic, BotLevelIntermediate, BotLevelAdvanced}) {
        SCOPED_TRACE(level);
        TableGame::Options options;
        // One seed gives the three levels the same deal, so the counts differ by level alone. The
        // top level knows 3 x 13 = 39 cards; below it the holder of the ace of spades, who is the
        // current seat, notes no holding at all.
        options.seed = 11;
        options.level = level;
        TableGame game(options);
        VNGameManager& m = game.manager();
        for (VNPlayer* seat : m.seats) {
            const int holds = seat->getFacts().countOf(MemoryHolds);
            if (level == BotLevelAdvanced) {
                // Every card of the other three hands; none about itself.
                EXPECT_EQ(holds, 39);
                EXPECT_EQ(seat->getFacts().countOf(MemoryMayHold), 0);
            } else {
                EXPECT_EQ(holds, seat->getSeatIndex() == m.currentSeat ? 0 : 1) << "only the ace of spades";
            }
        }
    }
}

}  // namespace
