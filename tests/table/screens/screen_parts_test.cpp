#include <gtest/gtest.h>

#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "platform/engine/Label.h"
#include "platform/engine/EventDispatcher.h"
#include "table/GameResultScene.h"
#include "table/GameScene.h"
#include "table/Player.h"
#include "table/TutorialLayer.h"
#include "table/VNGameManager.h"
#include "table/VNTutorialManager.h"
#include "tests/table/screens/TableScreenFixture.h"

// The local seat, the result screen and the tutorial on a real table screen.
class ScreenPartsTest : public TableScreenFixture {
protected:
    GameScene* table = nullptr;
    Player* seat = nullptr;

    void openTable(GameMode mode = GameModeBot) {
        table = GameScene::createScene(mode, BotLevelBasic, 4, nullptr, nullptr);
        show(table);
        ASSERT_NE(table, nullptr);
        seat = table->getMainPlayer();
        ASSERT_NE(seat, nullptr);
    }
    // Runs until the local seat may place a card.
    bool untilLocalTurn() {
        for (int i = 0; i < 4000 && !seat->mayPlace(); ++i) {
            answerPopup();
            if (table->getTutorialLayer() && table->getTutorialLayer()->isVisible())
                tap(table->getTutorialLayer()->getOkayButton());
            engine::Director::getInstance()->fastForward(0.1f);
        }
        return seat->mayPlace();
    }
    VNCard* playable() const {
        for (VNCard* sprite : seat->handSprites)
            if (sprite->touchEnabled) return sprite;
        return nullptr;
    }
};

TEST_F(ScreenPartsTest, TheHandRowSpreadsOverAtLeastFifteenSlots) {
    openTable();
    // The hand panel of the table layout is 1300 wide.
    ASSERT_FLOAT_EQ(seat->getHandPanel()->getContentSize().width, 1300.f);
    struct Case { int cards; float spacing; float first; };
    for (const Case& c : {Case{13, 1300.f / 15.f, 130.f}, Case{20, 65.f, 32.5f}}) {
        while (static_cast<int>(seat->handSprites.size()) > c.cards) {
            seat->handSprites.back()->removeFromParent();
            seat->handSprites.popBack();
        }
        while (static_cast<int>(seat->handSprites.size()) < c.cards) {
            VNCard* extra = VNCard::spriteWithFrameName("Card_back.png");
            seat->getHandPanel()->addChild(extra);
            seat->handSprites.pushBack(extra);
        }
        seat->updateCardPositioningSystem();
        EXPECT_NEAR(seat->getSlotSpacing(), c.spacing, 0.01f) << c.cards;
        EXPECT_NEAR(seat->getFirstSlotX(), c.first, 0.01f) << c.cards;
    }
}

TEST_F(ScreenPartsTest, TwoTouchEndsWithin299MsPlayTheCardAndLaterOnesDoNot) {
    openTable();
    ASSERT_TRUE(untilLocalTurn());
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    VNCard* card = playable();
    ASSERT_NE(card, nullptr);
    const engine::Vec2 at = centreOf(card);
    events->injectTap(1, at);
    advance(0.3f);  // 300 ms and more: no double tap
    events->injectTap(1, at);
    advance(1.f / 60.f);
    EXPECT_TRUE(seat->mayPlace());
    events->injectTap(1, centreOf(card));
    advance(0.2f);
    events->injectTap(1, centreOf(card));
    advance(1.f / 60.f);
    EXPECT_FALSE(seat->mayPlace());
}

TEST_F(ScreenPartsTest, ADisconnectedSeatCannotPlayByDoubleTapEither) {
    openTable();
    ASSERT_TRUE(untilLocalTurn());
    seat->seatState = SeatStateDisconnected;
    seat->checkAndGetPlayerSelectedCard(centreOf(playable()));
    EXPECT_FALSE(seat->placeCardBasedOnDoubleTab());
    EXPECT_TRUE(seat->mayPlace());
}

TEST_F(ScreenPartsTest, ATimeOutWithoutAUsableSuggestionPlaysTheFirstCandidate) {
    openTable();
    seat->suggestion = [](Player&, RoundType, int, const CardList&) -> CardProperties* { return nullptr; };
    ASSERT_TRUE(untilLocalTurn());
    const std::size_t before = seat->hand.size();
    for (int i = 0; i < 200 && seat->hand.size() == before; ++i) advance(0.1f);
    EXPECT_EQ(seat->hand.size(), before - 1);
    EXPECT_EQ(seat->getShownCardCount(), static_cast<int>(seat->hand.size()));
    EXPECT_FALSE(seat->isTickRunning());
}

TEST_F(ScreenPartsTest, DroppingLeftOfTheFirstCardOutsideTheTurnMakesItFirst) {
    openTable();
    for (int i = 0; i < 100 && !seat->handSprites.empty() && seat->handSprites.at(0)->getNumberOfRunningActions(); ++i)
        advance(0.1f);
    engine::Director::getInstance()->fastForward(1.f);
    if (seat->mayPlace()) GTEST_SKIP() << "the local seat leads this deal";
    VNCard* last = seat->handSprites.back();
    VNCard* first = seat->handSprites.at(0);
    const engine::Vec2 firstAt = centreOf(first);
    drag(centreOf(last), firstAt - engine::Vec2(20.f, 0.f));
    advance(1.f);
    EXPECT_TRUE(seat->isHandArranged());
    EXPECT_EQ(seat->handSprites.at(0), last);
}

