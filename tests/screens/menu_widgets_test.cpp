// The main menu's widgets on their own: the level pop-up, the drop-down,
// the friend-activity strip, the topper card and the animated background.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/BuddyDetail.h"
#include "online/PeekNotificationHandler.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Director.h"
#include "platform/engine/RandomHelper.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Widget.h"
#include "screens/BackgroundFx.h"
#include "screens/BotPlayPopup.h"
#include "screens/MenuPopup.h"
#include "screens/PeekNotification.h"
#include "screens/RandomPlayerNotification.h"
#include "tests/screens/MenuFixture.h"

namespace menutest {
namespace {

// The clip the timeline plays, or last played, by its frame range.
std::string clipOf(const engine::timeline::ActionTimeline* timeline) {
    for (const auto& clip : timeline->getData().clips)
        if (clip.startFrame == timeline->getStartFrame() && clip.endFrame == timeline->getEndFrame()) return clip.name;
    return "";
}

class MenuWidgetsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        stage = StandIn::create("stage");
        engine::Director::getInstance()->runWithScene(stage);
        driver.frame();
    }
    // A widget on the stage, at the middle of the screen.
    template <class T>
    T* put(T* node) {
        EXPECT_NE(node, nullptr);
        stage->addChild(node, 10);
        return node;
    }
    StandIn* stage = nullptr;
};

// --- the level pop-up ---

