/*
 * Runs the local person's seat. The hand is kept twice, as card records in `hand` and as pictures
 * in `handSprites`, and both must change together. play() opens a turn, greys cards and asks for a
 * suggestion; a card then leaves by the finger (placeSelectedCard()), by the clock in a bot game
 * (selectCardAfterTimeout()) or by a server report (serverPlayed()), each time through
 * takeOutOfHand(). finishTurnExtras() closes what play() opened, and autoArrangeCards() renumbers
 * the row after a change. Borrowing and lending move whole hands through receiveCards() and
 * sendCards().
 */
#include "table/Player.h"

#include <algorithm>
#include <cmath>

#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "core/VNSoundManager.h"
#include "online/ServerHandler.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/UserDefault.h"
#include "table/CardBorrowController.h"
#include "table/FollowSuit.h"
#include "table/OnlineWaitTimes.h"
#include "table/RoundResult.h"
#include "table/RoundResultDetail.h"
#include "table/SeatAssistant.h"
#include "table/TableHooks.h"
#include "table/VNGameManager.h"
#include "ui/CommonPopup.h"

namespace {
// Seconds. The bot time holds for the whole game; the online time is only a start value that
// play() replaces with the room's waits on each turn.
constexpr float kBotTurnTime = 10.f;
constexpr float kOnlineTurnTime = 25.f;
constexpr int kTimerSound = 7;
// startTick() and finishTurnExtras() must use the same key with this seat as the target, or the
// tick would not stop.
const char* const kTickKey = "player_tick";
// The base class's key: the controller cancels and restarts every seat's watchdog by it.
const char* const kLeaveKey = VNPlayer::kLeaveTimerKey;
}  // namespace

Player::Player(GameMode mode, PlayerProperties* record, int seatIndex, engine::Node* tableNode,
               RoundResult* roundResult, CommonPopup* popup)
    : VNPlayer(mode, record, seatIndex, PlayerTypeLocal, tableNode, roundResult, popup) {}

// The tick's callback holds a plain `this`, so it must be unscheduled before the seat is gone. A
// seat destroyed in the middle of its turn also gives back the music volume it lowered.
Player::~Player() {
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    if (musicLowered_) VNSoundManager::getInstance()->updateBgmVolumeCounter(true);
}

Player* Player::create(GameMode mode, PlayerProperties* record, int seatIndex, engine::Node* tableNode,
                       engine::Node* handPanel, engine::Node* dropZone, RoundResult* roundResult,
                       CommonPopup* popup) {
    // Only these three are required here. The table node, the banners and the pop-up are tested
    // for null where the methods below use them.
    if (!record || !handPanel || !dropZone) {
        engine::log("Player: a seat needs its record, hand panel and drop zone");
        return nullptr;
    }
    auto* seat = new Player(mode, record, seatIndex, tableNode, roundResult, popup);
    if (!seat->initPlayer(handPanel, dropZone)) {
        delete seat;
        return nullptr;
    }
    seat->autorelease();
    return seat;
}

bool Player::initPlayer(engine::Node* handPanel, engine::Node* dropZone) {
    totalTurnTime = remainingTurnTime = isOnlineMode(gameMode) ? kOnlineTurnTime : kBotTurnTime;
    handPanel_ = handPanel;
    dropZone_ = dropZone;
    if (!initSeat()) return false;
    bindTouchPanel([this](engine::Ref* sender, engine::ui::TouchEventType type) { playerIconTouched(sender, type); });
    // The computer players make the assistant (none when they are not set up).
    if (const auto& makeAssistant = computerPlayerHooks().makeAssistant)
        assistant_ = makeAssistant(gameMode, getRecord());
    // The assistant is itself a seat. It hangs hidden below this one, so it belongs to the node
    // tree without being shown as another player.
    if (assistant_) {
        VNPlayer& node = assistant_->asSeat();
        node.setVisible(false);
        addChild(&node);
    }
    // A flag left behind by an earlier game must not reach this one.
    engine::UserDefault::getInstance()->setBoolForKey("PlayerFirstTurn", false);
    // In the order a computer seat keeps its hand (by number, the deal's
    // order among equals): the assistant reads it so for its choices.
    hand = sortedByNumber(getRecord()->cards);
    for (CardProperties* card : hand) card->ownerId = getSeatIndex();
    setCardCount(static_cast<int>(hand.size()));
    // Comes last, because it reads the hand panel, the sorted hand and the assistant's game point,
    // all set up above.
    createCards();
    return true;
}

VNPlayer* Player::getAssistant() const { return assistant_ ? &assistant_->asSeat() : nullptr; }

