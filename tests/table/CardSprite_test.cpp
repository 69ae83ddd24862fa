/*
 * Exercises card sprites and the table's touch controller on a real scene, with time moved by hand
 * through the Director. The fixture gives each test a fresh running scene; sprites are put on it,
 * told to slide or flip, and checked once enough engine time has passed. The touch test feeds
 * events to the dispatcher and reads back what reached a recording target.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/VNDataManager.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Scene.h"
#include "table/VNCard.h"
#include "table/VNTouchController.h"

namespace {

class CardSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting first keeps scenes and actions of an earlier test out of this one. One frame
        // then passes before the test body runs.
        director->reset();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->advance(1.f / 60.f);
    }
    void TearDown() override {
        // The scene goes before the pool is emptied, so objects still waiting in the pool lose
        // their last references here and not in the next test.
        director->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }
    // Needs a real card: for an invalid one the factory returns null, which would then be passed
    // to addChild.
    VNCard* onStage(CardProperties* card) {
        VNCard* sprite = VNCard::createCardWithCardProperties(card);
        scene->addChild(sprite);
        return sprite;
    }

    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = nullptr;
};

TEST_F(CardSpriteTest, ASpriteShowsARealCardAndKeepsItsRecordAlive) {
    CardProperties* bad = CardProperties::create();
    bad->suit = static_cast<CardSuitType>(9);
    bad->number = 99;
    EXPECT_EQ(VNCard::createCardWithCardProperties(bad), nullptr);
    EXPECT_EQ(VNCard::createFoldedCardWithCardProperties(nullptr), nullptr);

    CardProperties* card = CardProperties::createWithWireCode("11-3");
    // This extra reference covers the record while both sprites are made; it is given up below,
    // before the pool is cleared. The back is not retained, so it cannot be what keeps the record
    // alive.
    card->retain();
    VNCard* face = VNCard::createCardWithCardProperties(card);
    VNCard* back = VNCard::createFoldedCardWithCardProperties(card);
    face->retain();
    EXPECT_EQ(face->getFrameName(), "Club_11.png");
    EXPECT_EQ(back->getFrameName(), "Card_back.png");
    EXPECT_EQ(card->preferenceOrder, VNDataManager::getInstance()->getCardPreferenceNumber(3));
    EXPECT_EQ(face->positionId, 0);
    EXPECT_TRUE(face->touchEnabled);
    card->release();
    engine::AutoreleasePool::getInstance()->clear();
    // The record now lives only through the sprite.
    EXPECT_EQ(face->getCard()->getWireCode(), "11-3");
    face->release();
}

TEST_F(CardSpriteTest, ACardSlidesToItsSlotAndASecondSlideReplacesTheFirst) {
    VNDataManager::getInstance()->setFirstHandSlotX(100.f);
    VNDataManager::getInstance()->setHandCardSpacing(50.f);
    VNCard* first = onStage(CardProperties::createWithWireCode("2-1"));
    VNCard* zero = onStage(CardProperties::createWithWireCode("3-1"));
    // Slots count from 1, so position 1 lands on the first slot at x = 100, and position 0, which
    // zero still has from its creation, lands one spacing to the left: 100 - 50 = 50.
    first->positionId = 1;
    first->resttingCardBasedOnPositionID(false);
    first->resttingCardBasedOnPositionID(true);
    EXPECT_NE(first->getActionByTag(VNCard::kSlideActionTag), nullptr);
    zero->resttingCardBasedOnPositionID(false);
    director->advance(0.6f);
    EXPECT_FLOAT_EQ(first->getPositionX(), 100.f);
    EXPECT_FLOAT_EQ(first->getPositionY(), 61.f);
    EXPECT_FLOAT_EQ(zero->getPositionX(), 50.f);
    EXPECT_EQ(first->getLocalZOrder(), 1) << "the z-order follows the position id";
}

TEST_F(CardSpriteTest, AFlipTurnsTheFaceUpAndMirrorsTheZOrder) {
    VNCard* card = VNCard::createFoldedCardWithCardProperties(CardProperties::createWithWireCode("14-1"));
    scene->addChild(card, 12);
    card->cardFlipAction();
    // The z-order is mirrored about 100 as soon as the flip starts: 200 - 12 = 188. The face
    // changes later, during the action, so the card is still face down here.
    EXPECT_EQ(card->getLocalZOrder(), 188);
    EXPECT_FALSE(card->isFaceUp());
    director->advance(0.3f);
    EXPECT_TRUE(card->isFaceUp());
    EXPECT_EQ(card->getFrameName(), "Spade_14.png");

    VNCard* unbound = VNCard::spriteWithFrameName("Card_back.png");
    scene->addChild(unbound, 5);
    unbound->cardFlipAction();  // nothing to turn to: refused, no crash
    EXPECT_EQ(unbound->getLocalZOrder(), 5);
}

TEST_F(CardSpriteTest, HandSortsFollowTheSuitPositionThenTheId) {
    std::vector<VNCard*> cards;
    for (const char* code : {"5-2", "14-1", "2-1", "3-2"}) cards.push_back(onStage(CardProperties::createWithWireCode(code)));
    // Set once the sprites exist, so these values replace any order given earlier. Hearts get 1
    // and spades 2, which puts hearts in front in both directions; the descending sort only
    // reverses the ids inside each suit.
    for (VNCard* c : cards) c->getCard()->preferenceOrder = c->getCard()->suit == CardSuitHeart ? 1 : 2;
    auto order = [&](bool (*less)(const VNCard*, const VNCard*)) {
        std::vector<VNCard*> sorted = cards;
        std::stable_sort(sorted.begin(), sorted.end(), less);
        std::string out;
        for (VNCard* c : sorted) out += c->getCard()->getWireCode() + " ";
        return out;
    };
    EXPECT_EQ(order(VNCard::sortByCardID), "3-2 5-2 2-1 14-1 ");
    EXPECT_EQ(order(VNCard::sortByDescendingCardID), "5-2 3-2 14-1 2-1 ");
    // The ids run 4, 3, 2, 1 over 5-2, 14-1, 2-1, 3-2, so ascending position reverses the order of
    // creation and ignores suit and number.
    for (std::size_t i = 0; i < cards.size(); ++i) cards[i]->positionId = static_cast<int>(4 - i);
    EXPECT_EQ(order(VNCard::sortByCustomCardOrderID), "3-2 2-1 14-1 5-2 ");
    EXPECT_EQ(order(VNCard::sortByDescendingCustomCardOrderID), order(VNCard::sortByCustomCardOrderID));
}

// Keeps a log of the calls as phase and whole-number x, which is why each touch in the test has
// its own x. The TouchState argument is not recorded.
class RecordingTarget : public TableTouchTarget {
public:
    void touchBeganAtLocation(const engine::Vec2& at, TouchState) override { calls.push_back("began " + at_(at)); }
    void touchMovingAtLocation(const engine::Vec2& at, TouchState) override { calls.push_back("moved " + at_(at)); }
    void touchEndedAtLocation(const engine::Vec2& at, TouchState) override { calls.push_back("ended " + at_(at)); }
    static std::string at_(const engine::Vec2& v) { return std::to_string(static_cast<int>(v.x)); }
    std::vector<std::string> calls;
};

TEST_F(CardSpriteTest, TheTableFollowsOneFingerWhereverItIsInTheEvent) {
    RecordingTarget target;
    VNTouchController* touch = VNTouchController::createTouchController();
    touch->setTarget(&target);
    scene->addChild(touch, 50);
    director->advance(1.f / 60.f);
    using Phase = engine::EventDispatcher::TouchPhase;
    engine::EventDispatcher* events = director->getEventDispatcher();
    events->injectTouches(Phase::Began, {{1, {10, 0}}});
    events->injectTouches(Phase::Began, {{2, {20, 0}}});  // a second finger: ignored
    // The ignored finger comes first in the event, so a controller that took the first touch
    // instead of matching the id would log 21 here and 22 below.
    events->injectTouches(Phase::Moved, {{2, {21, 0}}, {1, {11, 0}}});
    events->injectTouches(Phase::Ended, {{2, {22, 0}}, {1, {12, 0}}});
    EXPECT_EQ(target.calls, (std::vector<std::string>{"began 10", "moved 11", "ended 12"}));
    EXPECT_FALSE(touch->getTouchState().tracking);
    // The second finger's began was never taken: its later moves are ignored.
    events->injectTouches(Phase::Began, {{3, {30, 0}}});
    // A cancel frees the controller for a new finger but sends nothing to the target, so the last
    // logged call is still the began, even after the move that follows.
    events->injectTouches(Phase::Cancelled, {{3, {31, 0}}});
    EXPECT_FALSE(touch->getTouchState().tracking);
    events->injectTouches(Phase::Moved, {{3, {32, 0}}});
    EXPECT_EQ(target.calls.back(), "began 30");
}

}  // namespace
