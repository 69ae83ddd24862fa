#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "table/VNPlayer.h"
#include "tests/table/TableGame.h"

namespace {

// Ranks 1 to n-1 for the players who went out, one loser: the seat left
// holding cards, or the one ranked n when the last two went out together.
void expectRanksOfAFinishedGame(VNGameManager& m) {
    std::vector<int> ranks;
    int losers = 0;
    for (const VNPlayer* seat : m.seats) {
        if (!seat->isFinished() || seat->rank == m.playerCount) ++losers;
        if (seat->isFinished()) ranks.push_back(seat->rank);
    }
    EXPECT_EQ(losers, 1);
    std::sort(ranks.begin(), ranks.end());
    for (std::size_t i = 0; i < ranks.size(); ++i) EXPECT_EQ(ranks[i], static_cast<int>(i) + 1);
    EXPECT_GE(ranks.size(), static_cast<std::size_t>(m.playerCount - 1));
}

TEST(WholeGameTest, ASeededGameRunsToItsEndAndOpensTheResult) {
    TableGame::Options options;
    options.seed = 42;
    TableGame game(options);
    std::string fault;
    ASSERT_TRUE(game.runToEnd(3000, &fault)) << fault;
    expectRanksOfAFinishedGame(game.manager());
    EXPECT_EQ(game.resultSeatCount, 4);
    EXPECT_EQ(game.resultPosition, game.manager().getMainPlayer()->rank);
    EXPECT_TRUE(game.manager().isGameOver());
    EXPECT_GT(game.manager().roundNumber, 1);
    // Every card picture left the table with its round.
    int leftOver = 0;
    game.manager().centerNode->enumerateDescendants([&](engine::Node* node) {
        leftOver += node->getTag() == VNGameManager::kTableCardTag ? 1 : 0;
        return false;
    });
    EXPECT_EQ(leftOver, 0);
}

TEST(WholeGameTest, TheSameSeedReplaysCardForCard) {
    TableGame::Options options;
    options.seed = 9001;
    options.borrowChance = 10;
    options.queuedBorrowChance = 15;
    std::vector<std::string> first;
    std::string log;
    {
        TableGame game(options);
        std::string fault;
        ASSERT_TRUE(game.runToEnd(3000, &fault)) << fault;
        first = game.moves;
        log = game.manager().roundLog;
    }
    TableGame again(options);
    std::string fault;
    ASSERT_TRUE(again.runToEnd(3000, &fault)) << fault;
    EXPECT_EQ(again.moves, first);
    EXPECT_EQ(again.manager().roundLog, log);
    options.seed = 9002;
    TableGame other(options);
    ASSERT_TRUE(other.runToEnd(3000, &fault)) << fault;
    EXPECT_NE(other.moves, first);
}

// Many seeded games with borrowing at every chance: the invariants hold
// after every step of every game.
TEST(WholeGameTest, SeededGamesKeepEveryCardAndEnd) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        TableGame::Options options;
        options.seed = seed;
        options.borrowChance = static_cast<int>(seed % 4) * 8;
        options.queuedBorrowChance = static_cast<int>(seed % 5) * 10;
        TableGame game(options);
        std::string fault;
        ASSERT_TRUE(game.runToEnd(4000, &fault)) << fault;
        expectRanksOfAFinishedGame(game.manager());
    }
}

}  // namespace