// --- the hand row ------------------------------------------------------------

namespace {
// A hand card without its picture (no sprite sheet) still needs a card's
// size to be touched, and a text that a text-only host can show.
void prepareHandSprite(VNCard* sprite) {
    if (sprite->getContentSize().width <= 0.f) sprite->setContentSize(engine::Size(140.f, 200.f));
    if (CardProperties* card = sprite->getCard()) sprite->setName("card " + card->getWireCode());
}
}  // namespace

// Rebuilds the whole row from `hand`. The selection and the suggestion are forgotten with the old
// pictures, since they would point at sprites that have left the panel.
void Player::createCards() {
    VNDataManager* data = VNDataManager::getInstance();
    data->setCardHeight(kHandHeight);
    data->setCardScale(kHandScale);
    data->setGameCoins(0);
    data->setGameCoinsPaid(false);
    for (VNCard* sprite : handSprites) sprite->removeFromParent();
    handSprites.clear();
    selectedCard_ = nullptr;
    suggestedSprite_ = nullptr;
    const float width = handPanel_->getContentSize().width;
    int id = 1;
    for (CardProperties* card : hand) {
        VNCard* sprite = VNCard::createCardWithCardProperties(card);
        // The id advances only for a card that got a picture, so the position ids run 1, 2, 3
        // without gaps.
        if (!sprite) continue;
        prepareHandSprite(sprite);
        sprite->positionId = id;
        sprite->setScale(kHandScale);
        // The cards all start stacked in the middle of the panel; autoArrangeCards() later sends
        // them to their slots.
        sprite->setPosition(engine::Vec2(width / 2.f, kHandHeight / 2.f));
        handPanel_->addChild(sprite, id);
        handSprites.pushBack(sprite);
        ++id;
    }
    // What the player wins on finishing: the hand's value.
    data->setGameCoins(assistant_ ? assistant_->getGamePoint() : 0);
}

void Player::updateCardPositioningSystem() {
    const double n = static_cast<double>(handSprites.size());
    const double width = handPanel_->getContentSize().width;
    const double spacing = width / std::max(n, 15.0);
    const double first = width / 2.0 + spacing / 2.0 - n * spacing / 2.0;
    slotSpacing_ = static_cast<float>(spacing);
    firstSlotX_ = static_cast<float>(first);
    VNDataManager::getInstance()->setHandCardSpacing(slotSpacing_);
    VNDataManager::getInstance()->setFirstHandSlotX(firstSlotX_);
}

// Sorts the row and sends each card to its slot. An order the player made by hand wins over the
// stored setting; without one, setting 2 sorts descending and any other value ascending. The slots
// are worked out first, because the number of cards may have changed since the last call.
void Player::autoArrangeCards() {
    updateCardPositioningSystem();
    std::vector<VNCard*> order(handSprites.begin(), handSprites.end());
    const int orderType = VNDataManager::getInstance()->getCardOrderType();
    if (handArranged_) {
        std::stable_sort(order.begin(), order.end(), VNCard::sortByCustomCardOrderID);
    } else if (orderType == 2) {
        std::stable_sort(order.begin(), order.end(), VNCard::sortByDescendingCardID);
    } else {
        std::stable_sort(order.begin(), order.end(), VNCard::sortByCardID);
    }
    engine::Vector<VNCard*> sorted;
    for (VNCard* sprite : order) sorted.pushBack(sprite);
    handSprites = sorted;
    int id = 1;
    for (VNCard* sprite : handSprites) {
        // Renumbering from 1 closes the gaps left by played cards and by checkAndArrangeTheCard().
        // The held card gets its number too but is not slid, as it follows the finger.
        sprite->positionId = id++;
        if (sprite != selectedCard_) sprite->resttingCardBasedOnPositionID(true);
    }
}

// Greys the cards that may not follow the led suit. Suit 0 stands for no led suit and opens the
// whole row.
void Player::enableCardsBasedOnSuitType(CardSuitType suit) {
    if (suit == 0) {
        for (VNCard* sprite : handSprites) sprite->setCardTouchEnable(true);
        return;
    }
    const auto suitOf = [](const VNCard* sprite) {
        return sprite->getCard() ? static_cast<int>(sprite->getCard()->suit) : 0;
    };
    // Whether the hand holds the led suit must be known before a single card can be judged, hence
    // two passes. A sprite without a card counts as suit 0.
    const bool holdsLed = std::any_of(handSprites.begin(), handSprites.end(),
                                      [&](const VNCard* sprite) { return suitOf(sprite) == suit; });
    for (VNCard* sprite : handSprites) sprite->setCardTouchEnable(FollowSuit::mayPlay(suitOf(sprite), suit, holdsLed));
    if (!holdsLed) {
        if (VNGameManager* manager = getGameManager())
            if (manager->tutorial) manager->allCardsAreEnabled();
    }
}

