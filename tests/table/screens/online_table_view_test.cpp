// The desktop host's reading of an online table, as its player would read
// the phone: no computer level, no hand while the cards are dealt, no pause
// while a round's banner holds the clocks (the server's turn runs on), and
// the voice message's countdown told as the voice message's.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "host/desktop/TableView.h"
#include "online/CardPlayedReader.h"
#include "online/SocketServerHandler.h"
#include "table/GameScene.h"
#include "table/RoundResult.h"
#include "table/VNGameManager.h"
#include "tests/table/screens/OnlineScreenFixture.h"

namespace {

// Room ids 3 (this device, seat 0, leading), 5 and 9.
const OnlineScreenFixture::Hands kDealt = {
    {3, {"14-1", "3-2", "8-3"}}, {5, {"5-1", "4-2", "9-3"}}, {9, {"6-1", "9-4", "2-3"}}};

class OnlineTableViewTest : public OnlineScreenFixture {
protected:
    std::string reading() {
        desktop::TableView view;
        EXPECT_TRUE(view.read(table));
        return view.render(true);
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    GameScene* table = nullptr;
};

TEST_F(OnlineTableViewTest, TheTableReadsAsItsPlayerSeesItThroughTheDealAndARoundsBanner) {
    ASSERT_TRUE(joinChannel());
    std::string error;
    auto reply = CardPlayedReader::readRecord(state(0, 0, "", kLocalId, {}, kDealt, false, false, kLocalId), error);
    ASSERT_TRUE(reply) << error;
    table = GameScene::createScene(GameModeOnline, BotLevelBasic, 3, channel, reply);
    ASSERT_NE(table, nullptr);
    show(table);
    VNGameManager* game = table->getGameManager();
    // Part of the way into the deal: some cards have landed.
    for (int frame = 0; frame < 30 && game->dealing; ++frame) advance(1.f / 60.f);
    ASSERT_TRUE(game->dealing);
    const std::string dealing = reading();
    EXPECT_TRUE(has(dealing, "-- table (online game) dealing --\n")) << dealing;
    EXPECT_TRUE(has(dealing, "  the cards are being dealt\n")) << dealing;
    EXPECT_FALSE(std::regex_search(dealing, std::regex("seat [0-9][^\n]*card"))) << "no count is a hand yet:\n"
                                                                                << dealing;
    EXPECT_FALSE(has(dealing, "your hand")) << dealing;

    for (int frame = 0; frame < 60 * 20 && game->dealing; ++frame) advance(1.f / 60.f);
    ASSERT_FALSE(game->dealing);
    const std::string dealt = reading();
    EXPECT_TRUE(has(dealt, "-- table (online game) --\n")) << dealt;
    EXPECT_TRUE(has(dealt, ": 3 cards  <- to play")) << dealt;
    EXPECT_TRUE(has(dealt, "  your hand: a=")) << dealt;
    EXPECT_TRUE(has(dealt, "  voice message: hold HOLD TO TALK, up to 10 s\n")) << dealt;
    EXPECT_FALSE(has(dealt, "level")) << dealt;

    // The player's ace (the server plays it: the turn ran out) and the
    // others' spades fold the round away: its banner holds the table's
    // clocks, and the table does not read paused.
    const int id = channel->expectedResponseId;
    script("card_played",
           {state(id, 3, "14-1", 5, {{"14-1", 3}},
                  {{3, {"3-2", "8-3"}}, {5, {"5-1", "4-2", "9-3"}}, {9, {"6-1", "9-4", "2-3"}}}, false, false, 3),
            state(id + 1, 5, "5-1", 9, {{"14-1", 3}, {"5-1", 5}},
                  {{3, {"3-2", "8-3"}}, {5, {"4-2", "9-3"}}, {9, {"6-1", "9-4", "2-3"}}}, false, false, 3),
            state(id + 2, 9, "6-1", 3, {{"14-1", 3}, {"5-1", 5}, {"6-1", 9}},
                  {{3, {"3-2", "8-3"}}, {5, {"4-2", "9-3"}}, {9, {"9-4", "2-3"}}}, false, true, 3)});
    ASSERT_TRUE(waitFor([&] { return game->latestResponse && game->latestResponse->response_id == id + 2; }));
    for (int frame = 0; frame < 60 * 3 && !game->isPaused(); ++frame) advance(1.f / 60.f);
    ASSERT_TRUE(game->isPaused()) << "the banner holds the clocks";
    const std::string banner = reading();
    EXPECT_TRUE(has(banner, "-- table (online game) --\n")) << banner;
    advance(RoundResult::kFoldAwayDuration + 1.f);
}

}  // namespace
