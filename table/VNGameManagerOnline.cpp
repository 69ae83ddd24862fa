// The game controller's online play: applying the server's game-state
// records, checking the table against them, rebuilding the table from one,
// the seats' leave timers, players leaving and table chat lines.
#include <algorithm>
#include <vector>

#include "core/DisplayText.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "table/CardBorrowController.h"
#include "table/OnlineWaitTimes.h"
#include "table/RoundResult.h"
#include "table/VNGameManager.h"
#include "table/VNPlayer.h"
#include "ui/CommonPopup.h"
#include "ui/ScreenLogLayer.h"

namespace {

constexpr int kLogInfo = 8;
const char* const kRecordsKey = "pending_records";
const char* const kAbuseText = "abuse word";
constexpr int kAbuseValue = -303;

bool hasCard(const CardProperties* card) { return card && card->cardId > 0; }

// A notice of the table's chat: one OKAY to close it.
TablePopupMessage chatNotice(const std::string& title, const std::string& text) {
    TablePopupMessage message;
    message.type = 1;
    message.title = title;
    message.text = text;
    message.firstButton = "OKAY";
    message.secondButton = "CANCEL";
    return message;
}

// A round-ending move: the server's hands already show the round's cards
// folded away or in the taker's hand.
bool endsRound(const card_played_response& record) { return record.is_cut || record.show_result; }

std::vector<int> sortedIds(const CardList& cards) {
    std::vector<int> ids;
    for (const CardProperties* card : cards)
        if (hasCard(card)) ids.push_back(card->cardId);
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

// --- applying a record -------------------------------------------------------------

void VNGameManager::serverGamePlayResponse(std::shared_ptr<card_played_response> record) {
    if (!record) {
        engine::log("VNGameManager: refused an empty game-state record");
        return;
    }
    if (!isOnlineMode(gameMode)) {
        engine::log("VNGameManager: a game-state record on a table that is not online, ignored");
        return;
    }
    if (gameOver_) {
        engine::log("VNGameManager: record %d after the game's end, ignored", record->response_id);
        return;
    }
    if (record->resync) {
        // The table is rebuilt from this record: what waited before it is older.
        pendingRecords_.clear();
        applyRecord(std::move(record), false);
        return;
    }
    if (!pendingRecords_.empty() || isBusyForRecords()) {
        pendingRecords_.push_back(std::move(record));
        auto* scheduler = engine::Director::getInstance()->getScheduler();
        if (!scheduler->isScheduled(kRecordsKey, this))
            scheduler->schedule([this](float) { drainPendingRecords(); }, this, 0.f,
                                engine::Scheduler::kRepeatForever, 0.f, false, kRecordsKey);
        return;
    }
    applyRecord(std::move(record), false);
}

bool VNGameManager::isBusyForRecords() const {
    // A record meets the table only once the previous move has fully landed:
    // its card on the table, its round result shown and followed up, its
    // borrows carried out.
    if (dealing || !inFlight_.empty()) return true;
    if (roundResult && (roundResult->getCurrent() || !roundResult->getQueue().empty())) return true;
    return borrowController && borrowController->isRunning();
}

void VNGameManager::drainPendingRecords() {
    while (!pendingRecords_.empty() && !gameOver_ && !isBusyForRecords()) {
        std::shared_ptr<card_played_response> next = pendingRecords_.front();
        pendingRecords_.pop_front();
        applyRecord(next, false);
    }
    if (gameOver_) pendingRecords_.clear();
    if (pendingRecords_.empty()) engine::Director::getInstance()->getScheduler()->unschedule(kRecordsKey, this);
}

void VNGameManager::applyRecord(std::shared_ptr<card_played_response> record, bool afterRebuild) {
    latestResponse = record;
    if (!afterRebuild) compareServerResponseCards();
    setServerResponseData();
    if (record->resync) {
        syncGamePlay(record);
        return;
    }
    cancelWatchdogsOnGoodReply();
    CardProperties* played = record->card_played;
    if (afterRebuild && endsRound(*record)) {
        // The rebuilt table starts the next round: rank who finished and
        // give the lead.
        for (VNPlayer* seat : seats) seat->resetIndicator();
        checkServerWinner();
        if (gameOver_) return;
        const int next = findSeatOfRoomId(record->current_turn_room_player_id);
        VNPlayer* leader = getSeat(next);
        if (!leader || !leader->holdsCards()) {
            engine::log("VNGameManager: the rebuilt round has no leader with cards (room id %d)",
                        record->current_turn_room_player_id);
            return;
        }
        currentSeat = next;
        leader->play(RoundTypeLead, roundNumber, tableCards);
        return;
    }
    if (!hasCard(played)) {
        // A state without a move (a join or rejoin reply): after a rebuild the
        // turn holder it names plays on; otherwise nothing moves.
        if (!afterRebuild) return;
        const int next = findSeatOfRoomId(record->current_turn_room_player_id);
        VNPlayer* seat = getSeat(next);
        if (!seat || !seat->holdsCards()) {
            engine::log("VNGameManager: the rebuilt table gives the turn to no seat with cards (room id %d)",
                        record->current_turn_room_player_id);
            return;
        }
        currentSeat = next;
        seat->play(tableCards.empty() ? RoundTypeLead : RoundTypeFollow, roundNumber, tableCards);
        return;
    }
    if (!tableCards.empty() && tableCards.back()->isSameCard(*played)) {
        // The server confirms the card already shown (the local player's echo).
        checkRoundProgress();
        return;
    }
    VNPlayer* seat = getSeat(currentSeat);
    if (seat && seat->roomPlayerId == record->last_turn_room_player_id) {
        seat->serverPlayed(played);
        return;
    }
    engine::log("VNGameManager: record %d reports room id %d, the turn is seat %d's", record->response_id,
                record->last_turn_room_player_id, currentSeat);
    requestResync();
}

void VNGameManager::requestResync() {
    // Marked on the record itself, so that a rejoin that brings back this
    // very record still rebuilds the table from it.
    if (latestResponse) {
        latestResponse->mismatchFound = true;
        latestResponse->resync = true;
    }
    if (hooks.serverResyncRequest) hooks.serverResyncRequest();
}

void VNGameManager::cancelWatchdogsOnGoodReply() {
    if (popup && popup->getRecentPopupType() == CommonPopupTypeConnectionLost) {
        ScreenLogLayer::log(kLogInfo, "VNGameManager::cancelPlayerLeaveCallbackOnSuccessResponse -- HIDE");
        popup->setRecentPopupType(CommonPopupTypeNone);
        popup->hide();
    }
    for (VNPlayer* seat : seats) seat->cancelLeaveTimer();
}

// --- comparing a record with the table ----------------------------------------------

void VNGameManager::compareServerResponseCards() {
    if (!latestResponse || latestResponse->mismatchFound) return;
    card_played_response& record = *latestResponse;
    const CardProperties* played = hasCard(record.card_played) ? record.card_played : nullptr;
    bool mismatch = false;

    // The table: the server's cards are the shown ones, plus the reported
    // card when it is not shown yet. Compared as card sets, not id sums.
    std::vector<int> shown = sortedIds(tableCards);
    if (played && std::find(shown.begin(), shown.end(), played->cardId) == shown.end()) {
        shown.push_back(played->cardId);
        std::sort(shown.begin(), shown.end());
    }
    if (shown != sortedIds(record.cards_on_table)) {
        engine::log("VNGameManager: record %d: the table differs from the server's", record.response_id);
        mismatch = true;
    }

    for (PlayerProperties* entry : record.player_cards) {
        const int roomId = entry->buddyDetail.roomPlayerId;
        VNPlayer* seat = getPlayerByPlayerRoomId(roomId);
        if (!seat) {
            engine::log("VNGameManager: record %d lists room id %d, who has no seat here", record.response_id,
                        roomId);
            continue;
        }
        const bool mover = roomId == record.last_turn_room_player_id;
        // After a cut the taker's hand holds the pile on the server before it
        // does here.
        if (!mover && record.is_cut) continue;
        const bool same = seat->checkServerResponseCardsAreSame(entry->cards, mover ? played : nullptr);
        if (!same && !record.is_cut) {
            engine::log("VNGameManager: record %d: seat %d's hand differs from the server's", record.response_id,
                        seat->getSeatIndex());
            mismatch = true;
        }
    }
    if (mismatch) {
        record.mismatchFound = true;
        record.resync = true;
    }
}

// --- rebuilding the table ------------------------------------------------------------

void VNGameManager::syncGamePlay(std::shared_ptr<card_played_response> record) {
    if (!record) {
        engine::log("VNGameManager: no record to rebuild the table from");
        return;
    }
    if (!isOnlineMode(gameMode) || gameOver_) return;
    if (latestResponse && !latestResponse->resync && latestResponse->response_id == record->response_id) return;

    ++tableGeneration_;
    // What the old table still had pending must not run on the new one: the
    // round banners' follow-ups would hand the old pile to a taker whose
    // synced hand already holds it, a borrowed-cards banner would add the
    // cards again, flights would run round checks.
    if (roundResult) roundResult->clearOldRoundResults();
    if (borrowController) borrowController->cancelRun();
    inFlight_.clear();
    while (!pendingRecords_.empty() && pendingRecords_.front()->response_id <= record->response_id)
        pendingRecords_.pop_front();
    if (dealing && !dealEnded_) {
        interruptDeal();
        for (VNPlayer* seat : seats) seat->dealCompleted();
    }
    gameState = GameStatePlaying;

    for (VNPlayer* seat : seats) {
        seat->cancelLeaveTimer();
        PlayerProperties* entry = nullptr;
        for (PlayerProperties* candidate : record->player_cards)
            if (candidate->buddyDetail.roomPlayerId == seat->roomPlayerId) entry = candidate;
        if (entry) {
            seat->syncCards(entry->cards);
        } else if (seat->isTurnActive()) {
            seat->endTurn();
        }
        seat->resetIndicator();
    }

    clearTableSprites();
    tableCards.clear();
    extraTableCards = 0;
    ledSuit = CardSuitNone;
    const bool roundEnded = endsRound(*record);
    rebuildTableCards(*record, roundEnded);
    if (record->round_id > 0) roundNumber = record->round_id + (roundEnded ? 1 : 0);

    if (!roundEnded)
        if (VNPlayer* leader = getSeat(getPositionIdBasedOnRoomId(record->round_start_player_id)))
            leader->showRoundStartIndicator();

    currentSeat = getPositionIdBasedOnRoomId(record->last_turn_room_player_id);
    record->resync = false;
    recountFoldedCards();
    applyRecord(record, true);
}

void VNGameManager::rebuildTableCards(const card_played_response& record, bool roundEnded) {
    // After a round's last move its cards are gone from the table: folded
    // away, or in the taker's hand as the server reports it.
    if (roundEnded) return;
    for (const CardProperties* reported : record.cards_on_table) {
        if (!hasCard(reported)) continue;
        // The sprites keep seat indices as owners, like every card shown here.
        const int seat = getPositionIdBasedOnRoomId(reported->ownerId);
        CardProperties* card = CardProperties::create(reported->suit, reported->number);
        if (!card) continue;
        card->ownerId = seat;
        tableCards.pushBack(card);
        VNCard* sprite = VNCard::createCardWithCardProperties(card);
        if (!sprite || !centerNode) continue;
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        sprite->setScale(0.5f);
        if (engine::Node* place = tablePlaces.at(static_cast<std::size_t>(seat))) {
            sprite->setPosition(place->getPosition());
            sprite->setGlobalZOrder(place->getGlobalZOrder());
        }
        centerNode->addChild(sprite, 0, kTableCardTag);
        tableSprites.pushBack(sprite);
    }
    if (!tableCards.empty()) ledSuit = tableCards.front()->suit;
}

void VNGameManager::recountFoldedCards() {
    // The server deals the whole pack: whatever no hand and no table holds
    // has been folded away.
    if (packSize != CardProperties::kPackSize) return;
    std::vector<bool> present(CardProperties::kPackSize + 1, false);
    auto mark = [&present](const CardProperties* card) {
        if (card->cardId >= 1 && card->cardId <= CardProperties::kPackSize)
            present[static_cast<std::size_t>(card->cardId)] = true;
    };
    for (const VNPlayer* seat : seats)
        for (const CardProperties* card : seat->hand) mark(card);
    for (const CardProperties* card : tableCards) mark(card);
    folded_.clear();
    for (int id = 1; id <= CardProperties::kPackSize; ++id) {
        if (present[static_cast<std::size_t>(id)]) continue;
        if (CardProperties* card = CardProperties::create((id - 1) / 13 + 1, (id - 1) % 13 + 2)) folded_.pushBack(card);
    }
    dealtCards_ = CardProperties::kPackSize;
}

// --- leave timers, players leaving, chat -----------------------------------------------

void VNGameManager::rescheduleAfterReconnecting() {
    const float interval = OnlineWaitTimes::leaveInterval();
    for (VNPlayer* seat : seats)
        if (seat->isLeaveTimerRunning()) seat->armLeaveTimer(interval);
}

void VNGameManager::playerDisconnected(int roomId) {
    VNPlayer* seat = getPlayerByPlayerRoomId(roomId);
    if (!seat) {
        engine::log("VNGameManager: room id %d left, but has no seat here", roomId);
        return;
    }
    seat->seatState = SeatStateDisconnected;
    seat->setPlayerDisconnected();
    TablePopupMessage message;
    if (seat->getPlayerType() == PlayerTypeLocal) {
        // The server removed this device's player.
        message.type = 2;
        message.title = "You are out of GAME :(";
        message.text = "You haven't played\nyour cards for two times\nin sequences";
        message.firstButton = "WATCH";
        message.secondButton = "QUIT";
        message.onSecond = [this] {
            if (hooks.closeChannel) hooks.closeChannel();
            if (hooks.openMainMenu) hooks.openMainMenu();
        };
    } else {
        message.type = 1;
        message.title = "Player Disconnected !";
        message.text = getValidName(seat->name, 15, false) + " is Disconnected!";
        message.firstButton = "OKAY";
        message.secondButton = "CANCEL";
    }
    showPopup(message);
}

void VNGameManager::onVoiceClipNotSent() {
    showPopup(chatNotice("Voice message", "Your voice message could not be sent."));
}

void VNGameManager::onNewGroupMessage(const std::string& name, const std::string& text, const std::string& messageId,
                                      int value) {
    if (text == kAbuseText && value == kAbuseValue) {
        // The server refused the local player's line.
        showPopup(chatNotice("Chat! ", "You cannot post offensive content in the chat!"));
        return;
    }
    if (newMessageCallback) newMessageCallback();
    if (addChatLine) addChatLine(name, text, messageId, value);
}