void Player::makeVisibleAllCards(bool visible) {
    for (VNCard* sprite : handSprites) sprite->setVisible(visible);
}

void Player::dealStarted() { makeVisibleAllCards(false); }

// createCards() left the cards stacked, so showing them is followed by the slide to their slots.
void Player::dealCompleted() {
    makeVisibleAllCards(true);
    autoArrangeCards();
}

// --- touches -----------------------------------------------------------------

bool Player::containsWorld(engine::Node* node, const engine::Vec2& point) {
    if (!node) return false;
    // The box runs from the node's lower left corner and counts only the node's own scale, not
    // that of its parents. With its corner at (100, 50), a size of 140 x 200 and scale 0.5, it
    // covers x 100 to 170 and y 50 to 150, edges included.
    const engine::Vec2 origin = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Size size = node->getContentSize();
    const float w = size.width * node->getScaleX();
    const float h = size.height * node->getScaleY();
    return point.x >= origin.x && point.x <= origin.x + w && point.y >= origin.y && point.y <= origin.y + h;
}

// The drawing order of sibling nodes: the higher z-order lies on top, and among equals the one
// added later.
bool Player::isDrawnOver(const VNCard* a, const VNCard* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() > b->getLocalZOrder();
    return a->getOrderOfArrival() > b->getOrderOfArrival();
}

// Cards in the row can overlap, so several may contain the point; the topmost one is returned,
// greyed or not. Null when the point hits none.
VNCard* Player::cardUnder(const engine::Vec2& point) const {
    VNCard* top = nullptr;
    for (VNCard* sprite : handSprites) {
        if (!sprite->isVisible() || !containsWorld(sprite, point)) continue;
        if (!top || isDrawnOver(sprite, top)) top = sprite;
    }
    return top;
}

// Picks up a card. While one is held, further touches are ignored, so a second finger cannot swap
// it.
void Player::checkAndGetPlayerSelectedCard(const engine::Vec2& point) {
    if (selectedCard_) return;
    // The finger takes the card it touches: a greyed card refuses, and the
    // card it covers is not taken in its place.
    VNCard* sprite = cardUnder(point);
    if (!sprite || !sprite->touchEnabled) return;
    selectedCard_ = sprite;
    // ScaleBy works from the current size, so a pulse left over from an earlier touch is stopped
    // and the scale put back first; otherwise the card would grow with quick touches. The pulse
    // itself ends where it began: 1.1 x 0.9090909 is 1.
    sprite->stopActionByTag(kPulseTag);
    sprite->setScale(kHandScale);
    engine::Action* pulse = engine::Sequence::create(engine::ScaleBy::create(0.2f, 1.1f),
                                                     engine::ScaleBy::create(0.2f, 0.9090909f));
    pulse->setTag(kPulseTag);
    sprite->runAction(pulse);
    // One above the number of cards: in a row of 13 the held card gets 14, over the ids 1 to 13
    // that createCards() used as z-orders.
    sprite->setLocalZOrder(static_cast<int>(handSprites.size()) + 1);
}

void Player::updatePlayerSelectedCardPosition(const engine::Vec2& point) {
    if (!selectedCard_ || !selectedCard_->getParent()) return;
    // A slide still running would pull the card away from the finger.
    selectedCard_->stopActionByTag(VNCard::kSlideActionTag);
    selectedCard_->setPosition(handPanel_->convertToNodeSpace(point));
}

// mayPlace_ is opened by play() and closed by finishTurnExtras(), so a card still held when the
// clock runs out can no longer be placed.
bool Player::maySendToTable() const { return mayPlace_ && seatState == SeatStateActive && !isFinished(); }

// Ends a drag. On the player's turn a card dropped in the drop zone is played and any other drop
// slides back; the row cannot be rearranged then. Outside the turn a drop on the hand panel
// rearranges the row, and any other drop slides back.
void Player::checkAndPlaceTheCardOnTable(const engine::Vec2& point) {
    if (!selectedCard_) return;
    VNCard* sprite = selectedCard_;
    if (maySendToTable()) {
        if (containsWorld(dropZone_, point)) {
            placeSelectedCard();
            return;
        }
        slideBack(sprite);
    } else if (checkAndArrangeTheCard(point)) {
        // Must come before autoArrangeCards(), which leaves the selected card where it is.
        dropSelection();
        autoArrangeCards();
        return;
    } else {
        slideBack(sprite);
    }
    dropSelection();
}

