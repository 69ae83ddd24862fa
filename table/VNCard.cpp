/*
 * Turns a card record into a sprite and then slides, tints, flips and orders it. Both card
 * factories check the record, stamp its suit's preference order on it and hand over to make(),
 * which retains the record until the destructor releases it. The flip and the suit comparators
 * read that stamped record, while the hand layout and the position comparators read positionId, so
 * the owner of a hand numbers its sprites before laying them out or sorting.
 */
#include "table/VNCard.h"

#include <new>

#include "core/VNDataManager.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/MoveTo.h"
#include "platform/engine/OrbitCamera.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/SpriteFrameCache.h"

namespace {
constexpr float kHandRowY = 61.f;
constexpr float kFlipHalf = 0.135f;
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kGray{128, 128, 128};
}  // namespace

// The result is autoreleased, so a caller that wants to keep it must retain it or give it a
// parent. A null card is allowed and leaves the sprite bound to nothing.
VNCard* VNCard::make(CardProperties* card, bool faceUp, const std::string& frameName) {
    auto* sprite = new (std::nothrow) VNCard();
    if (!sprite) return nullptr;
    if (!sprite->initWithFrame(frameName)) {
        sprite->release();
        return nullptr;
    }
    if (card) {
        card->retain();
        sprite->card_ = card;
    }
    sprite->faceUp_ = faceUp;
    sprite->autorelease();
    return sprite;
}

bool VNCard::initWithFrame(const std::string& frameName) {
    frameName_ = frameName;
    // Without the sprite sheet (headless tables) the card is a sprite without
    // a picture; the game does not depend on what a card looks like.
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(frameName))
        return initWithSpriteFrame(frame);
    return init();
}

// The name is stored even when the sheet lacks the frame, so getFrameName() reports the intended
// picture and not the one on screen.
void VNCard::showFrame(const std::string& frameName) {
    frameName_ = frameName;
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(frameName))
        setSpriteFrame(frame);
}

VNCard* VNCard::createCardWithCardProperties(CardProperties* card) {
    if (!card || !CardProperties::isValidCard(card->suit, card->number)) {
        engine::log("VNCard: refused a sprite for a card that does not exist");
        return nullptr;
    }
    // This writes into the record itself and not into the sprite, so whoever else holds the record
    // sees the new order as well.
    card->preferenceOrder = VNDataManager::getInstance()->getCardPreferenceNumber(card->suit);
    return make(card, true, CardProperties::getCardSpriteFrameName(card->suit, card->number));
}

VNCard* VNCard::createFoldedCardWithCardProperties(CardProperties* card) {
    if (!card || !CardProperties::isValidCard(card->suit, card->number)) {
        engine::log("VNCard: refused a sprite for a card that does not exist");
        return nullptr;
    }
    card->preferenceOrder = VNDataManager::getInstance()->getCardPreferenceNumber(card->suit);
    return make(card, false, kBackFrame);
}

VNCard* VNCard::spriteWithFrameName(const std::string& frameName) { return make(nullptr, true, frameName); }

VNCard::~VNCard() {
    if (card_) card_->release();
}

// Position ids count from 1: id 1 lands on the first slot's x and id 4 lands three spacings to its
// right. Stopping the tagged slide first lets a second layout replace a running one instead of two
// moves pulling at the same sprite.
void VNCard::resttingCardBasedOnPositionID(bool reorder) {
    VNDataManager* data = VNDataManager::getInstance();
    const engine::Vec2 target(data->getFirstHandSlotX() + data->getHandCardSpacing() * static_cast<float>(positionId - 1),
                              kHandRowY);
    stopActionByTag(kSlideActionTag);
    engine::Action* slide = engine::MoveTo::create(0.5f, target);
    slide->setTag(kSlideActionTag);
    runAction(slide);
    // The slide takes 0.5 s, so at 0.475 s the card is almost in place when it changes its depth.
    if (reorder) reArrangeZOrder(0.475f);
}

// positionId is read when the delay ends, so a card renumbered in the meantime gets its newer
// depth.
void VNCard::reArrangeZOrder(float delay) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this] { setLocalZOrder(positionId); })));
}

// Slot 1 stands at x = -390 and slot 4 at 170 * 3 - 390 = 120. A sprite without a card counts as
// slot 0 and stands at -560.
void VNCard::resttingMainMenuCardPosition(bool reorder) {
    const int slot = card_ ? card_->preferenceOrder : 0;
    setPosition(170.f * static_cast<float>(slot - 1) - 390.f, -35.f);
    if (reorder) setLocalZOrder(slot);
}

void VNCard::setCardTouchEnable(bool enabled) {
    touchEnabled = enabled;
    setColor(enabled ? kWhite : kGray);
}

void VNCard::cardFlipAction() {
    // A sprite bound to no card has no face to turn to.
    if (!card_) {
        engine::log("VNCard: no card to flip");
        return;
    }
    const std::string face = CardProperties::getCardSpriteFrameName(card_->suit, card_->number);
    // The first half turns the card from 0 to 90 degrees, where it is edge-on and the picture can
    // change unseen. The second half goes on from 270 to 360, so the face is not mirrored.
    // Together they take 0.27 s.
    runAction(engine::Sequence::create(engine::OrbitCamera::create(kFlipHalf, 1, 0, 0, 90, 0, 0),
                                       engine::CallFunc::create([this, face] {
                                           showFrame(face);
                                           faceUp_ = true;
                                       }),
                                       engine::OrbitCamera::create(kFlipHalf, 1, 0, 270, 90, 0, 0)));
    // This happens at once, before the turn is seen. It reverses the stacking of a dealt hand:
    // depths 152 and 148 become 48 and 52, so the later card ends on top.
    setLocalZOrder(200 - getLocalZOrder());
}

namespace {
// A sprite without a card yields 0 here and in idOf(), which gives the comparators a defined value
// to sort by.
int suitPosition(const VNCard* card) { return card->getCard() ? card->getCard()->preferenceOrder : 0; }
int idOf(const VNCard* card) { return card->getCard() ? card->getCard()->cardId : 0; }
}  // namespace

bool VNCard::sortByCardID(const VNCard* a, const VNCard* b) {
    if (suitPosition(a) != suitPosition(b)) return suitPosition(a) < suitPosition(b);
    return idOf(a) < idOf(b);
}

// Only the ids inside a suit run downwards; the suits themselves stay in ascending preference
// order.
bool VNCard::sortByDescendingCardID(const VNCard* a, const VNCard* b) {
    if (suitPosition(a) != suitPosition(b)) return suitPosition(a) < suitPosition(b);
    return idOf(a) > idOf(b);
}

bool VNCard::sortByCustomCardOrderID(const VNCard* a, const VNCard* b) { return a->positionId < b->positionId; }

bool VNCard::sortByDescendingCustomCardOrderID(const VNCard* a, const VNCard* b) {
    return a->positionId < b->positionId;
}

bool VNCard::sortByPositionX(const VNCard* a, const VNCard* b) { return a->getPositionX() < b->getPositionX(); }
