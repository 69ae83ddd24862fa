// A bot table as its screen sets it up: where the local seat's place sits,
// who the computer seats are, what the deal shows, what the table reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Random.h"
#include "core/VNDataManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/ui/Layout.h"
#include "table/GameScene.h"
#include "table/Player.h"
#include "table/VNGameManager.h"
#include "table/VNPlayer.h"
#include "tests/support/kit/ScriptedKit.h"
#include "tests/table/screens/TableScreenFixture.h"

namespace {

class TableSetupTest : public TableScreenFixture {
protected:
    GameScene* open() {
        GameScene* table = GameScene::createScene(GameModeBot, BotLevelBasic, 4, nullptr, nullptr);
        show(table);
        return table;
    }
    static std::vector<std::string> computerNames(const GameScene* table) {
        std::vector<std::string> names;
        // Seat 0 is the local player and is skipped. The names keep the order of the seats, which
        // the comparisons with namesDrawnWith rely on.
        for (VNPlayer* seat : table->getGameManager()->seats)
            if (seat->getSeatIndex() > 0) names.push_back(seat->name);
        return names;
    }
    // The names a bot game draws after seeding its name generator so.
    static std::vector<std::string> namesDrawnWith(int seed) {
        VNDataManager* data = VNDataManager::getInstance();
        // Drawing names moves the shared generator, so its seed is put back afterwards and the
        // call can be made before or after a table without leaving another seed behind.
        const std::int64_t kept = Random::getSeed();
        // Called for its seeding; the id it returns is not needed.
        data->getRandomBuddyId(seed);
        std::vector<std::string> names;
        // Three names, one for each computer seat of a table of four.
        for (int i = 0; i < 3; ++i) names.push_back(data->getRandomBuddyDetail(-1)->name);
        Random::setSeed(kept);
        return names;
    }
};

TEST_F(TableSetupTest, TheLocalSeatsPlaceStaysWhereTheLayoutShowsItUnderTheCentre) {
    // A second copy of the layout, which no table has touched, supplies the designed position.
    engine::Node* layout = engine::LayoutLoader::createNode("GameRoom.csb");
    ASSERT_NE(layout, nullptr);
    const engine::Vec2 designed = layout->findDescendantByName("player_placeholder_0")->getPosition();
    GameScene* table = open();
    ASSERT_NE(table, nullptr);
    VNGameManager& game = *table->getGameManager();
    engine::Node* place = game.seatPlaces.at(0);
    // The table has moved the place under the centre node, so its position now counts from another
    // parent than in the layout. That is why both points are turned into world space before they
    // are compared.
    ASSERT_EQ(place->getParent(), game.centerNode);
    advance(1.f);  // the centre's "Appear" clip has scaled it back to its size
    const engine::Vec2 expected = table->getLayoutRoot()->findDescendantByName("bottomLeft")->convertToWorldSpace(designed);
    const engine::Vec2 shown = place->getParent()->convertToWorldSpace(place->getPosition());
    EXPECT_NEAR(shown.x, expected.x, 0.01f);
    EXPECT_NEAR(shown.y, expected.y, 0.01f);
}

TEST_F(TableSetupTest, TheTablesCardPlacesLoseTheirEditorColour) {
    // The layout marks each place with a colour for the editor.
    engine::Node* layout = engine::LayoutLoader::createNode("GameRoom.csb");
    auto* marked = dynamic_cast<engine::ui::Layout*>(layout->findDescendantByName("room_4")->findDescendantByName(
        "card_placeholder_0"));
    ASSERT_NE(marked, nullptr);
    // Proves that the layout does carry a colour; without one, the check on the table's places
    // would pass with nothing having been removed.
    ASSERT_NE(marked->getBackgroundColorType(), engine::ui::Layout::BackgroundColorType::None);
    GameScene* table = open();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->getGameManager()->tablePlaces.size(), 4u);
    for (engine::Node* place : table->getGameManager()->tablePlaces) {
        auto* panel = dynamic_cast<engine::ui::Layout*>(place);
        ASSERT_NE(panel, nullptr) << place->getName();
        EXPECT_EQ(panel->getBackgroundColorType(), engine::ui::Layout::BackgroundColorType::None) << place->getName();
    }
}