bool Player::placeCardBasedOnDoubleTab() {
    // The same guard as a drop: only the active seat on its own turn.
    if (!selectedCard_ || !maySendToTable()) return false;
    placeSelectedCard();
    return true;
}

// Gives the held card a new place in the row, by position ids alone; autoArrangeCards() then sorts
// by them. Returns true for a drop on the panel even if no card was hit, in which case the order
// stays. Take A1 B2 C3 D4 with D dropped on B: D gets 3 and C moves up to 4, which gives A B D C.
// Dropped left of A's middle, D gets 1 and A, B, C become 2, 3, 4.
bool Player::checkAndArrangeTheCard(const engine::Vec2& point) {
    if (!selectedCard_ || !containsWorld(handPanel_, point)) return false;
    bool inserted = false;
    const float selectedX = selectedCard_->getPositionX();
    bool first = true;
    for (VNCard* sprite : handSprites) {
        if (sprite == selectedCard_) continue;
        // Once the held card has its place, every later card moves up by one to make room.
        if (inserted) {
            sprite->positionId += 1;
            first = false;
            continue;
        }
        const float halfWidth = sprite->getContentSize().width * sprite->getScaleX() / 2.f;
        const engine::Vec2 origin = sprite->convertToWorldSpace(engine::Vec2(0, 0));
        const float w = sprite->getContentSize().width * sprite->getScaleX();
        const bool hit = point.x >= origin.x && point.x <= origin.x + w;
        if (hit) {
            // Only the first card of the row can have something put before it. At the others the
            // held card goes in behind the card it hit.
            if (first && selectedX < sprite->getPositionX()) {
                selectedCard_->positionId = sprite->positionId;
                sprite->positionId += 1;
                inserted = true;
            } else if (selectedX < sprite->getPositionX() + halfWidth) {
                selectedCard_->positionId = sprite->positionId + 1;
                inserted = true;
            }
            // From here on autoArrangeCards() keeps the player's own order instead of the stored
            // setting.
            if (inserted) handArranged_ = true;
        }
        first = false;
    }
    return true;
}

void Player::slideBack(VNCard* sprite) {
    if (!sprite) return;
    // A pulse stopped halfway would leave the card enlarged, so the scale is set back as well.
    sprite->stopActionByTag(kPulseTag);
    sprite->setScale(kHandScale);
    sprite->resttingCardBasedOnPositionID(true);
}

void Player::dropSelection() { selectedCard_ = nullptr; }

void Player::forgetSprite(VNCard* sprite) {
    if (sprite == suggestedSprite_) suggestedSprite_ = nullptr;
    if (sprite == selectedCard_) selectedCard_ = nullptr;
}

// Takes a card out of both lists and clears the pointers to its sprite. The sprite stays in its
// parent, for the manager to use. Erasing may drop the last reference, so callers retain the
// sprite, and the card if they still need it, beforehand. A card already gone from `hand`, as in
// serverPlayed(), is not found there and only its sprite is taken out.
void Player::takeOutOfHand(VNCard* sprite) {
    CardProperties* card = sprite->getCard();
    if (card) {
        const long index = hand.getIndex(card);
        if (index >= 0) hand.erase(static_cast<std::size_t>(index));
    }
    sprite->touchEnabled = false;
    forgetSprite(sprite);
    handSprites.eraseObject(sprite);
}

// Plays the selected card, which must not be null; both callers check that. The clock is stopped
// first and the manager told only after the lists, the card count and the turn extras describe the
// hand without this card.
void Player::placeSelectedCard() {
    VNCard* sprite = selectedCard_;
    sprite->retain();
    stopTurnClock();
    getTurnIndicator().setPlayedForCurrentRound();
    CardProperties* card = sprite->getCard();
    if (card) card->retain();
    takeOutOfHand(sprite);
    setCardCount(static_cast<int>(hand.size()));
    // Cards greyed for the led suit are opened again, so the player can rearrange the row between
    // turns.
    for (VNCard* other : handSprites) other->setCardTouchEnable(true);
    autoArrangeCards();
    finishTurnExtras();
    VNGameManager* manager = getGameManager();
    if (manager && card) {
        if (isOnlineMode(gameMode)) {
            // A card placed online by the player is noted until the next play() clears it, and
            // goes to the manager with false; bot games and cards reported by the server pass
            // true.
            setLastPlacedLocally(card);
            manager->cardPlacedByPlayer(card, sprite, false);
        } else {
            manager->cardPlacedByPlayer(card, sprite, true);
        }
    }
    dropSelection();
    cancelUpdatePalyerWaitTime();
    if (card) card->release();
    sprite->release();
}