TEST_F(ScreenPartsTest, TheFifthTapOnTheOwnIconTurnsOnTheDebugDisplay) {
    openTable();
    // The icon layout's own touch panel carries the seat's listener.
    engine::Node* icon = seat->getIconRoot() ? seat->getIconRoot()->getChildByName("touchPanel") : nullptr;
    ASSERT_NE(icon, nullptr);
    for (int i = 0; i < 4; ++i) tap(icon);
    EXPECT_FALSE(table->getGameManager()->debugEnabled);
    tap(icon);
    EXPECT_TRUE(table->getGameManager()->debugEnabled);
}

// --- the result screen -------------------------------------------------------------

struct PayCase {
    int position;
    int players;
    GameMode mode;
    bool alreadyPaid;
    int paid;
};

class ResultPayTest : public ScreenPartsTest, public testing::WithParamInterface<PayCase> {};

TEST_P(ResultPayTest, PaysOnlineWinsOnce) {
    const PayCase c = GetParam();
    VNDataManager::getInstance()->setGameCoins(300);
    VNDataManager::getInstance()->setGameCoinsPaid(c.alreadyPaid);
    UserDefaultManager::getInstance()->setPlayerStatistics(3, 1000);
    int reported = 0;
    const auto serverReport = GameResultScene::coinReport();
    GameResultScene::coinReport() = [&reported](int coins) { reported += coins; };
    GameResultScene* result = GameResultScene::createScene(c.position, c.players, c.mode);
    GameResultScene::coinReport() = serverReport;
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(reported, c.paid);
    EXPECT_EQ(UserDefaultManager::getInstance()->getPlayerStatistics(3), 1000 + c.paid);
    const bool lost = c.position < 0 || c.position >= c.players;
    EXPECT_EQ(result->getLayout()->findDescendantByName("youLoss")->isVisible(), lost);
    EXPECT_EQ(result->getLayout()->findDescendantByName("youWon")->isVisible(), !lost);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultPayTest,
                         testing::Values(PayCase{3, 4, GameModeOnline, false, 300},
                                         PayCase{-1, 4, GameModeOnline, false, 0},
                                         PayCase{1, 4, GameModeOnline, true, 0},
                                         PayCase{2, 2, GameModeOnline, false, 0},  // the last place loses
                                         PayCase{1, 4, GameModeBot, false, 0}));

TEST_F(ScreenPartsTest, TwoSuccessfulSharesPayOnceAndACancelledOneNothing) {
    UserDefaultManager::getInstance()->setPlayerStatistics(3, 0);
    GameResultScene* result = GameResultScene::createScene(1, 4, GameModeBot);
    ASSERT_NE(result, nullptr);
    result->shareStateChanged(0);
    EXPECT_EQ(UserDefaultManager::getInstance()->getPlayerStatistics(3), 0);
    result->shareStateChanged(3);
    result->shareStateChanged(3);
    EXPECT_EQ(UserDefaultManager::getInstance()->getPlayerStatistics(3), GameResultScene::kShareReward);
}

TEST_F(ScreenPartsTest, AFinishedPlaceShowsItsBadgeAndAPlaceWithoutOneIsRefusedQuietly) {
    GameResultScene* second = GameResultScene::createScene(2, 4, GameModeBot);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->getLayout()->findDescendantByName("rank_2")->isVisible());
    EXPECT_TRUE(second->getLayout()->findDescendantByName("txtTitle")->isVisible());
    EXPECT_NE(GameResultScene::createScene(0, 4, GameModeBot), nullptr);
}

// --- the tutorial ------------------------------------------------------------------

TEST_F(ScreenPartsTest, TheTutorialTextsAndTipsAreThere) {
    auto manager = VNTutorialManager::create();
    EXPECT_GE(manager->getTipCount(), 16);
    EXPECT_EQ(manager->getTip(manager->getTipCount()), "");
    EXPECT_EQ(manager->getTip(-1), "");
    for (int step = 0; step < VNTutorialManager::kStepCount; ++step)
        EXPECT_NE(manager->texts.count(VNTutorialManager::textKeyForStep(step)), 0u) << step;
    EXPECT_EQ(VNTutorialManager::textKeyForStep(7), "Tutorial_Text9");
}

TEST_F(ScreenPartsTest, AStepThatShowsNothingKeepsTheOpenBubblesContinuation) {
    openTable(GameModeTutorial);
    VNTutorialManager* tutorial = table->getTutorialManager();
    ASSERT_NE(tutorial, nullptr);
    TutorialLayer* layer = table->getTutorialLayer();
    tutorial->shown.fill(false);
    layer->setVisible(false);
    int folded = 0;
    int borrowed = 0;
    tutorial->callTutorialStep(3, [&folded] { ++folded; });
    ASSERT_TRUE(layer->isVisible());
    EXPECT_TRUE(table->getGameManager()->isPaused());
    tutorial->shown[5] = true;  // step 6 already shown
    tutorial->callTutorialStep(6, [&borrowed] { ++borrowed; });
    tap(layer->getOkayButton());
    EXPECT_EQ(folded, 1);
    EXPECT_EQ(borrowed, 0);
    EXPECT_FALSE(layer->isVisible());
    // With no bubble up, a step that shows nothing goes on at once.
    tutorial->callTutorialStep(6, [&borrowed] { ++borrowed; });
    EXPECT_EQ(borrowed, 1);
    // A missing text gives an empty bubble that can still be closed.
    tutorial->texts.clear();
    tutorial->callTutorialStep(0, nullptr);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->getLabel()->getString(), "");
    tap(layer->getOkayButton());
    EXPECT_FALSE(layer->isVisible());
}
