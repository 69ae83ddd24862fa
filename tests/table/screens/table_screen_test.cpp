/*
 * Plays tables from their opening to the result screen and checks the ways in and out of them. A
 * test opens a table, then winds the director's virtual clock forward, answering pop-ups on the
 * way, until the running scene is the result or a time limit passes. The local seat plays by
 * touch, through a suggestion the test puts in, or through its own assistant once its clock runs
 * out. The loops ask for the running scene on every pass, because a change of scene may end the
 * life of the table they started with. A test that needs a certain deal seeds the random helper
 * before it opens the table.
 */
#include <gtest/gtest.h>

#include "ai/PlayerAssistanceAI.h"
#include "app/ScreenRoutes.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/KeyCode.h"
#include "platform/engine/RandomHelper.h"
#include "platform/engine/Ref.h"
#include "screens/MainMenuScene.h"
#include "table/GameResultScene.h"
#include "table/GameScene.h"
#include "table/Player.h"
#include "table/TutorialLayer.h"
#include "table/VNGameManager.h"
#include "table/VNTutorialManager.h"
#include "tests/table/screens/TableScreenFixture.h"
#include "ui/CommonPopup.h"
#include "ui/ScreenServices.h"

class TableScreenTest : public TableScreenFixture {
protected:
    GameScene* open(GameMode mode, BotLevel level) {
        // Four seats, and no online partner objects: the two null arguments are what bot and
        // tutorial tables get here.
        GameScene* table = GameScene::createScene(mode, level, 4, nullptr, nullptr);
        show(table);
        return table;
    }

    // Plays the open table through touches only until the result screen
    // shows: the local seat drags (or double-taps) a playable card when its
    // turn comes, pop-ups get their first button, tutorial bubbles Okay.
    GameResultScene* playByTouches(double limit, bool useDoubleTap, int* played) {
        // Measured from the call, in virtual seconds; the clock may already have run for earlier
        // scenes.
        const double start = engine::Director::getInstance()->getVirtualTime();
        while (engine::Director::getInstance()->getVirtualTime() - start < limit) {
            if (auto* result = dynamic_cast<GameResultScene*>(running())) return result;
            auto* table = dynamic_cast<GameScene*>(running());
            // Neither the result nor a table is running, so the game was left by some other way
            // and the caller's assertion fails at once instead of at the limit.
            if (!table) return nullptr;
            // Pop-ups come before bubbles and cards, as one on top could take the touch meant for
            // what lies below. After each touch the loop starts again, because the scene or the
            // table's state may have changed.
            if (answerPopup()) continue;
            if (TutorialLayer* bubble = table->getTutorialLayer()) {
                if (bubble->isVisible()) {
                    tap(bubble->getOkayButton());
                    continue;
                }
            }
            Player* seat = table->getMainPlayer();
            if (seat && seat->mayPlace() && !table->getGameManager()->isPaused()) {
                VNCard* card = nullptr;
                for (VNCard* sprite : seat->handSprites)
                    if (sprite->touchEnabled && sprite->getNumberOfRunningActions() == 0) card = sprite;
                if (card) {
                    const engine::Vec2 at = centreOf(card);
                    if (useDoubleTap) {
                        engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
                        events->injectTap(1, at);
                        // A tenth of a second separates the taps, near enough to count as one
                        // double tap. Both use the point taken before the first, so the second
                        // lands there even if the card has begun to move.
                        advance(0.1f);
                        events->injectTap(1, at);
                        advance(1.f / 60.f);
                    } else {
                        drag(at, centreOf(seat->getDropZone()));
                    }
                    // The turn ending is the sign that the card was accepted. If the seat may
                    // still place, the gesture did nothing, it is not counted, and the next pass
                    // tries again.
                    if (!seat->mayPlace()) ++*played;
                    continue;
                }
            }
            // With nothing to touch, time moves on in quarter seconds so that the other seats and
            // the animations can proceed.
            engine::Director::getInstance()->fastForward(0.25f);
        }
        return nullptr;
    }
};

