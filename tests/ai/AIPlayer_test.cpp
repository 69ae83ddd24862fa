/*
 * Plays whole bot games through BotGameRunner and checks AIPlayer rules at chosen moments within
 * them. The seeded tests look at completion, places and replay. The others mostly deal
 * scriptedHands, so that the leader and its card are known, and stop the runner with runUntil
 * while a card is chosen but not yet shown. Time is read from the Director's virtual clock.
 */
#include <set>

#include "ai/AIPlayer.h"
#include "ai/BotGameRunner.h"
#include "ai/LevelThreeAdvisor.h"
#include "platform/engine/Director.h"
#include "platform/engine/UserDefault.h"
#include "table/VNGameManager.h"
#include "tests/ai/AiPosition.h"

namespace {

class AIPlayerTest : public AiTest {};

// Hands of a four-seat game dealt round by card id; seat 1 holds the ace of
// spades and leads.
std::vector<std::vector<std::string>> scriptedHands() {
    std::vector<std::vector<std::string>> hands(4);
    for (int id = 1; id <= 52; ++id) {
        // Each suit takes thirteen ids in a row: ids 1 to 13 give suit 1 and id 14 gives (14 + 12)
        // / 13 = 2. Within a suit the numbers run from 2 to 14, the ace coming last. Id 13 is
        // therefore "14-1", the ace of spades, and 13 % 4 puts it in seat 1. Every seat gets 52 /
        // 4 = 13 cards.
        const int suit = (id + 12) / 13;
        const int number = id % 13 == 0 ? 14 : id % 13 + 1;
        hands[static_cast<std::size_t>(id % 4)].push_back(std::to_string(number) + "-" + std::to_string(suit));
    }
    return hands;
}

TEST_F(AIPlayerTest, WholeGamesAtEveryLevelEndWithEveryCardAccountedFor) {
    for (int level : {0, 2, 3}) {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            BotGameRunner::Options options;
            options.seed = seed;
            options.levels = {level, level, level, level};
            options.checkInvariants = true;
            const BotGameRunner::Result result = BotGameRunner::play(options);
            EXPECT_TRUE(result.completed) << "level " << level << " seed " << seed << ": " << result.fault;
            EXPECT_GE(result.moves.size(), 13u);
            EXPECT_GE(result.loser, 0);
        }
    }
}

// A few hundred seeded games over mixed levels and table sizes: every card
// stays accounted for after every step, every game ends, and the places are
// 1 to n-1 once each with one loser.
TEST_F(AIPlayerTest, ManySeededGamesOfMixedLevelsAndSizesEndSoundly) {
    const int levels[] = {0, 2, 3};
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        BotGameRunner::Options options;
        options.seed = seed;
        // Cycles through three, four and two seats for seeds 1, 2 and 3.
        const std::size_t seats = 2 + seed % 3;
        options.levels.clear();
        // The seed picks both the first seat's level and the stride to the next. Seed 1 has three
        // seats, start 0 and stride 2, so the indexes are 0, 2 and 1 and the levels 0, 3 and 2. A
        // stride of 3 or 6, as for seed 2, gives all seats the same level.
        for (std::size_t i = 0; i < seats; ++i) options.levels.push_back(levels[(seed / 3 + i * (seed % 7 + 1)) % 3]);
        options.checkInvariants = true;
        const BotGameRunner::Result result = BotGameRunner::play(options);
        ASSERT_TRUE(result.completed) << "seed " << seed << ", " << seats << " seats: " << result.fault;
        ASSERT_GE(result.loser, 0) << "seed " << seed;
        // Asserted rather than expected, because the loop below indexes ranks by seat.
        ASSERT_EQ(result.ranks.size(), seats);
        // The loser's rank is left out. Four seats must then give exactly 1, 2 and 3; a place
        // given twice stays visible in the failure output.
        std::multiset<int> places;
        for (std::size_t i = 0; i < seats; ++i)
            if (static_cast<int>(i) != result.loser) places.insert(result.ranks[i]);
        std::multiset<int> expected;
        for (int place = 1; place < static_cast<int>(seats); ++place) expected.insert(place);
        EXPECT_EQ(places, expected) << "seed " << seed << ", " << seats << " seats";
    }
}

TEST_F(AIPlayerTest, MixedLevelsAndSmallTables) {
    const std::vector<std::vector<int>> tables = {{0, 2, 3, 2}, {2, 0, 3}, {3, 0}};
    for (const auto& levels : tables) {
        BotGameRunner::Options options;
        options.seed = 11;
        options.levels = levels;
        options.checkInvariants = true;
        const BotGameRunner::Result result = BotGameRunner::play(options);
        EXPECT_TRUE(result.completed) << levels.size() << " seats: " << result.fault;
    }
}

