// What the seats show beyond their cards on a real bot table: the effects
// of taking cards and of finishing, a finished seat's icon, and the icon's
// particles standing still with the game.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Vector.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/Widget.h"
#include "table/GameScene.h"
#include "table/RoundResult.h"
#include "table/VNCard.h"
#include "table/VNGameManager.h"
#include "table/VNPlayer.h"
#include "tests/table/screens/TableScreenFixture.h"
#include "ui/CommonPopup.h"

namespace {

class SeatEffectsTest : public TableScreenFixture {
protected:
    void SetUp() override {
        TableScreenFixture::SetUp();
        table = GameScene::createScene(GameModeBot, BotLevelBasic, 4, nullptr, nullptr);
        show(table);
        ASSERT_NE(table, nullptr);
    }
    VNGameManager& game() const { return *table->getGameManager(); }
    // Plays on (the local seat's turns time out and its assistant plays
    // them) until the condition holds; false after `limit` virtual seconds.
    bool playUntil(const std::function<bool()>& condition, double limit = 900.0) {
        return playTableUntil(table, condition, limit);
    }
    static bool running(const VNPlayer* seat) {
        const auto& cuts = seat->getCutParticles();
        return !cuts.empty() && cuts.front()->isActive();
    }
    static std::vector<engine::Node*> winEffects(VNPlayer* seat) {
        std::vector<engine::Node*> found;
        for (engine::Node* child : seat->getChildren())
            if (child->getName().rfind("Particles/W", 0) == 0) found.push_back(child);
        return found;
    }