// The parameters are the bot level as a number and whether cards are played by double tap instead
// of by drag.
class WholeGameByTouch : public TableScreenTest, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(WholeGameByTouch, RunsFromTheTableToTheResultAndBackToTheMenu) {
    const auto [level, doubleTap] = GetParam();
    GameScene* table = open(GameModeBot, static_cast<BotLevel>(level));
    ASSERT_NE(table, nullptr);
    int played = 0;
    // The limit is virtual time: 3000 seconds are fifty minutes of play.
    GameResultScene* result = playByTouches(3000.0, doubleTap, &played);
    ASSERT_NE(result, nullptr) << "the game did not reach the result screen";
    // Without this a game in which the clock played each of the local seat's cards would pass as a
    // game by touch.
    EXPECT_GT(played, 0) << "the local seat never played by touch";
    engine::Node* again = result->getLayout()->findDescendantByName("btnPlayAgain");
    // tap() itself asserts that the button was found, so a missing name is reported there.
    tap(again);
    advance(1.f / 60.f);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeGameByTouch,
                         testing::Values(std::make_tuple(0, false), std::make_tuple(2, true),
                                         std::make_tuple(3, false)));

TEST_F(TableScreenTest, TheTutorialGameRunsWithItsBubblesToTheResult) {
    GameScene* table = open(GameModeTutorial, BotLevelBasic);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->getTutorialManager(), nullptr);
    int played = 0;
    GameResultScene* result = playByTouches(3000.0, false, &played);
    ASSERT_NE(result, nullptr);
    EXPECT_GT(played, 0);
    // The finished table must no longer be registered as the current game. The pointer is merely
    // compared, not followed, because the table may already be gone.
    EXPECT_TRUE(VNDataManager::getInstance()->getCurrentGameScene() == nullptr ||
                VNDataManager::getInstance()->getCurrentGameScene() != table);
}

TEST_F(TableScreenTest, AnUnattendedSeatIsPlayedForWhenItsClockRunsOut) {
    GameScene* table = open(GameModeBot, BotLevelBasic);
    ASSERT_NE(table, nullptr);
    bool asked = false;
    // Stands in for the assistant: it notes that it was asked and offers the first card of the
    // hand, or nothing when the hand is empty. The flag is captured by reference and outlives the
    // game, which ends within this test.
    table->getMainPlayer()->suggestion = [&asked](Player& seat, RoundType, int, const CardList&) -> CardProperties* {
        asked = true;
        return seat.hand.empty() ? nullptr : seat.hand.at(0);
    };
    const double start = engine::Director::getInstance()->getVirtualTime();
    while (!dynamic_cast<GameResultScene*>(running()) &&
           engine::Director::getInstance()->getVirtualTime() - start < 4000.0) {
        // Pop-ups are the one thing touched here; the local seat's cards are left alone so that
        // its clock has to run out.
        if (!answerPopup()) engine::Director::getInstance()->fastForward(0.5f);
    }
    EXPECT_NE(dynamic_cast<GameResultScene*>(running()), nullptr);
    EXPECT_TRUE(asked);
}

// The assistant rates suits from a mirror of the seat: after every merge of
// facts its folded-round counts are the seat's own.
TEST_F(TableScreenTest, TheAssistantKeepsTheSeatsFoldedRoundCounts) {
    // Fixes the deal before the table opens, so that the check on folded rounds below does not
    // depend on chance.
    engine::RandomHelper::seed(12);
    GameScene* table = open(GameModeBot, BotLevelIntermediate);
    ASSERT_NE(table, nullptr);
    int turns = 0, mismatches = 0, folded = 0;
    table->getMainPlayer()->suggestion = [&](Player& seat, RoundType, int, const CardList&) -> CardProperties* {
        ++turns;
        for (int suit = CardSuitSpade; suit <= CardSuitDiamond; ++suit) {
            const int own = seat.getFacts().foldedRounds(suit);
            // The sum is taken again at every turn, so it counts sightings and not folds: one
            // folded round seen at three turns adds 3. It serves to show that the counts compared
            // were not all zero.
            folded += own;
            // The comparison adds 1 for each suit whose two counts differ, so one total covers the
            // whole game.
            mismatches += own != seat.getAssistant()->getFacts().foldedRounds(suit);
        }
        return seat.hand.empty() ? nullptr : seat.hand.at(0);
    };
    const double start = engine::Director::getInstance()->getVirtualTime();
    while (!dynamic_cast<GameResultScene*>(running()) &&
           engine::Director::getInstance()->getVirtualTime() - start < 4000.0) {
        if (!answerPopup()) engine::Director::getInstance()->fastForward(0.5f);
    }
    ASSERT_NE(dynamic_cast<GameResultScene*>(running()), nullptr);
    EXPECT_GT(turns, 0);
    EXPECT_GT(folded, 0) << "no round was folded before one of the seat's turns";
    EXPECT_EQ(mismatches, 0);
}