// --- turns -------------------------------------------------------------------

void Player::play(RoundType type, int round, const CardList& table) {
    setLastPlacedLocally(nullptr);
    // Online, the player has as long as the server waits before it plays
    // the turn itself; a bot game keeps its fixed time.
    if (isOnlineMode(gameMode)) {
        totalTurnTime = remainingTurnTime = OnlineWaitTimes::turnTime(type == RoundTypeLead);
        // The speed follows the length of the turn: 2 / 25 = 0.08 for a turn of 25 seconds.
        setIconParticleSpeed(2.f / totalTurnTime);
    }
    VNPlayer::play(type, round, table);
    mayPlace_ = true;
    if (type == RoundTypeFollow && !table.empty()) {
        // The first card on the table sets the suit to follow.
        enableCardsBasedOnSuitType(table.at(0)->suit);
        // The player may have picked up a card before the turn began, to rearrange the row. If it
        // has just been greyed it goes back, because a drop on the table does not check the suit
        // again.
        if (selectedCard_ && selectedCard_->getCard() && selectedCard_->getCard()->suit != table.at(0)->suit &&
            !selectedCard_->touchEnabled) {
            slideBack(selectedCard_);
            dropSelection();
        }
    } else {
        engine::UserDefault::getInstance()->setBoolForKey("PlayerFirstTurn", true);
        enableCardsBasedOnSuitType(static_cast<CardSuitType>(0));
    }
    askSuggestion();
    // Lowering and raising go through a counter, so the flag makes sure each lowering is matched
    // by one raising.
    if (!musicLowered_) {
        VNSoundManager::getInstance()->updateBgmVolumeCounter(false);
        musicLowered_ = true;
    }
    if (UserDefaultManager::getInstance()->isAudioEnable()) startTick();
}

// Finds the card to propose: from the `suggestion` hook when one is set, otherwise from the
// assistant. Without either answer the first touchable card is taken. When the proposed card is
// not among the touchable ones, suggestedSprite_ stays null and selectCardAfterTimeout() falls
// back to its first candidate.
void Player::askSuggestion() {
    suggestedCard_ = nullptr;
    suggestedSprite_ = nullptr;
    if (suggestion) {
        suggestedCard_ = suggestion(*this, roundType, roundNumber, tableCards);
    } else if (assistant_) {
        // In step now: facts dropped when a seat finishes reach it before the next merge.
        suggestedCard_ = assistant_->suggestFor(*this);
    }
    for (VNCard* sprite : handSprites) {
        if (!sprite->touchEnabled) continue;
        if (!suggestedCard_ || (sprite->getCard() && sprite->getCard()->isSameCard(*suggestedCard_))) {
            suggestedSprite_ = sprite;
            break;
        }
    }
    if (!suggestedCard_ && suggestedSprite_) suggestedCard_ = suggestedSprite_->getCard();
}

void Player::startTick() {
    // A second call within a turn must not start a second tick.
    if (tickRunning_) return;
    tickRunning_ = true;
    VNSoundManager::getInstance()->playSoundSFX(kTimerSound);
    // The first sound has just been played, so the timer waits one second before its own first
    // one.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { onTick(dt); }, this, 1.0f,
                                                              engine::Scheduler::kRepeatForever, 1.0f, false,
                                                              kTickKey);
}

void Player::onTick(float) {
    // The clock stands still while the table is paused: so does its tick.
    if (getGameManager() && getGameManager()->isPaused()) return;
    VNSoundManager::getInstance()->playSoundSFX(kTimerSound);
}

// Undoes what play() started: the tick, the lowered music and the right to place. The flags let it
// run more than once a turn, as when a card is placed and endTurn() follows, without raising the
// music twice.
void Player::finishTurnExtras() {
    if (tickRunning_) {
        engine::Director::getInstance()->getScheduler()->unschedule(kTickKey, this);
        tickRunning_ = false;
    }
    if (musicLowered_) {
        VNSoundManager::getInstance()->updateBgmVolumeCounter(true);
        musicLowered_ = false;
    }
    mayPlace_ = false;
}

void Player::endTurn() {
    VNPlayer::endTurn();
    finishTurnExtras();
}