TEST_F(AIPlayerTest, SeededGamesReplayCardForCard) {
    BotGameRunner::Options options;
    options.seed = 77;
    options.levels = {0, 2, 3, 2};
    const BotGameRunner::Result first = BotGameRunner::play(options);
    const BotGameRunner::Result again = BotGameRunner::play(options);
    // Two games that broke off at the same point would also compare equal, so the first has to be
    // complete.
    ASSERT_TRUE(first.completed) << first.fault;
    EXPECT_EQ(first.moves, again.moves);
    EXPECT_EQ(first.ranks, again.ranks);
    options.seed = 78;
    // Shows that the seed really reaches the game; if it were ignored, the equal replays above
    // would prove nothing.
    EXPECT_NE(BotGameRunner::play(options).moves, first.moves);
}

// A game without a local player keeps the top level's "PlayerFirstTurn" to
// itself: what an earlier game left in the settings store changes nothing.
TEST_F(AIPlayerTest, AStoredFirstTurnFlagDoesNotReachAHeadlessGame) {
    BotGameRunner::Options options;
    options.levels = {3, 3, 3, 3};
    // Counts the seeds whose two runs diverge. Both runs share seed and levels, so the stored flag
    // is the only thing set differently between them.
    int differing = 0;
    for (std::uint32_t seed : {5u, 6u, 7u, 8u}) {
        options.seed = seed;
        engine::UserDefault::getInstance()->setBoolForKey(FirstTurnFlag::kKey, false);
        const BotGameRunner::Result clear = BotGameRunner::play(options);
        engine::UserDefault::getInstance()->setBoolForKey(FirstTurnFlag::kKey, true);
        const BotGameRunner::Result set = BotGameRunner::play(options);
        ASSERT_TRUE(clear.completed && set.completed) << seed;
        differing += clear.moves != set.moves;
        // The fallback is false, so this passes only if the stored true is still there after the
        // game.
        EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(FirstTurnFlag::kKey, false)) << "left as it was";
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(AIPlayerTest, OnlyLevelsAboveZeroRateTheirSuits) {
    BotGameRunner::Options options;
    options.seed = 5;
    options.levels = {0, 2, 0, 3};
    int checkedTurns = 0;
    // Called for seats of every level, but only level 0 seats are checked. The counter proves at
    // the end that the callback ran at all, since its expectations would otherwise pass unseen.
    options.onTurnStart = [&](AIPlayer& seat) {
        ++checkedTurns;
        if (seat.getLevel() != 0) return;
        for (int suit = 1; suit <= 4; ++suit) EXPECT_EQ(seat.getSuitTypeKind(suit), SuitKindNone);
    };
    BotGameRunner runner(options);
    // Rated at construction, before any turn.
    for (int suit = 1; suit <= 4; ++suit) {
        // A dealt hand may lack a suit, and a suit without cards has nothing to rate.
        if (!CardChoice::getCardsOfSuitType(suit, runner.seat(1)->hand).empty()) {
            EXPECT_NE(runner.seat(1)->getSuitTypeKind(suit), SuitKindNone);
        }
    }
    EXPECT_TRUE(runner.runToEnd().completed);
    EXPECT_GT(checkedTurns, 20);
}

TEST_F(AIPlayerTest, LevelsOutsideTheChoicePlayBasic) {
    AiPosition p;
    PlayerProperties* record = PlayerProperties::create();
    record->cards = AiPosition::cards("2S 3S");
    // These values lie below, between and above the levels 0, 2 and 3 that the other tests play;
    // each falls back to 0, which leaves the suits unrated.
    for (int level : {1, 4, -1}) {
        AIPlayer* seat = AIPlayer::create(GameModeBot, level, record, 1, nullptr, nullptr);
        ASSERT_NE(seat, nullptr);
        EXPECT_EQ(seat->getLevel(), 0);
        EXPECT_EQ(seat->getSuitTypeKind(CardSuitSpade), SuitKindNone);
    }
    // The same two spades as above, now rated because the level is 2.
    AIPlayer* rated = AIPlayer::create(GameModeBot, 2, record, 1, nullptr, nullptr);
    EXPECT_EQ(rated->getSuitTypeKind(CardSuitSpade), SuitKindSupreme);
    EXPECT_EQ(rated->autoPlayThreshold, 4);
    EXPECT_FLOAT_EQ(rated->totalTurnTime, 5.f);
}

TEST_F(AIPlayerTest, TheChosenCardLeavesTheHandAtOnceAndShowsASecondLater) {
    BotGameRunner::Options options;
    options.hands = scriptedHands();
    options.levels = {2, 2, 2, 2};
    BotGameRunner runner(options);
    AIPlayer* leader = runner.seat(1);
    // Stops inside the leader's second: the ace has left the hand, which is down to 12, while 13
    // cards still show and the ace does not yet count as played.
    ASSERT_TRUE(runner.runUntil([&] { return leader->getPendingCard() != nullptr; }));
    EXPECT_TRUE(leader->getPendingCard()->isAceOfSpades());
    EXPECT_EQ(leader->hand.size(), 12u);
    EXPECT_EQ(leader->getShownCardCount(), 13);
    EXPECT_EQ(AIPlayer::getPreviousPlayedCard(leader), nullptr);
    const double chosenAt = engine::Director::getInstance()->getVirtualTime();
    ASSERT_TRUE(runner.runUntil([&] { return leader->getPendingCard() == nullptr; }));
    const double shownAfter = engine::Director::getInstance()->getVirtualTime() - chosenAt;
    // Virtual seconds, so the speed of the machine has no part in the result; the tolerance leaves
    // room for the runner's steps.
    EXPECT_NEAR(shownAfter, 1.0, 0.05);
    EXPECT_EQ(leader->getShownCardCount(), 12);
    ASSERT_NE(AIPlayer::getPreviousPlayedCard(leader), nullptr);
    EXPECT_TRUE(AIPlayer::getPreviousPlayedCard(leader)->isAceOfSpades());
    // Moves read as seat, number and suit: seat 1 played number 14 of suit 1, the notation
    // scriptedHands uses.
    EXPECT_EQ(runner.moves().front(), "s1:14-1");
}

TEST_F(AIPlayerTest, ALeaderLendingDuringItsSecondLendsItsChosenCardToo) {
    BotGameRunner::Options options;
    options.hands = scriptedHands();
    options.levels = {2, 2, 2, 2};
    options.checkInvariants = true;
    BotGameRunner runner(options);
    AIPlayer* leader = runner.seat(1);
    AIPlayer* taker = runner.seat(2);
    ASSERT_TRUE(runner.runUntil([&] { return leader->getPendingCard() != nullptr; }));
    // The chosen ace is not on the table yet, so the borrow has to take it from the pending slot.
    ASSERT_TRUE(runner.manager()->tableCards.empty());
    ASSERT_TRUE(runner.manager()->cardBorrow(taker, leader));
    EXPECT_EQ(leader->getPendingCard(), nullptr);
    EXPECT_TRUE(leader->hand.empty());
    EXPECT_TRUE(runner.manager()->checkCardsAccountedFor());
    bool takerHoldsAce = false;
    for (const CardProperties* card : taker->hand) takerHoldsAce = takerHoldsAce || card->isAceOfSpades();
    // The taker may already have chosen a card of its own by now, so the ace can be in its hand or
    // pending.
    if (const CardProperties* pending = taker->getPendingCard()) takerHoldsAce = takerHoldsAce || pending->isAceOfSpades();
    EXPECT_TRUE(takerHoldsAce);
    // The taker's 13 cards plus the leader's 12 in hand and 1 pending make 26.
    EXPECT_EQ(taker->hand.size() + (taker->getPendingCard() ? 1u : 0u), 26u);
    // Playing on shows that the withdrawn choice neither stalls the game nor brings the ace out
    // twice.
    const BotGameRunner::Result result = runner.runToEnd();
    EXPECT_TRUE(result.completed) << result.fault;
}

TEST_F(AIPlayerTest, BorrowRequestsAndLookups) {
    BotGameRunner::Options options;
    options.hands = scriptedHands();
    options.levels = {0, 0, 0, 0};
    BotGameRunner runner(options);
    AIPlayer* seat = runner.seat(1);
    EXPECT_TRUE(seat->sendCardRequest(runner.seat(0)));
    EXPECT_TRUE(seat->sendCardRequest(runner.seat(2)));
    // Of four seats, 0 and 2 are next to seat 1, while seat 3 is across from it and is refused.
    EXPECT_FALSE(seat->sendCardRequest(runner.seat(3)));
    EXPECT_FALSE(seat->sendCardRequest(nullptr));
    EXPECT_FALSE(seat->serverPlayed(nullptr));
    EXPECT_EQ(seat->getCardsWithPlayerBySure(2).size(), 13u);
    // The table has seats 0 to 3, so 4 and -1 are out of range and yield an empty list.
    EXPECT_TRUE(seat->getCardsWithPlayerBySure(4).empty());
    EXPECT_TRUE(seat->getCardsWithPlayerBySure(-1).empty());
    // Opening beliefs: the 39 unseen cards may be with each other seat.
    EXPECT_EQ(seat->getCardsWithPlayerMayHave(runner.seat(2)).size(), 39u);
    EXPECT_TRUE(seat->getCardsWithPlayerMayHave(seat).empty());
}

TEST_F(AIPlayerTest, ReceivingFourteenCardsOrThirteen) {
    for (std::size_t given : {13u, 14u}) {
        BotGameRunner::Options options;
        options.hands = scriptedHands();
        options.levels = {0, 0, 0, 0};
        BotGameRunner runner(options);
        AIPlayer* seat = runner.seat(3);
        const CardList cards = AiPosition::cards(given == 13 ? "2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH AH"
                                                             : "2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH AH 2D");
        seat->receiveCards(runner.seat(2), cards);
        // The cards are built by the test instead of being taken from seat 2, so some repeat cards
        // seat 3 was dealt. The count simply adds up: 13 + 13 = 26 or 13 + 14 = 27.
        EXPECT_EQ(seat->hand.size(), 13u + given);
        for (const CardProperties* card : cards) EXPECT_EQ(card->ownerId, 3);
    }
}

}  // namespace
