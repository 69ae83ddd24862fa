#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ai/AIPlayer.h"
#include "ai/BotGameRunner.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomHelper.h"
#include "table/GameResultScene.h"
#include "table/GameScene.h"
#include "table/VNGameManager.h"
#include "tests/table/screens/TableScreenFixture.h"

// `donkey simulate` plays seat 0 headless as the table screen's local seat
// plays a bot game whose turns all time out. The two must be one game: the
// same deal, fed through both, gives the same cards in the same order.
class AssistedSeatTest : public TableScreenFixture {
protected:
    // Every card as it reaches the table ("s2:10-3"), the table screen left
    // to its clocks until the result screen shows.
    std::vector<std::string> playOnTheTableScreen(BotLevel level, std::uint32_t seed) {
        std::srand(1);  // the advisor's trap draws
        engine::RandomHelper::seed(seed);
        GameScene* table = GameScene::createScene(GameModeBot, level, 4, nullptr, nullptr);
        std::vector<std::string> moves;
        if (!table) return moves;
        show(table);
        VNGameManager* manager = table->getGameManager();
        CardList seen;
        engine::Director* director = engine::Director::getInstance();
        const double start = director->getVirtualTime();
        while (!dynamic_cast<GameResultScene*>(running()) && director->getVirtualTime() - start < 4000.0) {
            // Frame by frame, as a card stays on the table for more than a frame.
            if (!answerPopup()) director->fastForward(1.f / 60.f);
            // The result screen has taken the table (and its controller) away.
            if (running() != table) break;
            const CardList& now = manager->tableCards;
            std::size_t common = 0;
            while (common < seen.size() && common < now.size() && seen.at(common) == now.at(common)) ++common;
            for (std::size_t i = common; i < now.size(); ++i)
                moves.push_back("s" + std::to_string(now.at(i)->ownerId) + ":" + now.at(i)->getWireCode());
            seen = now;
        }
        return moves;
    }

    static std::vector<std::string> playHeadless(BotLevel level, std::uint32_t seed) {
        std::srand(1);
        BotGameRunner::Options options;
        options.seed = seed;
        options.levels = {BotLevelIntermediate, level, level, level};
        options.tableLevel = level;
        options.assistedSeats = {0};
        return BotGameRunner::play(options).moves;
    }
};

TEST_F(AssistedSeatTest, TheTableScreensLocalSeatAndTheHeadlessAssistedSeatPlayOneGame) {
    engine::setLogFile("/dev/null");
    struct Case {
        BotLevel level;
        std::uint32_t seed;
        const char* shows;
    };
    const Case cases[] = {
        // The top level's computer seats lead through the advisor on the screen too.
        {BotLevelAdvanced, 5, "the advisor"},
        // A top-level seat next to the local player takes its other neighbour's hand.
        {BotLevelAdvanced, 11, "no borrow from the local seat"},
        // After a seat goes out, the assistant reads the facts left about the others.
        {BotLevelBasic, 1, "facts in step at the turn"},
        {BotLevelIntermediate, 6, "facts in step at the turn"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> headless = playHeadless(c.level, c.seed);
        const std::vector<std::string> screen = playOnTheTableScreen(c.level, c.seed);
        ASSERT_FALSE(headless.empty()) << "level " << c.level << " seed " << c.seed;
        std::size_t first = 0;
        while (first < headless.size() && first < screen.size() && headless[first] == screen[first]) ++first;
        EXPECT_EQ(first, headless.size()) << "level " << c.level << " seed " << c.seed << " (" << c.shows
                                          << "): the games part at card " << first << ", headless "
                                          << (first < headless.size() ? headless[first] : "-") << ", screen "
                                          << (first < screen.size() ? screen[first] : "-");
        EXPECT_EQ(screen.size(), headless.size()) << "level " << c.level << " seed " << c.seed;
    }
    engine::setLogFile("");
}