// The clock has run out. In a bot game the seat plays a card itself, the suggested one if
// possible; online it waits for the server to play and arms the lost-connection watchdog.
void Player::selectCardAfterTimeout() {
    finishTurnExtras();
    bool noInternet = false;
    if (popup && popup->isVisible()) {
        const int type = popup->getRecentPopupType();
        // Pop-ups of type 1, 8 and 9 and the leave question stay on screen, others are hidden. A
        // visible type 9 also keeps a bot game from playing a card: it goes on to the watchdog
        // below.
        noInternet = type == 9;
        // The leave question waits for the player's answer.
        if (type != 9 && type != 1 && type != 8 && type != CommonPopupTypeLeaveTable) {
            engine::log("Player::selectCardAfterTimeout -- HIDE");
            popup->hide();
        }
    }
    if (!noInternet && !isOnlineMode(gameMode)) {
        std::vector<VNCard*> candidates;
        // A leading seat may play any card; a following one only those that play() left touchable.
        for (VNCard* sprite : handSprites)
            if (roundType == RoundTypeLead || sprite->touchEnabled) candidates.push_back(sprite);
        if (candidates.empty()) {
            engine::log("Player: the clock ran out with no card to play");
            return;
        }
        VNCard* chosen = nullptr;
        for (VNCard* sprite : candidates)
            if (suggestedCard_ && sprite->getCard() && sprite->getCard()->isSameCard(*suggestedCard_)) chosen = sprite;
        // The suggestion should be a candidate; when it is not, play the first.
        if (!chosen) chosen = candidates.front();
        chosen->retain();
        CardProperties* card = chosen->getCard();
        if (card) card->retain();
        takeOutOfHand(chosen);
        setCardCount(static_cast<int>(hand.size()));
        stopTurnClock();
        if (getGameManager() && card) getGameManager()->cardPlacedByPlayer(card, chosen, true);
        getTurnIndicator().setPlayedForCurrentRound();
        // Lets go of a card the finger may still hold, so that autoArrangeCards() slides it back
        // with the rest.
        dropSelection();
        for (VNCard* sprite : handSprites) sprite->setCardTouchEnable(true);
        autoArrangeCards();
        if (card) card->release();
        chosen->release();
        return;
    }
    // Online: the server plays for the player; without its reply the
    // lost-connection pop-up comes after the room's waits and a grace.
    armLeaveTimer(OnlineWaitTimes::leaveInterval());
}

// Plays the card the server reports for this seat. The report ends the watchdog's wait, even when
// it carries no card. Cards are compared by value, as the server's object need not be the one held
// here.
bool Player::serverPlayed(CardProperties* card) {
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->unschedule(kLeaveKey, this);
    dropSelection();
    if (!card) return true;
    VNCard* shown = nullptr;
    for (VNCard* sprite : handSprites)
        if (sprite->getCard() && sprite->getCard()->isSameCard(*card)) shown = sprite;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (hand.at(i)->isSameCard(*card)) {
            hand.erase(i);
            break;
        }
    }
    stopTurnClock();
    finishTurnExtras();
    // There is no picture to play, for example because the player has already placed this very
    // card. The watchdog is armed again to cover the wait for what the server sends next.
    if (!shown) {
        armLeaveTimer(OnlineWaitTimes::leaveInterval());
        return true;
    }
    shown->retain();
    CardProperties* held = shown->getCard();
    takeOutOfHand(shown);
    // The manager gets the seat's own card object, not the one from the report.
    if (getGameManager() && held) getGameManager()->cardPlacedByPlayer(held, shown, true);
    getTurnIndicator().setPlayedForCurrentRound();
    setCardCount(static_cast<int>(hand.size()));
    for (VNCard* sprite : handSprites) sprite->setCardTouchEnable(true);
    autoArrangeCards();
    shown->release();
    return true;
}

void Player::syncCards(const CardList& cards) {
    // A seat that has finished keeps its state; a late sync must not give it a hand row again.
    if (isFinished()) return;
    VNPlayer::syncCards(cards);
    finishTurnExtras();
    createCards();
    autoArrangeCards();
}

void Player::addMemory(const FactList& facts) {
    // Without new facts the base call is skipped, but the assistant is still brought into step,
    // since the seat's other knowledge may have changed.
    if (!facts.empty()) VNPlayer::addMemory(facts);
    // The assistant rates suits from the same facts and folded rounds as this seat.
    if (assistant_) assistant_->mirror(*this);
}

// --- cards arriving and leaving ---------------------------------------------