TEST_F(TableSetupTest, ComputerSeatsTakeTheNameAndTheGenderOfTheirIdentity) {
    VNDataManager* data = VNDataManager::getInstance();
    const auto& females = data->getFemaleNames();
    // A seed whose three names hold a woman's.
    int seed = 1;
    auto hasFemale = [&](const std::vector<std::string>& names) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) {
            return std::find(females.begin(), females.end(), n) != females.end();
        });
    };
    while (!hasFemale(namesDrawnWith(seed))) ++seed;
    // Has to come before the table opens, since the computer seats draw their names while it is
    // set up.
    data->fixBotNameSeed(static_cast<std::uint32_t>(seed));
    GameScene* table = open();
    ASSERT_NE(table, nullptr);
    // Compares order as well as content: the first computer seat must have the first name drawn,
    // and so on.
    EXPECT_EQ(computerNames(table), namesDrawnWith(seed));
    for (VNPlayer* seat : table->getGameManager()->seats) {
        if (seat->getSeatIndex() == 0) continue;
        const bool female = std::find(females.begin(), females.end(), seat->name) != females.end();
        // The gender is worked out from the name list and compared with the seat's record, so the
        // two sources have to agree.
        EXPECT_EQ(seat->getRecord()->buddyDetail.isMale, !female) << seat->name;
        // The icon that fits the gender must exist and be the one shown.
        engine::Node* icon = seat->getIconRoot()->findDescendantByName(female ? "Player_icon_AI_Female"
                                                                              : "Player_icon_AI_Male");
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->isVisible()) << seat->name;
    }
}

TEST_F(TableSetupTest, TheComputerNamesAreSeededByTheClockUnlessAHostFixedTheSeed) {
    VNDataManager* data = VNDataManager::getInstance();
    // The clock may tick over while the table opens, so the seed is read on both sides and either
    // one may explain the names.
    const int before = data->getBotNameSeed();
    GameScene* table = open();
    ASSERT_NE(table, nullptr);
    const int after = data->getBotNameSeed();
    const std::vector<std::string> names = computerNames(table);
    EXPECT_TRUE(names == namesDrawnWith(before) || names == namesDrawnWith(after)) << "the current time";
    // A seed in whole seconds grows by 1 at most during a quick opening, from 100 to 101 for
    // example; one in milliseconds could grow by far more.
    EXPECT_LE(after - before, 1) << "whole seconds";

    data->fixBotNameSeed(7);
    EXPECT_EQ(data->getBotNameSeed(), 7);
    GameScene* first = open();
    ASSERT_NE(first, nullptr);
    const std::vector<std::string> fixed = computerNames(first);
    EXPECT_EQ(fixed, namesDrawnWith(7));
    // The table opened before has already drawn its names, so equal names here show that each
    // table starts again from the fixed seed.
    GameScene* second = open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(computerNames(second), fixed) << "one seed, one set of names";
}

TEST_F(TableSetupTest, TheLocalHandStaysHiddenUntilTheDealHasEnded) {
    GameScene* table = open();
    ASSERT_NE(table, nullptr);
    Player* seat = table->getMainPlayer();
    // A pack of 52 cards among four seats gives 13 each. The sprites exist from the start of the
    // deal and are merely hidden.
    ASSERT_EQ(seat->handSprites.size(), 13u);
    // At the start, 2 s and 7 s in (the deal lasts about 7.9 s).
    for (float wait : {0.f, 2.f, 5.f}) {
        // The waits add up: 0, then 2, then 2 + 5 = 7 seconds.
        advance(wait);
        ASSERT_TRUE(table->getGameManager()->dealing);
        for (VNCard* sprite : seat->handSprites) EXPECT_FALSE(sprite->isVisible()) << "during the deal";
    }
    // Steps of a tenth of a second, at most 100 of them, allow ten more seconds. The loop stops
    // soon after the deal ends, and the assertion below catches a deal that does not.
    for (int i = 0; i < 100 && table->getGameManager()->dealing; ++i) advance(0.1f);
    ASSERT_FALSE(table->getGameManager()->dealing);
    for (VNCard* sprite : seat->handSprites) EXPECT_TRUE(sprite->isVisible()) << "after the deal";
}

TEST_F(TableSetupTest, ABotTableReportsHowManyPlayersItSeats) {
    // Put in place before the table opens, so that it is there to note what the table reports.
    testsupport::ScriptedKit kit;
    ASSERT_NE(open(), nullptr);
    const auto& events = kit.analytics().events;
    const auto entered = std::find_if(events.begin(), events.end(),
                                      [](const auto& e) { return e.first == "Bot players entered"; });
    // Stops the test before the iterator is followed when no such event was noted.
    ASSERT_NE(entered, events.end());
    EXPECT_EQ(entered->second, (kit::Analytics::Parameters{{"Bot player per match", "4"}}));
    // Reported once per table; a second report would count the same match twice.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& e) { return e.first == "Bot players entered"; }),
              1);
}

}  // namespace
