#include "table/OpponentPlayer.h"

#include <new>

#include "platform/engine/Log.h"
#include "platform/engine/MoveTo.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/engine/ScaleTo.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Spawn.h"
#include "platform/engine/ui/Widget.h"
#include "table/OnlineWaitTimes.h"
#include "table/VNCard.h"
#include "table/VNGameManager.h"

namespace {
constexpr float kTurnTimeAtStart = 25.f;
constexpr float kFlight = 0.5f;
constexpr float kShownScale = 0.37f;
}  // namespace

OpponentPlayer::OpponentPlayer(GameMode mode, PlayerProperties* record, int seatIndex, engine::Node* tableNode_,
                               RoundResult* roundResult_, CommonPopup* popup_)
    : VNPlayer(mode, record, seatIndex, PlayerTypeRemote, tableNode_, roundResult_, popup_) {}

OpponentPlayer* OpponentPlayer::create(GameMode mode, PlayerProperties* record, int seatIndex,
                                       engine::Node* tableNode, RoundResult* roundResult, CommonPopup* popup) {
    if (seatIndex < 1 || seatIndex >= VNGameManager::kMaxOnlineSeats) {
        engine::log("OpponentPlayer: refused seat index %d (remote seats are 1 to 6)", seatIndex);
        return nullptr;
    }
    auto* seat = new (std::nothrow) OpponentPlayer(mode, record, seatIndex, tableNode, roundResult, popup);
    if (!seat) return nullptr;
    if (!seat->initOpponent()) {
        seat->release();
        return nullptr;
    }
    seat->autorelease();
    return seat;
}

bool OpponentPlayer::initOpponent() {
    totalTurnTime = kTurnTimeAtStart;
    remainingTurnTime = kTurnTimeAtStart;
    // The base gives the icon particles speed 0 outside games on the device;
    // each turn sets the pace of that turn's length.
    if (!initSeat()) return false;
    bindTouchPanel([this](engine::Ref* sender, engine::ui::TouchEventType type) { playerIconTouched(sender, type); });
    // Nobody in this seat: it shows the computer icon from the start.
    if (userId == 0) setPlayerDisconnected();
    return true;
}

void OpponentPlayer::playerIconTouched(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended) return;
    if (VNGameManager* manager = getGameManager()) manager->mainPlayerTouched(this);
}

// --- the turn -------------------------------------------------------------------

void OpponentPlayer::play(RoundType type, int round, const CardList& table) {
    totalTurnTime = OnlineWaitTimes::turnTime(type == RoundTypeLead);
    remainingTurnTime = totalTurnTime;
    setIconParticleSpeed(2.f / totalTurnTime);
    // The server plays for this seat: the clock only runs out, it never plays.
    autoPlayThreshold = 0;
    VNPlayer::play(type, round, table);
}

void OpponentPlayer::selectCardAfterTimeout() {
    // The server has not reported this seat's card in time: from now on a
    // further silence ends the game for the local player.
    armLeaveTimer(OnlineWaitTimes::leaveInterval());
}

bool OpponentPlayer::serverPlayed(CardProperties* card) {
    cancelLeaveTimer();
    if (!card || card->cardId <= 0) {
        engine::log("OpponentPlayer: seat %d was reported a move without a card", getSeatIndex());
        return true;
    }
    bool held = false;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (hand.at(i)->isSameCard(*card)) {
            hand.erase(i);
            held = true;
            break;
        }
    }
    // The server is the referee: its card goes to the table either way.
    if (!held) engine::log("OpponentPlayer: seat %d played %s, which it did not hold", getSeatIndex(),
                           card->getWireCode().c_str());
    card->ownerId = getSeatIndex();
    stopTurnClock();
    setCardCount(static_cast<int>(hand.size()));
    if (VNGameManager* manager = getGameManager()) manager->cardPlacedByOpponent(card, true);
    getTurnIndicator().setPlayedForCurrentRound();
    return true;
}

// --- cards arriving -----------------------------------------------------------------

void OpponentPlayer::addPlayerCards(const CardList& cards, const std::vector<VNCard*>& sprites, bool joinHand) {
    VNPlayer::addPlayerCards(cards, sprites, joinHand);
    // A remote seat shows no cards: the pictures leave the table at once.
    flyIn(sprites);
}

void OpponentPlayer::flyIn(const std::vector<VNCard*>& sprites) {
    const engine::Vec2 target = getPlaceHolderPosition();
    for (VNCard* sprite : sprites) {
        if (!sprite) continue;
        sprite->setVisible(false);
        sprite->stopAllActions();
        sprite->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(kFlight, target), engine::ScaleTo::create(kFlight, kShownScale)),
            engine::RemoveSelf::create()));
    }
}

// --- borrowing ----------------------------------------------------------------------

bool OpponentPlayer::sendCardRequest(VNPlayer* target) {
    return target && (target == leftPlayer || target == rightPlayer);
}

void OpponentPlayer::receiveCardRequest(VNPlayer* requester) {
    sendCards(requester);
    setCardCount(static_cast<int>(hand.size()));
}

void OpponentPlayer::sendCards(VNPlayer* receiver) { lendWholeHand(receiver); }

void OpponentPlayer::receiveCards(VNPlayer* giver, const CardList& cards) {
    if (!giver) {
        engine::log("OpponentPlayer: seat %d refused cards from nobody", getSeatIndex());
        return;
    }
    if (cards.size() <= kBannerCardLimit) {
        // The cards join the hand at once, so the next server record already
        // finds them; the banner only shows them.
        takeBorrowedCards(giver, cards, name + " requested cards from " + giver->name);
        return;
    }
    VNGameManager* manager = getGameManager();
    if (manager) manager->setCurrentGameState(GameStateBorrowing);
    flyInFaceDown(giver, cards, true);
    if (manager) manager->setCurrentGameState(GameStatePlaying);
}