// Whole games on the real screen with no input at all: the local seat's
// clock runs out every turn and its assistant plays. A first round of one
// game per level fills the caches (pictures, layouts); after a second round
// with other deals every engine object made for those games is gone again.
TEST_F(TableScreenTest, GamesPlayedByTheAssistantEndAndLeaveNoEngineObjectsBehind) {
    const BotLevel levels[] = {BotLevelBasic, BotLevelIntermediate, BotLevelAdvanced};
    std::size_t afterFirstRound = 0;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i) {
            // Six different deals: seeds 40 to 42 in the first round and 43 to 45 in the second,
            // in the order of the levels.
            const std::uint32_t seed = 40u + static_cast<std::uint32_t>(round * 3 + i);
            engine::RandomHelper::seed(seed);
            GameScene* table = open(GameModeBot, levels[i]);
            ASSERT_NE(table, nullptr);
            // Without an assistant the seat would have nobody to play for it, and the failure
            // would otherwise show up only at the time limit.
            ASSERT_NE(table->getMainPlayer()->getAssistant(), nullptr);
            const double start = engine::Director::getInstance()->getVirtualTime();
            while (!dynamic_cast<GameResultScene*>(running()) &&
                   engine::Director::getInstance()->getVirtualTime() - start < 4000.0) {
                if (!answerPopup()) engine::Director::getInstance()->fastForward(0.5f);
            }
            auto* result = dynamic_cast<GameResultScene*>(running());
            ASSERT_NE(result, nullptr) << "seed " << seed << " level " << levels[i];
            tap(result->getLayout()->findDescendantByName("btnPlayAgain"));
            // Two seconds let the change of scene finish, so that the table and the result are out
            // of the way before objects are counted.
            advance(2.f);
            ASSERT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
        }
        if (round == 0) {
            // Taken with the main menu running, the same point at which the second round is
            // counted. Equality is asked for, so one object kept per game would already fail.
            afterFirstRound = engine::Ref::getLiveCount();
        } else {
            EXPECT_EQ(engine::Ref::getLiveCount(), afterFirstRound);
        }
    }
}

TEST_F(TableScreenTest, TheBackKeyAsksBeforeLeavingAndYesOpensTheMenu) {
    GameScene* table = open(GameModeBot, BotLevelBasic);
    ASSERT_NE(table, nullptr);
    engine::Director::getInstance()->getEventDispatcher()->injectBackKey();
    advance(1.f / 60.f);
    ASSERT_TRUE(table->getCommonPopup()->isVisible());
    // The question has two buttons, and answerPopup taps the confirming one.
    ASSERT_TRUE(answerPopup());
    advance(1.f);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(running()), nullptr);
}

TEST_F(TableScreenTest, ThePauseButtonHoldsItsOwnPause) {
    GameScene* table = open(GameModeBot, BotLevelBasic);
    ASSERT_NE(table, nullptr);
    engine::Node* pause = table->getLayoutRoot()->findDescendantByName("btnPause");
    tap(pause);
    // The pause is kept by reason: freeing what the banner holds leaves the player's hold in
    // place, so the game goes on only after the second tap on the button.
    EXPECT_TRUE(table->getGameManager()->isPaused());
    // A banner's release cannot end the player's own pause.
    table->getGameManager()->pause.releaseAll(GamePause::Banner);
    EXPECT_TRUE(table->getGameManager()->isPaused());
    tap(pause);
    EXPECT_FALSE(table->getGameManager()->isPaused());
}

TEST_F(TableScreenTest, AnOnlineTableWithoutItsChannelIsRefused) {
    EXPECT_EQ(GameScene::createScene(GameModeOnline, BotLevelBasic, 4, nullptr, nullptr), nullptr);
}

TEST_F(TableScreenTest, TheMenusOpenTheTableThroughTheirService) {
    // Fills in the services through which the menus make a table; the function checked below comes
    // from there.
    installScreenRoutes();
    const auto& create = ScreenServices::getInstance()->createGameScene;
    ASSERT_TRUE(static_cast<bool>(create));
    // The scene is made but not shown, so what is checked here is already settled at creation.
    engine::Scene* scene = create(GameModeTutorial, BotLevelBasic, 4);
    auto* table = dynamic_cast<GameScene*>(scene);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getGameMode(), GameModeTutorial);
    EXPECT_NE(table->getTutorialManager(), nullptr);
}