void Player::addPlayerCards(const CardList& cards, const std::vector<VNCard*>& sprites, bool joinHand) {
    VNPlayer::addPlayerCards(cards, sprites, joinHand);
    // sendCards() hides the panel when the hand is lent, so arriving cards have to show it again.
    handPanel_->setVisible(true);
    // In a row the player arranged, new cards are numbered on from the end: after 5 cards they get
    // 6, 7 and so on. Otherwise the sort in autoArrangeCards() places them.
    int next = static_cast<int>(handSprites.size());
    for (VNCard* sprite : sprites) {
        if (!sprite) continue;
        // A picture of a card already shown in the row is thrown away, so one card cannot appear
        // twice.
        bool duplicate = false;
        for (VNCard* held : handSprites)
            if (held->getCard() && sprite->getCard() && held->getCard()->isSameCard(*sprite->getCard())) duplicate = true;
        if (duplicate) {
            sprite->removeFromParent();
            continue;
        }
        // The place on screen is taken before the change of parent and set again after it, so the
        // card slides to its slot from where it lay. A sprite without a parent starts at the
        // world's origin.
        const engine::Vec2 world =
            sprite->getParent() ? sprite->getParent()->convertToWorldSpace(sprite->getPosition()) : engine::Vec2(0, 0);
        sprite->retain();
        if (sprite->getParent()) {
            sprite->moveToParent(handPanel_);
        } else {
            handPanel_->addChild(sprite);
        }
        sprite->setPosition(handPanel_->convertToNodeSpace(world));
        prepareHandSprite(sprite);
        sprite->setScale(kHandScale);
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        sprite->setColor(engine::Color3B{255, 255, 255});
        sprite->touchEnabled = true;
        sprite->setVisible(true);
        if (handArranged_) sprite->positionId = ++next;
        handSprites.pushBack(sprite);
        sprite->release();
    }
    // Cards with no picture get one.
    for (CardProperties* card : cards) {
        // The row already contains the pictures added above, so only cards that came without one
        // get a new sprite here.
        bool shown = false;
        for (VNCard* held : handSprites)
            if (held->getCard() && held->getCard()->isSameCard(*card)) shown = true;
        if (shown) continue;
        if (VNCard* sprite = VNCard::createCardWithCardProperties(card)) {
            prepareHandSprite(sprite);
            sprite->setScale(kHandScale);
            sprite->setPosition(engine::Vec2(handPanel_->getContentSize().width / 2.f, kHandHeight / 2.f));
            if (handArranged_) sprite->positionId = ++next;
            handPanel_->addChild(sprite);
            handSprites.pushBack(sprite);
        }
    }
    autoArrangeCards();
}

// Only the two neighbours may be asked for cards.
bool Player::sendCardRequest(VNPlayer* target) { return target && (target == leftPlayer || target == rightPlayer); }

// Lends the hand with a short animation: the cards shrink to the middle in 0.2 s, then
// lendFlipStep() turns up a card back in another 0.2 s, and only then does sendCards() hand over.
// `hand` stays full for those 0.4 s, although the row can no longer be touched.
void Player::receiveCardRequest(VNPlayer* requester) {
    borrowRequester_ = requester;
    finishTurnExtras();
    selectedCard_ = nullptr;
    suggestedSprite_ = nullptr;
    // With nothing to animate, the hand-over happens at once.
    if (handSprites.empty()) {
        sendCards(requester);
        setCardCount(0);
        return;
    }
    const engine::Vec2 centre(handPanel_->getContentSize().width / 2.f, kHandHeight / 2.f);
    VNCard* first = handSprites.at(0);
    for (VNCard* sprite : handSprites) {
        sprite->stopAllActions();
        sprite->touchEnabled = false;
        auto* gather = engine::Spawn::create(engine::MoveTo::create(0.2f, centre), engine::ScaleTo::create(0.2f, 0.05f, 0.5f));
        // Only the first card carries the animation on; the others remove themselves when they
        // reach the middle.
        if (sprite == first) {
            sprite->runAction(engine::Sequence::create(gather, engine::CallFunc::create([this, sprite] { lendFlipStep(sprite); })));
        } else {
            sprite->runAction(engine::Sequence::create(gather, engine::CallFunc::create([sprite] { sprite->removeFromParent(); })));
        }
    }
    // The hand row no longer shows these cards: nothing of it can be touched.
    handSprites.clear();
    // The first card stays listed until lendFlipStep() takes it over.
    handSprites.pushBack(first);
}

