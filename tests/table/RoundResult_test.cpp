/*
 * Tests how RoundResult queues banners, holds the game while one plays and runs the follow-up when
 * it ends. A result starts at once when nothing is playing and waits in the queue otherwise;
 * game.advance moves the time and the follow-ups leave their marks in calls. Most timing checks
 * sit just before and just after an expected end, so a changed duration fails on one side. Other
 * tests cover the card place-holders, the message box and the round log text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/Text.h"
#include "table/RoundResult.h"
#include "tests/table/TableGame.h"

namespace {

using Sprites = engine::Vector<VNCard*>;

// A banner layer on an idle table (no cards dealt, so the game itself does
// nothing while the banners play).
class RoundResultTest : public ::testing::Test {
protected:
    RoundResultTest() : game(idleTable()) {
        layer = RoundResult::create();
        // The fixture's own reference keeps the layer valid until the destructor, which releases
        // it before the game member is destroyed.
        layer->retain();
        // On the screen, so that the banner layout's clips play.
        engine::Director::getInstance()->getRunningScene()->addChild(layer);
        layer->setGameManager(&game.manager());
        // The log prints the number before this one, so 3 appears as R2 in the expected lines, and
        // leader 0 as LP0.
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
    // Pairs codes with owners by position, so owners needs at least as many entries as list. A
    // code is rank, then suit: the expected logs show 14-1 as A, 13-2 as H:K and 5-3 as C:5.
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
                             cards({"14-1", "10-1", "2-1", "5-1"}, {0, 1, 2, 3}), Sprites{}, CardList{}, nullptr, nullptr);
    EXPECT_TRUE(paused());
    // 1.95 s lies inside the hold; the next 0.1 s brings the total to 2.05 s, past its end.
    game.advance(1.95);
    EXPECT_TRUE(paused());
    EXPECT_TRUE(calls.empty());
    game.advance(0.1);
    EXPECT_FALSE(paused());
    EXPECT_EQ(calls, (std::vector<std::string>{"fold"}));
    // Cards are logged as owner:rank in the order given. NP0 matches the owner of the ace, the
    // highest card here.
    EXPECT_EQ(game.manager().lastRoundLog, " R2(F->S: 0:A, 1:10, 2:2, 3:5, LP0 NP0)");
}

TEST_F(RoundResultTest, ACutAndABorrowPlayOneAfterTheOther) {
    layer->addNewRoundResult(RoundResultCut, [&](RoundResultDetail*) { calls.push_back("cut"); }, "",
                             cards({"13-2", "2-2", "5-3"}, {0, 1, 2}), Sprites{}, CardList{}, nullptr, nullptr);
    // The first card list goes into the log and the second becomes the detail's cards, so the
    // follow-up reports 2 although the first list is empty.
    layer->addNewRoundResult(RoundResultShowCards,
                             [&](RoundResultDetail* d) { calls.push_back("show " + std::to_string(d->cards.size())); },
                             "", CardList{}, Sprites{}, cards({"2-4", "3-4"}, {1, 1}), nullptr, nullptr);
    EXPECT_EQ(game.manager().lastRoundLog, " R2(C->{0:H:K}, {1:H:2}, {2:C:5}, LP0 NP0)");
    // Only the show is waiting; the cut has already left the queue and is playing.
    EXPECT_EQ(layer->getQueue().size(), 1u);
    game.advance(1.8);
    EXPECT_EQ(calls, (std::vector<std::string>{"cut"}));
    EXPECT_TRUE(paused()) << "the borrow banner holds the game in turn";
    // If the show starts the moment the cut ends, being unfinished here and finished 0.2 s later
    // puts the cut's end between about 1.7 and 1.8 s.
    game.advance(RoundResult::kShowCardsDuration - 0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"cut"}));
    game.advance(0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"cut", "show 2"}));
    EXPECT_FALSE(paused());
    EXPECT_EQ(layer->getCurrent(), nullptr);
}

TEST_F(RoundResultTest, AShowOfNoCardsStillFinishes) {
    layer->addNewRoundResult(RoundResultShowCards, [&](RoundResultDetail*) { calls.push_back("show"); }, "",
                             CardList{}, Sprites{}, CardList{}, nullptr, nullptr);
    // An empty show must end too, or it would keep the game paused and block the queue.
    game.advance(RoundResult::kShowCardsDuration + 0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"show"}));
}

TEST_F(RoundResultTest, AFlushDropsEverythingAndAStaleFinishDoesNothing) {
    layer->addNewRoundResult(RoundResultCut, [&](RoundResultDetail*) { calls.push_back("old cut"); }, "",
                             cards({"13-2", "5-3"}, {0, 1}), Sprites{}, CardList{}, nullptr, nullptr);
    layer->addNewRoundResult(RoundResultShowCards, [&](RoundResultDetail*) { calls.push_back("old show"); }, "",
                             CardList{}, Sprites{}, CardList{}, nullptr, nullptr);
    game.advance(1.0);
    layer->clearOldRoundResults();
    EXPECT_FALSE(paused());
    // A new result started after the flush keeps its own full time.
    layer->addNewRoundResult(RoundResultFoldAway, [&](RoundResultDetail*) { calls.push_back("new fold"); }, "",
                             cards({"2-1"}, {0}), Sprites{}, CardList{}, nullptr, nullptr);
    // The flushed cut had already run 1.0 s, so its timer would fire within this second. The
    // fold-away counts two seconds from its own start and ends in the 1.1 s step below.
    game.advance(1.0);
    EXPECT_TRUE(calls.empty()) << "the flushed cut's timer must not finish the new result";
    EXPECT_TRUE(paused());
    game.advance(1.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"new fold"}));
    game.advance(5.0);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(RoundResultTest, ABannerEndingDoesNotLiftAnotherOwnersPause) {
    // Holds are kept per owner and the game runs again only when none is left, so this one
    // outlasts the banner's. The null follow-up below shows that a result may have none.
    game.manager().pause.hold(GamePause::Tutorial);
    layer->addNewRoundResult(RoundResultFoldAway, nullptr, "", cards({"2-1"}, {0}), Sprites{}, CardList{}, nullptr, nullptr);
    game.advance(2.1);
    EXPECT_TRUE(paused());
    game.manager().pause.release(GamePause::Tutorial);
    EXPECT_FALSE(paused());
    game.manager().pause.release(GamePause::Tutorial);
    EXPECT_FALSE(game.manager().pause.isHeldBy(GamePause::Tutorial));
}

// A show of cards plays the banner's "show" clip, then its "backOnTable"
// clip, and ends when that one does: the clips, not a clock, set its length.
TEST_F(RoundResultTest, AShowOfCardsEndsWithItsBackOnTableClip) {
    engine::timeline::ActionTimeline* clips = layer->getTimeline();
    ASSERT_NE(clips, nullptr) << "the banner layout did not load";
    ASSERT_TRUE(clips->hasClip("show") && clips->hasClip("backOnTable"));
    const engine::timeline::Clip show = *clips->getClip("show");
    const engine::timeline::Clip back = *clips->getClip("backOnTable");
    clips->setTimeSpeed(0.5f);  // twice as long as the layout says
    // Half speed plays 30 frames a second, so full speed is 60: a clip of 60 frames would last 2 s
    // here instead of 1 s.
    const double showSeconds = (show.endFrame - show.startFrame) / 30.0;
    const double backSeconds = (back.endFrame - back.startFrame) / 30.0;

    layer->addNewRoundResult(RoundResultShowCards, [&](RoundResultDetail*) { calls.push_back("show"); }, "",
                             CardList{}, Sprites{}, cards({"2-4", "3-4"}, {1, 1}), nullptr, nullptr);
    EXPECT_TRUE(paused());
    // The four steps land 0.05 s before the end of show, 0.05 s into backOnTable, 0.05 s before
    // its end and 0.05 s after it.
    game.advance(showSeconds - 0.05);
    EXPECT_GE(clips->getCurrentFrame(), show.startFrame);
    EXPECT_LE(clips->getCurrentFrame(), show.endFrame);
    game.advance(0.1);
    EXPECT_GT(clips->getCurrentFrame(), back.startFrame) << "backOnTable follows show";
    EXPECT_TRUE(calls.empty());
    game.advance(backSeconds - 0.1);
    EXPECT_TRUE(calls.empty()) << "finished before its clip ended";
    EXPECT_TRUE(paused());
    game.advance(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"show"}));
    EXPECT_FALSE(paused());
    EXPECT_EQ(clips->getCurrentFrame(), back.endFrame);
    // Banners share the layer's timeline, so a callback left on it could finish a later result.
    EXPECT_FALSE(clips->hasLastFrameCallFunc());
}

TEST_F(RoundResultTest, AFlushDuringTheClipsLeavesTheNextResultItsOwnTime) {
    layer->addNewRoundResult(RoundResultShowCards, [&](RoundResultDetail*) { calls.push_back("old show"); }, "",
                             CardList{}, Sprites{}, cards({"2-4"}, {1}), nullptr, nullptr);
    game.advance(0.5);
    layer->clearOldRoundResults();
    layer->addNewRoundResult(RoundResultFoldAway, [&](RoundResultDetail*) { calls.push_back("fold"); }, "",
                             cards({"2-1"}, {0}), Sprites{}, CardList{}, nullptr, nullptr);
    // The fold-away gets two seconds from its own start: open at 1.9, done at 2.1, and no second
    // follow-up in the 3.0 s after that.
    game.advance(1.9);
    EXPECT_TRUE(calls.empty()) << "the flushed banner's clips ended the fold-away";
    game.advance(0.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"fold"}));
    game.advance(3.0);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(RoundResultTest, TheMessageShowsOnItsBaseOnlyWhenThereIsOne) {
    engine::Node* base = layer->getLayout()->findDescendantByName("msgBase");
    ASSERT_NE(base, nullptr);
    auto* text = dynamic_cast<engine::ui::Text*>(base->findDescendantByName("txtDescription"));
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(base->isVisible());
    layer->setMessage("You have requested cards from Bob");
    EXPECT_TRUE(base->isVisible());
    EXPECT_EQ(text->getString(), "You have requested cards from Bob");
    // The base takes its width from the measured text, so it has to be sized after the string is
    // set; the text then sits at half that width.
    EXPECT_FLOAT_EQ(base->getContentSize().width, RoundResult::messageBaseWidth(text->getContentSize().width));
    EXPECT_FLOAT_EQ(text->getPositionX(), base->getContentSize().width / 2.f);
    layer->setMessage("");
    EXPECT_FALSE(base->isVisible());
}

struct BannerCase {
    std::size_t cards;
    const char* holder;  // "" = none
};

class RoundBannerPlacesTest : public RoundResultTest, public testing::WithParamInterface<BannerCase> {};

TEST_P(RoundBannerPlacesTest, CardsGoOnThePlaceHolderForTheirCountAndLeaveWithTheBanner) {
    const BannerCase& c = GetParam();
    CardList shown;
    for (std::size_t i = 0; i < c.cards; ++i) {
        // The codes go through 13 ranks and then on to the next suit, so no card repeats: i = 0
        // gives 2-1, 12 gives 14-1, 13 gives 2-2 and 16 gives 5-2.
        CardProperties* card = CardProperties::createWithWireCode(std::to_string(2 + i % 13) + "-" +
                                                                  std::to_string(1 + i / 13));
        shown.pushBack(card);
    }
    std::vector<VNCard*> onBanner;
    engine::Node* taken = engine::Node::create();
    engine::Director::getInstance()->getRunningScene()->addChild(taken);
    layer->addNewRoundResult(RoundResultShowCards,
                             [&](RoundResultDetail* d) {
                                 calls.push_back("show");
                                 // A hand takes the first card's picture; the rest stay behind.
                                 if (!d->bannerSprites.empty()) d->bannerSprites.at(0)->moveToParent(taken);
                             },
                             "", CardList{}, Sprites{}, shown, nullptr, nullptr);
    RoundResultDetail* detail = layer->getCurrent();
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->bannerSprites.size(), std::string(c.holder).empty() ? 0u : c.cards);
    // The pointers are copied because the detail may be gone once the banner ends. The retain
    // below keeps the sprites alive for the parent checks after that.
    for (VNCard* sprite : detail->bannerSprites) onBanner.push_back(sprite);
    engine::Node* layout = layer->getLayout();
    for (int n = 1; n <= 13; ++n) {
        const std::string name = std::to_string(n) + "_cards";
        EXPECT_EQ(layout->findDescendantByName(name)->isVisible(), name == c.holder) << name;
    }
    EXPECT_EQ(layout->findDescendantByName("13_cardsPlus")->isVisible(), std::string(c.holder) == "13_cardsPlus");
    for (std::size_t i = 0; i < onBanner.size(); ++i) {
        VNCard* sprite = onBanner[i];
        EXPECT_FLOAT_EQ(sprite->getScale(), 0.5f);
        // Up to 13 cards each get a slot of the layout: the sprite sits in Card_front, in
        // card_placeholder_i, in the holder. Larger shows go straight under 13_cardsPlus at
        // computed positions.
        if (c.cards <= 13) {
            engine::Node* slot = sprite->getParent() ? sprite->getParent()->getParent() : nullptr;
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(sprite->getParent()->getName(), "Card_front");
            EXPECT_EQ(slot->getName(), "card_placeholder_" + std::to_string(i));
            EXPECT_EQ(slot->getParent()->getName(), c.holder);
        } else {
            EXPECT_EQ(sprite->getParent()->getName(), "13_cardsPlus");
            EXPECT_EQ(sprite->getPosition(), RoundResult::largeBannerPosition(i, c.cards));
        }
        sprite->retain();
    }
    game.advance(RoundResult::kShowCardsDuration + 0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"show"}));
    for (std::size_t i = 0; i < onBanner.size(); ++i) {
        // The picture the follow-up moved must keep its new parent; ending the banner detaches
        // only those left behind.
        EXPECT_EQ(onBanner[i]->getParent(), i == 0 ? taken : nullptr) << i;
        onBanner[i]->release();
    }
}

// The counts cover no cards, both ends of the slot range (1 and 13), one large row (14) and two
// rows (17).
INSTANTIATE_TEST_SUITE_P(Counts, RoundBannerPlacesTest,
                         testing::Values(BannerCase{0, ""}, BannerCase{1, "1_cards"}, BannerCase{5, "5_cards"},
                                         BannerCase{13, "13_cards"}, BannerCase{14, "13_cardsPlus"},
                                         BannerCase{17, "13_cardsPlus"}));

TEST(RoundBannerLayoutTest, MessageBaseAndLargeBannerPlaces) {
    // The base is the text plus 115, but at least 900: 700 would give 815 and is raised, 785 gives
    // exactly 900 and 800 gives 915.
    EXPECT_FLOAT_EQ(RoundResult::messageBaseWidth(700.f), 900.f);
    EXPECT_FLOAT_EQ(RoundResult::messageBaseWidth(785.f), 900.f);
    EXPECT_FLOAT_EQ(RoundResult::messageBaseWidth(800.f), 915.f);
    // Cards stand 80 apart, centred on 0: 14 cards span 13 x 80 = 1040, hence -520 to 520. Even 16
    // cards still share the top row.
    EXPECT_FLOAT_EQ(RoundResult::largeBannerPosition(0, 14).x, -520.f);
    EXPECT_FLOAT_EQ(RoundResult::largeBannerPosition(13, 14).x, 520.f);
    EXPECT_FLOAT_EQ(RoundResult::largeBannerPosition(13, 14).y, 200.f);
    EXPECT_FLOAT_EQ(RoundResult::largeBannerPosition(15, 16).y, 200.f);
    // 17 cards: 8 on top from -280, 9 below from -320.
    EXPECT_FLOAT_EQ(RoundResult::largeBannerPosition(0, 17).x, -280.f);
    EXPECT_FLOAT_EQ(RoundResult::largeBannerPosition(7, 17).y, 200.f);
    EXPECT_FLOAT_EQ(RoundResult::largeBannerPosition(8, 17).x, -320.f);
    EXPECT_FLOAT_EQ(RoundResult::largeBannerPosition(8, 17).y, -130.f);
    EXPECT_FLOAT_EQ(RoundResult::largeBannerPosition(16, 17).x, 320.f);
}

TEST(RoundLogLineTest, CutsWithoutARankedCardLeaveOutLeaderAndHighest) {
    CardList one;
    CardProperties* card = CardProperties::createWithWireCode("5-3");
    card->ownerId = 2;
    one.pushBack(card);
    // Round 4 is logged as R3. The cut of a lone 5-3 stops after its card, while the fold-away of
    // the same card adds LP1 from the leader argument and NP2 from the card's owner.
    EXPECT_EQ(RoundResult::roundLogLine(RoundResultCut, 4, 1, one), " R3(C->{2:C:5}, )");
    EXPECT_EQ(RoundResult::roundLogLine(RoundResultFoldAway, 4, 1, one), " R3(F->C: 2:5, LP1 NP2)");
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
