/*
 * Drives two seat widgets without a running table: the card counter, which sets a label and plays
 * a clip for certain counts, and the turn indicator, whose icon clips decide when the clock ring
 * is drawn. The indicator reports its ring through a callback, and the test ends its clips by hand
 * with iconClipFinished, so the order of calls takes the place of time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/AutoreleasePool.h"
#include "table/PlayerCardCounter.h"
#include "table/PlayerTurnIndicator.h"
#include "platform/engine/ui/Text.h"

namespace {

class SeatWidgetsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

TEST_F(SeatWidgetsTest, AnotherSeatsCounterPlaysAClipOnlyWhenItsCountChanges) {
    PlayerCardCounter* counter = PlayerCardCounter::create(PlayerTypeComputer);
    ASSERT_NE(counter, nullptr);
    // The first increment brings a fresh counter to 0 and already plays a clip, which is why the
    // totals in the table below start at 2.
    counter->incrementCount();
    EXPECT_EQ(counter->getLastCount(), 0);
    EXPECT_EQ(counter->lastClip(), "card_count_0");
    struct Step {
        int count;
        const char* clip;
        int played;
    };
    // The second 5 plays nothing because the count is unchanged. 7, 13 and -1 are changes that
    // play nothing either, so the total stays at 3 until 2 brings it to 4. The label follows the
    // count at every step, even at -1.
    const std::vector<Step> steps = {{5, "card_count_5", 2}, {5, "", 2}, {6, "card_count_6", 3},
                                     {7, "", 3},             {13, "", 3}, {-1, "", 3}, {2, "card_count_2", 4}};
    for (const Step& step : steps) {
        counter->setCount(step.count);
        EXPECT_EQ(counter->lastClip(), step.clip) << step.count;
        EXPECT_EQ(counter->clipsPlayed(), step.played) << step.count;
        EXPECT_EQ(counter->getLabelText(), std::to_string(step.count));
    }
}

TEST_F(SeatWidgetsTest, TheLocalSeatsCounterOnlyShowsTheNumber) {
    PlayerCardCounter* counter = PlayerCardCounter::create(PlayerTypeLocal);
    counter->setCount(3);
    EXPECT_EQ(counter->getLabelText(), "3");
    EXPECT_EQ(counter->clipsPlayed(), 0);
    engine::Node* badge = counter->findDescendantByName("cardCountBg");
    ASSERT_NE(badge, nullptr) << "the counter layout did not load";
    EXPECT_FALSE(badge->isVisible()) << "the local player sees the hand itself";
}

TEST_F(SeatWidgetsTest, AnotherSeatsBadgeAppearsWithItsFirstCountAndShowsTheNumber) {
    PlayerCardCounter* counter = PlayerCardCounter::create(PlayerTypeRemote);
    engine::Node* badge = counter->findDescendantByName("cardCountBg");
    ASSERT_NE(badge, nullptr);
    // The cast gives null for a node of another type, so the assertion below catches a wrong
    // widget as well as a missing one.
    auto* label = dynamic_cast<engine::ui::Text*>(badge->findDescendantByName("txtCardCount"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(badge->isVisible());
    for (int count : {13, 4}) {
        counter->setCount(count);
        EXPECT_TRUE(badge->isVisible()) << count;
        EXPECT_EQ(label->getString(), std::to_string(count));
    }
}

TEST_F(SeatWidgetsTest, TheIndicatorShowsTheClockOnlyAtTheEndOfItsOwnIndicateClip) {
    // Declared before the indicator, whose callback holds a reference to it, so that it is
    // destroyed after it.
    std::vector<TurnRingState> drawn;
    PlayerTurnIndicator indicator(nullptr, nullptr, [&](const TurnRingState& s) { drawn.push_back(s); }, nullptr);
    indicator.reset();
    EXPECT_EQ(indicator.lastClip(), "") << "reset plays nothing before the seat has played";

    indicator.indicate();
    EXPECT_EQ(indicator.lastClip(), "Indicate");
    EXPECT_TRUE(indicator.hasLastFrameCall());
    // Ending the clip runs the last-frame call that indicate() set up, and that call draws the
    // ring visible.
    indicator.iconClipFinished();
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(drawn.back().visible);

    // A badge clip during a turn must not bring the clock back at its end.
    indicator.indicate();
    indicator.showRank();
    EXPECT_FALSE(indicator.hasLastFrameCall());

    indicator.setRing(106.0, -1);
    EXPECT_DOUBLE_EQ(indicator.ring().percent, 106.0) << "kept as asked; the drawn ring clamps";
    indicator.setRing(20.0, 127);
    EXPECT_EQ(indicator.ring().green, 127);
    // Playing hides the ring and puts it back to full and untinted, so the 20 percent and green
    // 127 set above do not carry over into the next turn.
    indicator.setPlayedForCurrentRound();
    EXPECT_EQ(indicator.lastClip(), "Deindicate");
    EXPECT_FALSE(drawn.back().visible);
    EXPECT_DOUBLE_EQ(drawn.back().percent, 100.0);
    EXPECT_EQ(drawn.back().green, 255);
    EXPECT_TRUE(indicator.isPlayedThisRound());
    // Unlike the reset at the top, this one follows a played turn, so it has a clip to play and a
    // mark to clear.
    indicator.reset();
    EXPECT_EQ(indicator.lastClip(), "Reset");
    EXPECT_FALSE(indicator.isPlayedThisRound());

    indicator.popIcon();
    indicator.iconClipFinished();
    EXPECT_EQ(indicator.lastClip(), "Deindicate") << "the waiting room's pop marks the seat as played";
}

}  // namespace
