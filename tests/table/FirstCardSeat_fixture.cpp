/*
 * Plays a seat in two stages: play picks a card and keeps it in chosen_, and
 * selectCardAfterTimeout later passes it to the game manager. In between, the card is neither in
 * the hand nor on the table, and the seat holds its own reference to it. A borrow during the
 * seat's turn puts that card back into the hand before the hand is lent.
 */
#include "tests/table/FirstCardSeat.h"

#include <new>

#include "table/VNCard.h"
#include "table/VNGameManager.h"

FirstCardSeat::FirstCardSeat(GameMode mode, PlayerProperties* record, int seatIndex, PlayerType type,
                             engine::Node* tableNode_, RoundResult* roundResult_)
    : VNPlayer(mode, record, seatIndex, type, tableNode_, roundResult_, nullptr) {}

FirstCardSeat::~FirstCardSeat() {
    if (chosen_) chosen_->release();
}

FirstCardSeat* FirstCardSeat::create(GameMode mode, PlayerProperties* record, int seatIndex, PlayerType type,
                                     engine::Node* tableNode, RoundResult* roundResult) {
    auto* seat = new (std::nothrow) FirstCardSeat(mode, record, seatIndex, type, tableNode, roundResult);
    if (!seat) return nullptr;
    seat->totalTurnTime = 5.f;
    seat->remainingTurnTime = 5.f;
    if (!seat->initSeat()) {
        seat->release();
        return nullptr;
    }
    seat->autoPlayThreshold = 4;
    seat->autorelease();
    return seat;
}

void FirstCardSeat::play(RoundType type, int round, const CardList& table) {
    VNPlayer::play(type, round, table);
    // The hook runs after the base class has started the turn and before a card is picked, so a
    // borrow made in it can still change the hand or end the turn.
    if (onTurnStart) onTurnStart(*this);
    if (!isTurnActive() || hand.empty()) return;  // the turn ended meanwhile
    CardProperties* pick = hand.front();
    if (type == RoundTypeFollow && getGameManager()) {
        for (CardProperties* card : hand) {
            if (card->suit == getGameManager()->ledSuit) {
                pick = card;
                break;
            }
        }
    }
    chosen_ = pick;
    // Retained before the hand lets go of the card, in case the hand held the last reference.
    chosen_->retain();
    hand.eraseObject(pick);
}

void FirstCardSeat::addPlayerCards(const CardList& cards, const std::vector<VNCard*>& sprites, bool joinHand) {
    VNPlayer::addPlayerCards(cards, sprites, joinHand);
    for (VNCard* sprite : sprites) sprite->removeFromParent();
}

void FirstCardSeat::selectCardAfterTimeout() {
    CardProperties* card = chosen_;
    // Cleared before the manager is called, so a borrow or another timeout set off by that call
    // finds no pending card.
    chosen_ = nullptr;
    if (!card) return;
    setCardCount(static_cast<int>(hand.size()));
    if (onPlaced) onPlaced(*this, *card);
    if (getGameManager()) getGameManager()->cardPlacedByOpponent(card, true);
    getTurnIndicator().setPlayedForCurrentRound();
    card->release();
}

bool FirstCardSeat::sendCardRequest(VNPlayer* target) { return target && (target == leftPlayer || target == rightPlayer); }

void FirstCardSeat::receiveCardRequest(VNPlayer* requester) {
    sendCards(requester);
    setCardCount(static_cast<int>(hand.size()));
}

void FirstCardSeat::sendCards(VNPlayer* receiver) {
    // A card chosen but not shown goes with the hand.
    if (chosen_ && getGameManager() && getGameManager()->currentSeat == getSeatIndex()) {
        // Goes into the hand before the seat's own reference is released, so the card has an owner
        // throughout.
        hand.pushBack(chosen_);
        chosen_->release();
        chosen_ = nullptr;
    }
    lendWholeHand(receiver);
}

void FirstCardSeat::receiveCards(VNPlayer* giver, const CardList& cards) { takeBorrowedCards(giver, cards); }
