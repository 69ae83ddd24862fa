#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/AutoreleasePool.h"
#include "table/RoundResult.h"
#include "tests/table/TableGame.h"

namespace {

// A banner layer on an idle table (no cards dealt, so the game itself does
// nothing while the banners play).
class RoundResultTest : public ::testing::Test {
protected:
    RoundResultTest() : game(idleTable()) {
        layer = RoundResult::create();
        layer->retain();
        layer->setGameManager(&game.manager());
        game.manager().roundNumber = 3;
        game.manager().roundLeader = 0;
    }
    ~RoundResultTest() override {
        layer->release();
    }
    static TableGame::Options idleTable() {
        TableGame::Options options;
        options.hands = {{}, {}, {}, {}};
        options.withBanners = false;
        return options;
    }
    static CardList cards(std::initializer_list<const char*> list, std::initializer_list<int> owners) {
        CardList out;
        auto owner = owners.begin();
        for (const char* code : list) {
            CardProperties* card = CardProperties::createWithWireCode(code);
            card->ownerId = *owner++;
            out.pushBack(card);
        }
        return out;
    }
    bool paused() const { return const_cast<TableGame&>(game).manager().isPaused(); }

    TableGame game;
    RoundResult* layer = nullptr;
    std::vector<std::string> calls;
};

TEST_F(RoundResultTest, AFoldAwayHoldsTheGameTwoSecondsThenRunsItsFollowUp) {
    layer->addNewRoundResult(RoundResultFoldAway, [&](RoundResultDetail*) { calls.push_back("fold"); }, "",
                             cards({"14-1", "10-1", "2-1", "5-1"}, {0, 1, 2, 3}), CardList{}, nullptr, nullptr);
    EXPECT_TRUE(paused());
    game.advance(1.95);
    EXPECT_TRUE(paused());
    EXPECT_TRUE(calls.empty());
    game.advance(0.1);
    EXPECT_FALSE(paused());
    EXPECT_EQ(calls, (std::vector<std::string>{"fold"}));
    EXPECT_EQ(game.manager().lastRoundLog, " R2(F->S: 0:A, 1:10, 2:2, 3:5, LP0 NP0)");
}

TEST_F(RoundResultTest, ACutAndABorrowPlayOneAfterTheOther) {
    layer->addNewRoundResult(RoundResultCut, [&](RoundResultDetail*) { calls.push_back("cut"); }, "",
                             cards({"13-2", "2-2", "5-3"}, {0, 1, 2}), CardList{}, nullptr, nullptr);
    layer->addNewRoundResult(RoundResultShowCards,
                             [&](RoundResultDetail* d) { calls.push_back("show " + std::to_string(d->cards.size())); },
                             "", CardList{}, cards({"2-4", "3-4"}, {1, 1}), nullptr, nullptr);
    EXPECT_EQ(game.manager().lastRoundLog, " R2(C->{0:H:K}, {1:H:2}, {2:C:5}, LP0 NP0)");
    EXPECT_EQ(layer->getQueue().size(), 1u);
    game.advance(1.8);
    EXPECT_EQ(calls, (std::vector<std::string>{"cut"}));
    EXPECT_TRUE(paused()) << "the borrow banner holds the game in turn";
    game.advance(RoundResult::kShowCardsDuration - 0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"cut"}));
    game.advance(0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"cut", "show 2"}));
    EXPECT_FALSE(paused());
    EXPECT_EQ(layer->getCurrent(), nullptr);
}

TEST_F(RoundResultTest, AShowOfNoCardsStillFinishes) {
    layer->addNewRoundResult(RoundResultShowCards, [&](RoundResultDetail*) { calls.push_back("show"); }, "",
                             CardList{}, CardList{}, nullptr, nullptr);
    game.advance(RoundResult::kShowCardsDuration + 0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"show"}));
}

TEST_F(RoundResultTest, AFlushDropsEverythingAndAStaleFinishDoesNothing) {
    layer->addNewRoundResult(RoundResultCut, [&](RoundResultDetail*) { calls.push_back("old cut"); }, "",
                             cards({"13-2", "5-3"}, {0, 1}), CardList{}, nullptr, nullptr);
    layer->addNewRoundResult(RoundResultShowCards, [&](RoundResultDetail*) { calls.push_back("old show"); }, "",
                             CardList{}, CardList{}, nullptr, nullptr);
    game.advance(1.0);
    layer->clearOldRoundResults();
    EXPECT_FALSE(paused());
    // A new result started after the flush keeps its own full time.
    layer->addNewRoundResult(RoundResultFoldAway, [&](RoundResultDetail*) { calls.push_back("new fold"); }, "",
                             cards({"2-1"}, {0}), CardList{}, nullptr, nullptr);
    game.advance(1.0);
    EXPECT_TRUE(calls.empty()) << "the flushed cut's timer must not finish the new result";
    EXPECT_TRUE(paused());
    game.advance(1.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"new fold"}));
    game.advance(5.0);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(RoundResultTest, ABannerEndingDoesNotLiftAnotherOwnersPause) {
    game.manager().pause.hold(GamePause::Tutorial);
    layer->addNewRoundResult(RoundResultFoldAway, nullptr, "", cards({"2-1"}, {0}), CardList{}, nullptr, nullptr);
    game.advance(2.1);
    EXPECT_TRUE(paused());
    game.manager().pause.release(GamePause::Tutorial);
    EXPECT_FALSE(paused());
    game.manager().pause.release(GamePause::Tutorial);
    EXPECT_FALSE(game.manager().pause.isHeldBy(GamePause::Tutorial));
}

TEST(RoundLogLineTest, CutsWithoutARankedCardLeaveOutLeaderAndHighest) {
    CardList one;
    CardProperties* card = CardProperties::createWithWireCode("5-3");
    card->ownerId = 2;
    one.pushBack(card);
    EXPECT_EQ(RoundResult::roundLogLine(RoundResultCut, 4, 1, one), " R3(C->{2:C:5}, )");
    EXPECT_EQ(RoundResult::roundLogLine(RoundResultFoldAway, 4, 1, one), " R3(F->C: 2:5, LP1 NP2)");
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