void Player::lendFlipStep(VNCard* first) {
    VNCard* back = VNCard::spriteWithFrameName(VNCard::kBackFrame);
    if (back) {
        // The same narrow scale at which the front ended, so widening the back looks like the
        // other half of a flip.
        back->setScale(0.05f, 0.5f);
        back->setPosition(first->getPosition());
        handPanel_->addChild(back);
    }
    handSprites.clear();
    first->removeFromParent();
    VNPlayer* requester = borrowRequester_;
    // Shared by both ways out below: at once when there is no back picture, otherwise at the end
    // of the animation. The count is read after sendCards(), which empties the hand.
    auto finish = [this, requester] {
        sendCards(requester);
        setCardCount(static_cast<int>(hand.size()));
    };
    if (!back) {
        finish();
        return;
    }
    back->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.5f, 0.5f),
                                             engine::CallFunc::create([back, finish] {
                                                 back->removeFromParent();
                                                 finish();
                                             })));
}

void Player::sendCards(VNPlayer* receiver) {
    // The copy keeps the cards while the hand is emptied. The receiver is called last, so the
    // cards are not in two hands at once.
    CardList lent = hand;
    hand.clear();
    for (VNCard* sprite : handSprites) sprite->removeFromParent();
    handSprites.clear();
    selectedCard_ = nullptr;
    suggestedSprite_ = nullptr;
    finishTurnExtras();
    handPanel_->setVisible(false);
    if (receiver) receiver->receiveCards(this, lent);
}

void Player::receiveCards(VNPlayer* giver, const CardList& cards) {
    VNGameManager* manager = getGameManager();
    if (!manager || !giver) return;
    manager->setCurrentGameState(GameStateBorrowing);
    // Runs once the borrowed cards are in the row. With the banner that can be much later, so the
    // manager is fetched again and may be gone by then.
    auto afterwards = [this, giver] {
        VNGameManager* m = getGameManager();
        if (!m) return;
        // The giver held the turn and has no cards left, so the turn passes to this seat, number
        // 0, as a lead.
        if (giver->getSeatIndex() == m->currentSeat) {
            m->currentSeat = 0;
            m->setPlayerTurn(RoundTypeLead);
        }
        // Borrowed cards arrive touchable, so in the middle of a following turn the suit rule must
        // be applied again, and the larger hand may call for another suggestion.
        if (isTurnActive() && roundType == RoundTypeFollow && !m->isPaused() && !m->tableCards.empty()) {
            enableCardsBasedOnSuitType(m->tableCards.at(0)->suit);
            askSuggestion();
        }
        m->setCurrentGameState(GameStatePlaying);
    };
    // The records are taken in before any banner or animation; the addPlayerCards() calls below
    // pass joinHand as false and bring in the pictures.
    addPlayerCardProperties(cards);
    // Up to 13 cards are shown on a banner, whose sprites then move into the row. A larger hand,
    // or a table without banners, gets new sprites that start at the giver's place.
    if (cards.size() <= 13 && roundResult) {
        roundResult->addNewRoundResult(
            RoundResultShowCards,
            [this, afterwards](RoundResultDetail* detail) {
                std::vector<VNCard*> pictures(detail->bannerSprites.begin(), detail->bannerSprites.end());
                addPlayerCards(detail->cards, pictures, false);
                afterwards();
            },
            "You have requested cards from " + giver->name, CardList{}, engine::Vector<VNCard*>{}, cards, giver,
            this);
        return;
    }
    std::vector<VNCard*> sprites;
    for (CardProperties* card : cards) {
        VNCard* sprite = VNCard::createCardWithCardProperties(card);
        if (!sprite) continue;
        sprite->setScale(kHandScale);
        sprite->setPosition(giver->getPlaceHolderPosition());
        if (tableNode) tableNode->addChild(sprite);
        sprites.push_back(sprite);
    }
    addPlayerCards(cards, sprites, false);
    afterwards();
}

void Player::captureJsonResponse(std::function<void(int)> callback) {
    if (!assistant_) {
        engine::log("Player: no assistant, so no knowledge to report");
        return;
    }
    // Brings the assistant into step first, so the dump shows what this seat knows now.
    assistant_->mirror(*this);
    const std::string dump = assistant_->captureJsonResponse();
    if (uploadKnowledge) {
        uploadKnowledge(dump, std::move(callback));
    } else {
        ServerHandler::getInstance()->sendDebugData(dump, std::move(callback));
    }
}

void Player::playerIconTouched(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    // Only finished touches count, and neither a pause nor another action resets the count. Once
    // it reaches 5, that tap and each later one switch the debug setting on.
    ++iconTapCount_;
    if (iconTapCount_ >= 5 && getGameManager()) getGameManager()->setIsDebugEnabled(true);
}
