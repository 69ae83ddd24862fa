/*
 * A local seat that tests steer by calls instead of touches. A card leaves its hand either through
 * place, named by the test, or through serverPlayed, reported by the server; both hand it to the
 * manager, with only the last argument telling them apart. A timed-out turn arms the leave timer,
 * which serverPlayed cancels.
 */
#include "tests/table/online/LocalTestSeat.h"

#include <new>

#include "table/VNGameManager.h"

LocalTestSeat::LocalTestSeat(PlayerProperties* record, engine::Node* tableNode, RoundResult* roundResult)
    : VNPlayer(GameModeOnline, record, 0, PlayerTypeLocal, tableNode, roundResult, nullptr) {}

LocalTestSeat* LocalTestSeat::create(PlayerProperties* record, engine::Node* tableNode, RoundResult* roundResult) {
    auto* seat = new (std::nothrow) LocalTestSeat(record, tableNode, roundResult);
    if (!seat) return nullptr;
    seat->totalTurnTime = 10.f;
    seat->remainingTurnTime = 10.f;
    if (!seat->initSeat()) {
        seat->release();
        return nullptr;
    }
    seat->autorelease();
    return seat;
}

void LocalTestSeat::play(RoundType type, int round, const CardList& table) {
    ++turnsGiven;
    VNPlayer::play(type, round, table);
}

bool LocalTestSeat::place(const std::string& code) {
    for (std::size_t i = 0; i < hand.size(); ++i) {
        CardProperties* card = hand.at(i);
        if (card->getWireCode() != code) continue;
        // Erasing drops the hand's reference, so the card is held until the manager is done with
        // it.
        card->retain();
        hand.erase(i);
        setLastPlacedLocally(card);
        stopTurnClock();
        setCardCount(static_cast<int>(hand.size()));
        if (getGameManager()) getGameManager()->cardPlacedByPlayer(card, nullptr, false);
        card->release();
        return true;
    }
    return false;
}

void LocalTestSeat::selectCardAfterTimeout() { armLeaveTimer(30.f); }

bool LocalTestSeat::sendCardRequest(VNPlayer* target) {
    // Only a direct neighbour can be asked; null gives false.
    return target && (target == leftPlayer || target == rightPlayer);
}

void LocalTestSeat::receiveCardRequest(VNPlayer* requester) { sendCards(requester); }
void LocalTestSeat::sendCards(VNPlayer* receiver) { lendWholeHand(receiver); }
void LocalTestSeat::receiveCards(VNPlayer* giver, const CardList& cards) { takeBorrowedCards(giver, cards); }

bool LocalTestSeat::serverPlayed(CardProperties* card) {
    // Comes before the null check, so a report without a card stops the timer too.
    cancelLeaveTimer();
    if (!card) return true;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        // Matched by value, as the reported card may be another object; the hand's own card is
        // passed on.
        if (!hand.at(i)->isSameCard(*card)) continue;
        CardProperties* held = hand.at(i);
        held->retain();
        hand.erase(i);
        stopTurnClock();
        setCardCount(static_cast<int>(hand.size()));
        if (getGameManager()) getGameManager()->cardPlacedByPlayer(held, nullptr, true);
        held->release();
        return true;
    }
    return true;
}
