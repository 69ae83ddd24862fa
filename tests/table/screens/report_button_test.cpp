// The table's problem report as the player's table holds it: the hidden
// send-data button, enabled again at each round end, and what the
// knowledge dump names as the local seat's neighbours.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <string>

#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Widget.h"
#include "table/GameScene.h"
#include "table/Player.h"
#include "table/VNGameManager.h"
#include "tests/table/screens/TableScreenFixture.h"

namespace {

class ReportButtonTest : public TableScreenFixture {
protected:
    void SetUp() override {
        TableScreenFixture::SetUp();
        table = GameScene::createScene(GameModeBot, BotLevelBasic, 4, nullptr, nullptr);
        show(table);
        ASSERT_NE(table, nullptr);
        seat = table->getMainPlayer();
        button = dynamic_cast<engine::ui::Widget*>(table->getLayoutRoot()->findDescendantByName("btnSendData"));
        ASSERT_NE(button, nullptr);
        // The upload answers at once with a receipt, and keeps the dump.
        seat->uploadKnowledge = [this](const std::string& text, std::function<void(int)> onId) {
            dump = text;
            onId(17);
        };
    }
    VNGameManager& game() const { return *table->getGameManager(); }
    // Plays on, answering pop-ups, until the condition holds.
    bool playUntil(const std::function<bool()>& condition, double limit = 300.0) {
        return playTableUntil(table, condition, limit);
    }
    // Presses the hidden button as its touch handler would be reached.
    void report() {
        button->setVisible(true);
        engine::Director::getInstance()->getEventDispatcher()->injectTap(1, centreOf(button));
        button->setVisible(false);
    }

    GameScene* table = nullptr;
    Player* seat = nullptr;
    engine::ui::Widget* button = nullptr;
    std::string dump;
};

TEST_F(ReportButtonTest, TheButtonStaysHiddenAndEachRoundEndEnablesItAgain) {
    EXPECT_FALSE(button->isVisible());
    // A round counts as ended here once the next one has been played to its
    // end: its cut or fold-away and what follows it are done by then.
    auto roundsEnded = [&](int rounds) { return game().roundNumber - 1 >= rounds; };
    ASSERT_TRUE(playUntil([&] { return roundsEnded(2); }));
    EXPECT_FALSE(button->isVisible()) << "no round end shows it";

    report();
    EXPECT_EQ(table->getTransactionLabel()->getString(), "Transaction ID: 17");
    EXPECT_FALSE(table->getTransactionLabel()->isVisible());
    EXPECT_FALSE(button->isEnabled()) << "one report at a time";
    const int ended = game().roundNumber - 1;
    ASSERT_TRUE(playUntil([&] { return roundsEnded(ended + 2); })) << "another round ends";
    EXPECT_TRUE(button->isEnabled()) << "another report may be sent";
    EXPECT_FALSE(button->isVisible());
}

TEST_F(ReportButtonTest, TheDumpNamesTheNeighboursOfTheLocalSeatsLastTurnStart) {
    ASSERT_TRUE(playUntil([&] { return seat->mayPlace(); }));
    VNPlayer* left = seat->leftPlayer;
    VNPlayer* right = seat->rightPlayer;
    ASSERT_NE(left, nullptr);
    // The left neighbour is known to cut spades; then, before the next turn
    // start, the ring changes (as when that neighbour goes out).
    FactList cut;
    cut.pushBack(AIMemory::create(MemoryCutStrength, CutStrengthUltimate, CardSuitSpade, left->getSeatIndex()));
    seat->addMemory(cut);
    seat->leftPlayer = right;
    report();
    seat->leftPlayer = left;

    rapidjson::Document parsed;
    parsed.Parse(dump.c_str());
    ASSERT_TRUE(parsed.IsObject()) << dump;
    const rapidjson::Value& strengths = parsed["Opponent_strength_table"];
    ASSERT_TRUE(strengths.HasMember("Left")) << dump;
    EXPECT_STREQ(strengths["Left"]["Spade"].GetString(), "Ultimate") << "the neighbour of the turn start";
}

}  // namespace