    GameScene* table = nullptr;
};

TEST_F(SeatEffectsTest, ASeatTakingCardsPlaysItsCutEffectsAndAFinishingSeatItsWinEffects) {
    for (VNPlayer* seat : game().seats) {
        ASSERT_EQ(seat->getCutParticles().size(), 2u) << "Particles/Cut1.plist and Cut2.plist";
        EXPECT_FALSE(running(seat)) << "still until the seat receives cards";
    }
    // The first pile taken after a cut.
    VNPlayer* taker = nullptr;
    ASSERT_TRUE(playUntil([&] {
        for (VNPlayer* seat : game().seats)
            if (seat->cutPilesTaken > 0) taker = seat;
        return taker != nullptr;
    }));
    EXPECT_TRUE(running(taker));
    for (engine::ParticleSystem* cut : taker->getCutParticles()) EXPECT_TRUE(cut->isActive());

    VNPlayer* finished = nullptr;
    ASSERT_TRUE(playUntil([&] {
        for (VNPlayer* seat : game().seats)
            if (seat->isFinished()) finished = seat;
        return finished != nullptr;
    }));
    const std::vector<engine::Node*> effects = winEffects(finished);
    ASSERT_EQ(effects.size(), 3u) << "WIn0, Win1 and Win2";
    for (engine::Node* effect : effects) {
        EXPECT_FLOAT_EQ(effect->getPositionX(), finished->getContentSize().width / 2.f);
        EXPECT_FLOAT_EQ(effect->getPositionY(), 120.f);
        EXPECT_EQ(effect->getLocalZOrder(), -1);
    }
    // The effects play once and go.
    engine::Director::getInstance()->fastForward(5.f);
    EXPECT_TRUE(winEffects(finished).empty());
}

TEST_F(SeatEffectsTest, AFinishedSeatsIconStaysButTakesNoTouch) {
    VNPlayer* finished = nullptr;
    ASSERT_TRUE(playUntil([&] {
        for (VNPlayer* seat : game().seats)
            if (seat != game().getMainPlayer() && seat->isFinished()) finished = seat;
        return finished != nullptr;
    }));
    auto* panel = dynamic_cast<engine::ui::Widget*>(finished->getIconRoot()->findDescendantByName("touchPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible()) << "disabled, not hidden";
    EXPECT_FALSE(panel->isTouchEnabled());
    if (table->getCommonPopup()->isVisible()) answerPopup();
    advance(1.f);
    tap(panel);
    EXPECT_FALSE(table->getCommonPopup()->isVisible()) << "no borrow asked of a finished seat";
}

// A computer seat taking a neighbour's hand: up to 13 cards show on the
// banner and then fly from it to the seat's place; more fly in face down
// from the lender, one every 0.1 s.
TEST_F(SeatEffectsTest, AComputerSeatsBorrowedCardsFlyToItsPlace) {
    ASSERT_TRUE(playUntil([&] { return !game().dealing; }));
    tap(table->getLayoutRoot()->findDescendantByName("btnPause"));  // no seat plays meanwhile
    engine::Node* centre = game().centerNode;
    auto flying = [centre] {
        std::vector<VNCard*> cards;
        for (engine::Node* child : centre->getChildren())
            if (auto* card = dynamic_cast<VNCard*>(child)) cards.push_back(card);
        return cards;
    };
    auto near = [](const engine::Vec2& a, const engine::Vec2& b) { return a.distance(b) < 1.f; };
    VNPlayer* first = game().getSeat(1);
    VNPlayer* lender = game().getSeat(2);
    ASSERT_EQ(first->leftPlayer, lender);
    ASSERT_TRUE(game().tableCards.empty());
    const std::size_t lent = lender->hand.size() + (lender->getPendingCard() ? 1 : 0);
    ASSERT_TRUE(game().cardBorrow(first, lender));
    RoundResult* banners = game().roundResult;
    ASSERT_NE(banners->getCurrent(), nullptr) << "the borrowed-cards banner";
    ASSERT_TRUE(flying().empty());
    for (int i = 0; i < 600 && banners->getCurrent(); ++i) advance(1.f / 60.f);
    ASSERT_EQ(banners->getCurrent(), nullptr);
    const std::vector<VNCard*> shown = flying();
    ASSERT_EQ(shown.size(), lent) << "the banner's cards, now on the table";
    advance(0.5f);
    for (VNCard* card : flying()) EXPECT_TRUE(near(card->getPosition(), first->getPlaceHolderPosition()));
    advance(0.1f);
    EXPECT_TRUE(flying().empty()) << "arrived and gone";

    // The seat on its other side takes all of them: more than 13, no banner.
    VNPlayer* second = game().getSeat(3);
    ASSERT_EQ(second->rightPlayer, first) << "the lender left the ring";
    const std::size_t many = first->hand.size() + (first->getPendingCard() ? 1 : 0);
    ASSERT_GT(many, 13u);
    ASSERT_TRUE(game().cardBorrow(second, first));
    EXPECT_EQ(banners->getCurrent(), nullptr);
    // Held here, so that the cards that arrived (and left the table) can still be read.
    engine::Vector<VNCard*> backs;
    for (VNCard* back : flying()) backs.pushBack(back);
    ASSERT_EQ(backs.size(), many);
    for (VNCard* back : backs) EXPECT_TRUE(near(back->getPosition(), first->getPlaceHolderPosition()));
    advance(0.65f);
    VNCard* firstBack = backs.at(0);
    VNCard* lastBack = backs.at(backs.size() - 1);
    EXPECT_TRUE(near(firstBack->getPosition(), second->getPlaceHolderPosition())) << "the first, after 0.1 + 0.5 s";
    EXPECT_EQ(firstBack->getParent(), nullptr) << "the first arrived and went";
    EXPECT_TRUE(near(lastBack->getPosition(), first->getPlaceHolderPosition())) << "the last waits";
    advance(0.1f * static_cast<float>(many) + 0.1f);
    EXPECT_TRUE(flying().empty());
}

TEST_F(SeatEffectsTest, TheIconParticlesStandStillWhileTheGameIsPausedAndGoOnAfter) {
    // A computer seat's turn, its clock running.
    VNPlayer* turn = nullptr;
    ASSERT_TRUE(playUntil([&] {
        VNPlayer* seat = game().getSeat(game().currentSeat);
        if (seat && seat != game().getMainPlayer() && seat->isClockRunning() && !game().isPaused() &&
            seat->getIconParticleTimeline() && seat->getIconParticleTimeline()->isPlaying())
            turn = seat;
        return turn != nullptr;
    }));
    engine::timeline::ActionTimeline* particles = turn->getIconParticleTimeline();
    const int frame = particles->getCurrentFrame();
    engine::Node* pause = table->getLayoutRoot()->findDescendantByName("btnPause");
    tap(pause);
    ASSERT_TRUE(game().isPaused());
    engine::Director::getInstance()->fastForward(2.f);
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_LE(particles->getCurrentFrame(), frame + 1) << "held where the pause found it";
    tap(pause);
    advance(0.1f);
    EXPECT_TRUE(particles->isPlaying());
}

}  // namespace