TEST_F(MenuWidgetsTest, TheLevelsAnswerOnlyOnceTheFirstAppearHasPlayedAndEachChoiceAfterDisappear) {
    std::vector<std::string> chosen;
    auto* popup = put(BotPlayPopup::create([&] { chosen.push_back("basic"); }, [&] { chosen.push_back("intermediate"); },
                                           [&] { chosen.push_back("advance"); }, [&] { chosen.push_back("blanket"); }));
    EXPECT_FALSE(popup->isVisible());
    popup->show();
    driver.tap(popup->getBasicButton());  // during the first "Appear"
    pass(0.5f);
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(popup->isVisible());
    // Closing by the blanket and opening again, any number of times.
    // The blanket where no button covers it, near a corner of the screen.
    const engine::Vec2 corner(30.0f, 60.0f);
    for (int i = 0; i < 3; ++i) {
        driver.finger().tap(corner);
        EXPECT_TRUE(chosen.size() == static_cast<std::size_t>(i)) << "before \"Disappear\" has played";
        pass(0.5f);
        EXPECT_FALSE(popup->isVisible());
        ASSERT_EQ(chosen.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(chosen.back(), "blanket");
        popup->show();
        EXPECT_TRUE(popup->getBlanket()->isTouchEnabled());
    }
    // On a later opening the levels answer during "Appear" too.
    driver.tap(popup->getAdvanceButton());
    pass(0.5f);
    EXPECT_EQ(chosen.back(), "advance");
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(popup->getAdvanceButton()->isTouchEnabled());
}

// --- the drop-down ---

TEST_F(MenuWidgetsTest, TheDropDownTogglesAndEachItemAnswersByItsNodeAndItsButton) {
    std::vector<std::string> items;
    auto* menu = put(MenuPopup::create([&] { items.push_back("buddies"); }, [&] { items.push_back("leaderboard"); },
                                       [&] { items.push_back("achievements"); }, [&] { items.push_back("settings"); }));
    menu->setPosition(engine::Vec2(700, 500));
    menu->toggleShow();
    EXPECT_TRUE(menu->isShown());
    EXPECT_EQ(clipOf(menu->getTimeline()), "Appear");
    pass(0.5f);
    const struct {
        const char* item;
        const char* callback;
    } cases[] = {{"item_Buddy", "buddies"},
                 {"item_Leaderboard", "leaderboard"},
                 {"item_Achievements", "achievements"},
                 {"item_Settings", "settings"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        engine::Node* item = menu->findDescendantByName(c.item);
        ASSERT_NE(item, nullptr);
        items.clear();
        driver.tap(item->getChildByName("btnItem"));
        // The button swallows the touch: its item does not answer it as well.
        EXPECT_EQ(items, std::vector<std::string>{c.callback});
        // The item's own node, where its button does not cover it.
        item->getChildByName("btnItem")->setVisible(false);
        items.clear();
        driver.tap(item);
        EXPECT_EQ(items, std::vector<std::string>{c.callback});
        item->getChildByName("btnItem")->setVisible(true);
    }
    EXPECT_TRUE(menu->isShown()) << "an item does not close the drop-down";
    menu->toggleShow();
    EXPECT_FALSE(menu->isShown());
    EXPECT_EQ(clipOf(menu->getTimeline()), "Disappear");
}

// --- the friend-activity strip ---

class StripTest : public MenuWidgetsTest {
protected:
    void queue(const std::vector<std::string>& texts) {
        for (const std::string& text : texts) {
            PeekNotificationWithType* notice = PeekNotificationWithType::createWithType(PeekNotificationTypeFriendLoggedIn);
            notice->text = text;
            PeekNotificationHandler::getInstance()->addNotification(notice);
        }
    }
    std::vector<std::string> queued() const {
        std::vector<std::string> out;
        for (PeekNotificationWithType* n : PeekNotificationHandler::getInstance()->noticeQueue) out.push_back(n->text);
        return out;
    }
    PeekNotification* makeStrip() {
        strip = put(PeekNotification::create(PeekNotificationHandler::getInstance()->noticeQueue));
        strip->setPosition(engine::Vec2(384, 32));
        return strip;
    }
    std::string first() const { return strip->getFirstText()->getString(); }
    std::string second() const { return strip->getSecondText()->getString(); }
    PeekNotification* strip = nullptr;
};

TEST_F(StripTest, ASingleNoticeIsShownOnceAndHiddenAtTheNextTick) {
    queue({"- A"});
    makeStrip()->show();
    EXPECT_EQ(first(), "- A");
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(strip->isAppearing());
    pass(1.0f);
    EXPECT_TRUE(strip->isShowing());
    pass(4.05f);  // the tick, 5 s after the strip was made
    EXPECT_EQ(clipOf(strip->getTimeline()), "Disappear");
    pass(1.0f);
    EXPECT_FALSE(strip->isShowing());
}

TEST_F(StripTest, ThreeNoticesRollOnOnceAndTheLastStaysQueued) {
    queue({"- A", "- B", "- C"});
    makeStrip();
    // The copy made at creation gives way to the handler's queue.
    EXPECT_EQ(strip->getNotices().size(), 3u);
    strip->show();
    EXPECT_EQ(queued(), (std::vector<std::string>{"- B", "- C"}));
    pass(5.05f);
    EXPECT_EQ(clipOf(strip->getTimeline()), "updateMsg");
    EXPECT_EQ(first(), "- B");
    EXPECT_EQ(second(), "- C");
    EXPECT_EQ(queued(), std::vector<std::string>{"- C"});
    pass(5.0f);
    EXPECT_EQ(clipOf(strip->getTimeline()), "Disappear");
    // The notice on screen goes down with the strip.
    EXPECT_EQ(second(), "- C");
    pass(1.0f);
    EXPECT_FALSE(strip->isShowing());
    EXPECT_EQ(queued(), std::vector<std::string>{"- C"});
}

TEST_F(StripTest, TwoQueuedNoticesRollOnAtTheTickWhetherTheStripIsHiddenOrOnItsWayUp) {
    queue({"- A"});
    makeStrip()->show();
    pass(6.0f);  // shown, then hidden at the first tick
    ASSERT_FALSE(strip->isShowing());
    queue({"- B", "- C"});
    pass(5.0f);  // a tick with two notices: the hidden strip rolls on to them and shows
    EXPECT_EQ(clipOf(strip->getTimeline()), "updateMsg");
    EXPECT_TRUE(strip->isShowing());
    EXPECT_EQ(first(), "- B");
    EXPECT_EQ(second(), "- C");
    EXPECT_EQ(queued(), std::vector<std::string>{"- C"});
    pass(5.0f);  // one left: the strip hides, C stays queued
    ASSERT_FALSE(strip->isShowing());

    queue({"- D", "- E"});
    strip->show();  // C; D and E wait
    EXPECT_EQ(first(), "- C");
    pass(1.0f);
    ASSERT_TRUE(strip->isShowing());
    // Just before the next tick the strip starts hiding; the tick rolls on
    // over it, and the strip must stay marked as showing once it has.
    pass(2.85f);
    strip->hide();
    pass(0.2f);
    ASSERT_EQ(clipOf(strip->getTimeline()), "updateMsg");
    pass(1.0f);
    EXPECT_TRUE(strip->isShowing());
    EXPECT_EQ(first(), "- D");
    EXPECT_EQ(second(), "- E");
}

TEST_F(StripTest, ATickDuringAppearRollsOnAtOnceAndTheStripCountsAsShowing) {
    queue({"- A", "- B", "- C"});
    makeStrip();
    pass(4.9f);
    strip->show();  // A comes up; the tick falls while "Appear" plays
    ASSERT_TRUE(strip->isAppearing());
    pass(0.2f);
    EXPECT_EQ(clipOf(strip->getTimeline()), "updateMsg");
    EXPECT_TRUE(strip->isShowing());
    EXPECT_FALSE(strip->isAppearing()) << "the strip is up, no longer on its way";
    EXPECT_EQ(first(), "- B");
    EXPECT_EQ(second(), "- C");
    EXPECT_EQ(queued(), std::vector<std::string>{"- C"});
    pass(5.0f);
    EXPECT_EQ(clipOf(strip->getTimeline()), "Disappear");
}

// --- the topper card ---

TEST_F(MenuWidgetsTest, TheTopperCardShowsThePictureOrTheIconTheNameAndTheRank) {
    auto* card = put(RandomPlayerNotification::create());
    const struct {
        bool pictureVisible;
        std::uint64_t socialId;
        bool male;
        const char* name;
        int rank;
        bool global;
        const char* shows;  // "picture", "male", "female"
        const char* nameShown;
        const char* rankShown;
    } cases[] = {
        {true, 0, true, "Ten chars!", 1, true, "male", "Ten chars!", "Global: 1"},
        {false, 4242, false, "Anna", 1, false, "female", "Anna", "Friends: 1"},
        {true, 4242, true, "Johannes Brahms", 12, true, "picture", "Johannes", "Global: 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuddyDetail detail;
        detail.isPictureVisible = c.pictureVisible;
        detail.facebookId = c.socialId;
        detail.isMale = c.male;
        detail.name = c.name;
        card->setBuddyDetail(detail, c.rank, c.global);
        EXPECT_EQ(card->getPictureClip()->isVisible(), std::string(c.shows) == "picture");
        EXPECT_EQ(card->getMaleIcon()->isVisible(), std::string(c.shows) == "male");
        EXPECT_EQ(card->getFemaleIcon()->isVisible(), std::string(c.shows) == "female");
        EXPECT_EQ(card->getNameText()->getString(), c.nameShown);
        EXPECT_EQ(card->getRankText()->getString(), c.rankShown);
        EXPECT_EQ(clipOf(card->getTimeline()), "Appear");
        // One picture at a time, however often the card is filled.
        EXPECT_LE(card->getPictureClip()->getChildrenCount(), 1u);
    }
    card->hide();
    EXPECT_EQ(clipOf(card->getTimeline()), "Disappear");
}

// --- the animated background ---

class BackgroundTest : public MenuWidgetsTest {
protected:
    void SetUp() override {
        MenuWidgetsTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(BackgroundFx::kFrames);
        background = put(engine::Sprite::create("MainBackground.png"));
        ASSERT_GT(background->getContentSize().width, 0.0f);
    }
    engine::Sprite* background = nullptr;
};

TEST_F(BackgroundTest, EachShineWaitsItsOwnRandomOneToThreeSecondsAndTheExtraShineKeepsItsRhythm) {
    constexpr std::uint32_t kSeed = 77;
    engine::RandomHelper::seed(kSeed);
    BackgroundFx* fx = BackgroundFx::create(background);
    ASSERT_NE(fx, nullptr);
    // The same draws in the same order: signs 1, 2, 3, 4, 5.
    std::mt19937 replay(kSeed);
    float waits[6];
    for (int sign = 1; sign <= 5; ++sign) waits[sign] = 1.0f + 2.0f * static_cast<float>(engine::RandomHelper::random01(replay));
    std::vector<float> distinct(waits + 1, waits + 6);
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end()) << "no common rhythm";
    for (int sign = 1; sign <= 5; ++sign) {
        EXPECT_GE(waits[sign], 1.0f);
        EXPECT_LT(waits[sign], 3.0f);
    }
    // Every shine rests where it starts until its own wait is over, then sweeps.
    engine::Vec2 start[6];
    float moved[6] = {0, 0, 0, 0, 0, 0};
    for (int sign = 1; sign <= 5; ++sign) start[sign] = fx->getShine(sign)->getPosition();
    for (int frame = 1; frame <= 4 * 60; ++frame) {
        driver.frame();
        for (int sign = 1; sign <= 5; ++sign)
            if (moved[sign] == 0.0f && fx->getShine(sign)->getPosition() != start[sign])
                moved[sign] = static_cast<float>(frame) / 60.0f;
    }
    for (int sign = 1; sign <= 5; ++sign) EXPECT_NEAR(moved[sign], waits[sign], 1.5f / 60.0f) << "sign " << sign;

    // The menu's extra shine on sign 3: a sweep every 1.6 s from the start.
    BackgroundFx::addExtraLayer(background);
    engine::Sprite* extra = nullptr;
    for (engine::Node* child : background->getChildren())
        if (child != fx->getSignMask(3) && child->getPosition() == fx->getSignMask(3)->getPosition())
            extra = static_cast<engine::Sprite*>(child->getChildren().at(0));
    ASSERT_NE(extra, nullptr);
    const engine::Vec2 extraStart = extra->getPosition();
    for (int cycle = 0; cycle < 3; ++cycle) {
        pass(0.3f);
        EXPECT_NE(extra->getPosition(), extraStart) << "sweeping in cycle " << cycle;
        pass(1.2f);
        EXPECT_LT(extra->getPosition().distance(extraStart), 0.01f) << "back and waiting in cycle " << cycle;
        pass(0.1f);
    }
}

TEST_F(BackgroundTest, TheShinesOfSignsThreeAndFourAreShapedAndTheEffectsGoWithTheBackground) {
    auto bringToLifeAndDrop = [this] {
        engine::Sprite* another = put(engine::Sprite::create("MainBackground.png"));
        BackgroundFx* fx = BackgroundFx::create(another);
        BackgroundFx::addExtraLayer(another);
        ASSERT_NE(fx, nullptr);
        EXPECT_FLOAT_EQ(fx->getShine(4)->getScaleX(), 0.5f);
        EXPECT_EQ(fx->getShine(4)->getOpacity(), 175);
        EXPECT_FLOAT_EQ(fx->getShine(3)->getScaleY(), 0.55f);
        EXPECT_FLOAT_EQ(fx->getShine(3)->getScaleX(), 1.0f);
        // The loops keep running, many cycles, with the sprite alone holding them.
        pass(8.0f);
        another->removeFromParent();
        pass(0.1f);
    };
    bringToLifeAndDrop();  // the particles' pictures stay cached
    const std::size_t before = engine::Ref::getLiveCount();
    bringToLifeAndDrop();
    EXPECT_EQ(engine::Ref::getLiveCount(), before) << "the effects outlived their background";
}

}  // namespace
}  // namespace menutest
