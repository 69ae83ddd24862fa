/*
 * Runs one computer seat, from the choice of a card to its placing and the lending of its hand.
 * play picks a card with the level's strategy and moves it from hand to chosen_;
 * selectCardAfterTimeout later hands that card to the game manager and keeps it as previous_. The
 * strategies see the table only through situation_, which points at the live hand and table cards
 * and holds copies of the other values, so it is refreshed before they run. In between, a card
 * sits in chosen_ and not in hand, and code that moves the whole hand has to count it in.
 */
#include "ai/AIPlayer.h"

#include <algorithm>
#include <new>

#include "ai/KnowledgeDump.h"
#include "platform/engine/Log.h"
#include "platform/engine/MoveTo.h"
#include "platform/engine/RemoveSelf.h"
#include "platform/engine/ScaleTo.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Spawn.h"
#include "table/VNCard.h"
#include "table/VNGameManager.h"

namespace {

// Runs in the constructor's initialiser list, so level_ never holds a value that chooseCard has no
// meaning for. Level 3 comes back unchanged, while 1 is logged and comes back as 0.
int offeredLevel(int level, int seatIndex) {
    if (level == BotLevelBasic || level == BotLevelIntermediate || level == BotLevelAdvanced) return level;
    engine::log("AIPlayer: seat %d was given level %d, which is not offered; it plays the basic level", seatIndex,
                level);
    return BotLevelBasic;
}

}  // namespace

AIPlayer::AIPlayer(GameMode mode, int level, PlayerProperties* record, int seatIndex, engine::Node* tableNode_,
                   RoundResult* roundResult_)
    : VNPlayer(mode, record, seatIndex, PlayerTypeComputer, tableNode_, roundResult_, nullptr),
      level_(offeredLevel(level, seatIndex)) {
    // Stable, so equal numbers keep the deal's order and games replay exactly.
    std::vector<CardProperties*> order(hand.begin(), hand.end());
    std::stable_sort(order.begin(), order.end(), CardProperties::sortByCardNumber);
    // order holds bare pointers and takes no references, so hand keeps its cards until the sorted
    // list is complete and replaces it.
    CardList sorted(order.size());
    for (CardProperties* card : order) sorted.pushBack(card);
    hand = sorted;

    // These point at the seat's own members, so a card added or removed is seen at once. They also
    // tie situation_ to this object's address: a copied or moved seat would still read the old
    // one.
    situation_.hand = &hand;
    situation_.table = &tableCards;
    situation_.facts = &getFacts();
    situation_.cutPilesTaken = &cutPilesTaken;
    // Strategies borrow through this hook and learn from the answer whether cards moved. False
    // leaves the hand as it was when there is no table or no such seat.
    situation_.cardBorrow = [this](int lenderSeat) {
        // The assistant sits at no table: its suggestions never move cards.
        if (getPlayerType() == PlayerTypeAssistant) return false;
        VNGameManager* manager = getGameManager();
        VNPlayer* lender = manager ? manager->getSeat(lenderSeat) : nullptr;
        if (!lender) {
            engine::log("AIPlayer: seat %d found no seat %d to borrow from", getSeatIndex(), lenderSeat);
            return false;
        }
        const bool taken = manager->cardBorrow(this, lender);
        // The strategy goes on with the same situation_ after a borrow, so the neighbours' hand
        // sizes and the number of players left must be brought up to date before it continues.
        // AdvancedLead, for one, walks the suits again at this point.
        refreshSituation();
        return taken;
    };
    refreshSituation();
    // The neighbour ring may not be linked yet; unlinked neighbours count as
    // seats nothing is known about.
    if (level_ != BotLevelBasic) updateSuitKind();
}

AIPlayer::~AIPlayer() {
    // The setters drop the seat's own references, which matters when the seat goes while a card is
    // chosen but not yet placed.
    setChosen(nullptr);
    setPrevious(nullptr);
}

AIPlayer* AIPlayer::create(GameMode mode, int level, PlayerProperties* record, int seatIndex,
                           engine::Node* tableNode, RoundResult* roundResult) {
    // A failed allocation gives null instead of throwing. After that the new seat holds its
    // creation reference, which is released at once if the set-up fails and passed to autorelease
    // if it succeeds.
    auto* seat = new (std::nothrow) AIPlayer(mode, level, record, seatIndex, tableNode, roundResult);
    if (!seat) return nullptr;
    if (!seat->initAIPlayer()) {
        seat->release();
        return nullptr;
    }
    seat->autorelease();
    return seat;
}

bool AIPlayer::initAIPlayer() {
    // The base initialisation reads the total turn time.
    totalTurnTime = kTurnTime;
    remainingTurnTime = kTurnTime;
    if (!initSeat()) return false;
    bindTouchPanel([this](engine::Ref* sender, engine::ui::TouchEventType type) { playerIconTouched(sender, type); });
    // The cast drops any fraction. With 5 seconds remaining the threshold is 5 * 0.8 = 4; a turn
    // of 6 seconds would give 4.8 and so 4 as well. It is worked out after initSeat, from the time
    // remaining at that moment.
    autoPlayThreshold = static_cast<int>(remainingTurnTime * kAutoPlayShare);
    return true;
}

NeighbourInfo AIPlayer::neighbourInfo(const VNPlayer* seat) {
    NeighbourInfo info;
    // An unlinked neighbour keeps the defaults of NeighbourInfo, so the strategies need no null
    // test of their own.
    if (!seat) return info;
    info.seatIndex = seat->getSeatIndex();
    info.type = seat->getPlayerType();
    info.handSize = static_cast<int>(seat->hand.size());
    return info;
}

// Copies what situation_ can't point at. The copies go stale as soon as a round moves on or a
// neighbour's hand changes, so code outside the constructor and the borrow hook goes through
// situation(), which calls this first.
void AIPlayer::refreshSituation() {
    situation_.seatIndex = getSeatIndex();
    situation_.roundType = roundType;
    situation_.roundNumber = roundNumber;
    situation_.left = neighbourInfo(leftPlayer);
    situation_.right = neighbourInfo(rightPlayer);
    // Without a table the last two values stay as they were.
    if (const VNGameManager* manager = getGameManager()) {
        situation_.playersLeft = manager->playersLeft();
        situation_.extraTableCards = manager->extraTableCards;
    }
}

SeatSituation& AIPlayer::situation() {
    refreshSituation();
    return situation_;
}

void AIPlayer::setChosen(CardProperties* card) {
    // Retain comes before release, so setting the card that is already held can't destroy it in
    // between. setPrevious keeps the same order.
    if (card) card->retain();
    if (chosen_) chosen_->release();
    chosen_ = card;
}

void AIPlayer::setPrevious(CardProperties* card) {
    if (card) card->retain();
    if (previous_) previous_->release();
    previous_ = card;
}

// Falls back to the seat's own settings flag, so the follow strategy gets a valid reference even
// when setFirstTurnFlag was never called.
FirstTurnFlag& AIPlayer::firstTurnFlag() { return firstTurnFlag_ ? *firstTurnFlag_ : settingsFlag_; }

// --- the turn -----------------------------------------------------------------

void AIPlayer::play(RoundType type, int round, const CardList& table) {
    // The base call goes first: the strategies read the round type, the round number and the table
    // from the seat's members, not from these arguments.
    VNPlayer::play(type, round, table);
    if (onTurnStart) onTurnStart(*this);
    // The ratings are made anew because cards have left hands since the last turn, and a borrow
    // may have changed this hand entirely.
    if (level_ != BotLevelBasic) updateSuitKind();
    CardProperties* card = chooser ? chooser(*this, type) : chooseCard(type);
    // A strategy may start a borrow; should the turn have ended meanwhile,
    // nothing is taken from the hand.
    if (!isTurnActive()) return;
    // A chooser or strategy may answer null or a card that is not in the hand. Both end in a
    // random card, but only the second is logged.
    if (!card || !hand.contains(card)) {
        if (card) engine::log("AIPlayer: seat %d chose a card it does not hold", getSeatIndex());
        card = CardChoice::randomCard(hand);
    }
    // With nothing to draw, chosen_ is left alone and selectCardAfterTimeout reports the missing
    // card.
    if (!card) return;
    // chosen_ takes its reference before the hand gives the card up; the other way round, the
    // erase could drop the last one.
    setChosen(card);
    hand.eraseObject(card);
}

// Picks by level and by whether the seat leads. The advanced level differs from the intermediate
// one only while an advisor is set.
CardProperties* AIPlayer::chooseCard(RoundType type) {
    const bool lead = type == RoundTypeLead;
    switch (level_) {
        case BotLevelBasic:
            return lead ? get_CP_Mode_Basic_Round_New() : get_CP_Mode_Basic_Round_OnGoing();
        case BotLevelAdvanced:
            if (advisor_) {
                // The advisor is shared by several seats and allows one borrow per turn. Without
                // this reset, a borrow by one seat would bar the next seat from borrowing.
                advisor_->clearBorrowTried();
                return lead ? advisor_->getCardForNewRound(this, roundNumber) : get_CP_Mode_Advance_Round_OnGoingV1();
            }
            // No advisor: the intermediate strategies.
            [[fallthrough]];
        default:
            return lead ? get_CP_Mode_Advance_Round_New() : get_CP_Mode_Advance_Round_OnGoing();
    }
}

void AIPlayer::selectCardAfterTimeout() {
    // The chosen card left the hand in play, so the count is already that after the placing: 12
    // for a seat that began the turn with 13.
    setCardCount(static_cast<int>(hand.size()));
    CardProperties* card = chosen_;
    if (!card) {
        engine::log("AIPlayer: seat %d has no card to place", getSeatIndex());
        return;
    }
    // setChosen(nullptr) drops the seat's reference, so this one keeps the card alive through the
    // calls below. chosen_ is cleared before them so that getPendingCard no longer reports the
    // card and sendCards can't put it back into the hand.
    card->retain();
    setChosen(nullptr);
    if (onCardPlaced) onCardPlaced(*this, *card);
    if (VNGameManager* manager = getGameManager()) manager->cardPlacedByOpponent(card, true);
    getTurnIndicator().setPlayedForCurrentRound();
    // previous_ changes only now, so during onCardPlaced and the manager's call it still names the
    // card of the turn before.
    setPrevious(card);
    card->release();
}

void AIPlayer::addPlayerCards(const CardList& cards, const std::vector<VNCard*>& sprites, bool joinHand) {
    VNPlayer::addPlayerCards(cards, sprites, joinHand);
    // A computer seat shows no cards: each flies to the seat's place and vanishes.
    const engine::Vec2 place = getPlaceHolderPosition();
    for (VNCard* sprite : sprites) {
        if (!sprite) continue;
        // Move and shrink run together for half a second; the removal is the last step of the
        // sequence, so the sprite stays until both are done.
        sprite->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(0.5f, place), engine::ScaleTo::create(0.5f, 0.37f)),
            engine::RemoveSelf::create()));
    }
}

// --- borrowing ------------------------------------------------------------------

bool AIPlayer::sendCardRequest(VNPlayer* target) { return target && (target == leftPlayer || target == rightPlayer); }

void AIPlayer::receiveCardRequest(VNPlayer* requester) {
    sendCards(requester);
    // Counted after the hand is sent, so the number is what the seat has left.
    setCardCount(static_cast<int>(hand.size()));
}

void AIPlayer::sendCards(VNPlayer* receiver) {
    // A card chosen but not yet shown goes with the hand, whoever holds the
    // turn by now (the controller may already have passed it to the taker).
    if (chosen_) {
        // The card joins the hand before chosen_ lets go of it, and both happen before the hand is
        // lent.
        hand.pushBack(chosen_);
        setChosen(nullptr);
    }
    lendWholeHand(receiver);
}

void AIPlayer::receiveCards(VNPlayer* giver, const CardList& cards) { takeBorrowedCards(giver, cards); }

void AIPlayer::playerIconTouched(engine::Ref*, engine::ui::TouchEventType type) {
    // A touch reports several phases; acting on the last one alone makes one tap one request.
    if (type != engine::ui::TouchEventType::Ended) return;
    if (VNGameManager* manager = getGameManager()) manager->mainPlayerTouched(this);
}

// --- strategies -------------------------------------------------------------------

CardProperties* AIPlayer::get_CP_Mode_Basic_Round_New() { return BasicStrategy(situation()).get_CP_Mode_Basic_Round_New(); }

CardProperties* AIPlayer::get_CP_Mode_Basic_Round_OnGoing() {
    return BasicStrategy(situation()).get_CP_Mode_Basic_Round_OnGoing();
}

CardProperties* AIPlayer::get_CP_Mode_Advance_Round_New() {
    // rating_ goes in by reference because the lead may borrow and then has to rate the larger
    // hand before it chooses again.
    return AdvancedLead(situation(), rating_).get_CP_Mode_Advance_Round_New();
}

CardProperties* AIPlayer::get_CP_Mode_Advance_Round_OnGoing() {
    return AdvancedFollow(situation()).get_CP_Mode_Advance_Round_OnGoing();
}

CardProperties* AIPlayer::get_CP_Mode_Advance_Round_OnGoingV1() {
    // A null advisor is allowed here and gives the intermediate follow.
    return AdvancedFollow(situation()).get_CP_Mode_Advance_Round_OnGoingV1(advisor_, firstTurnFlag());
}

void AIPlayer::updateSuitKind() { rating_.updateSuitKind(situation()); }

bool AIPlayer::isSuitTypeOfSuitKind(int suit, int kind) { return rating_.isSuitTypeOfSuitKind(situation(), suit, kind); }

// --- reading the other seats --------------------------------------------------------

namespace {
// The readings below take seat indexes, so a null seat is passed on as -1, which is no seat's
// position.
int indexOf(const VNPlayer* seat) { return seat ? seat->getSeatIndex() : -1; }
}  // namespace

SuitList AIPlayer::getSuitTypePlayerDontHave(VNPlayer* seat) {
    return SeatReading(situation()).getSuitTypePlayerDontHave(indexOf(seat));
}

SuitList AIPlayer::getSuitTypePlayerHave(VNPlayer* seat) {
    return SeatReading(situation()).getSuitTypePlayerHave(indexOf(seat));
}

CardList AIPlayer::getMyCardsThatPlayerCantCutBy(VNPlayer* seat) {
    return SeatReading(situation()).getMyCardsThatPlayerCantCutBy(indexOf(seat));
}

bool AIPlayer::isPlayerMayHaveLowerCardsOfSuitType(VNPlayer* seat, int suit) {
    return SeatReading(situation()).isPlayerMayHaveLowerCardsOfSuitType(indexOf(seat), suit);
}

CutCardStrength AIPlayer::getCutCardStrengthOfSuitTypeByPlayer(int suit, VNPlayer* seat) {
    return SeatReading(situation()).getCutCardStrengthOfSuitTypeByPlayer(suit, indexOf(seat));
}

CardList AIPlayer::getCardsWithPlayerMayHave(VNPlayer* seat) {
    return SeatReading(situation()).getCardsWithPlayerMayHave(indexOf(seat));
}

CardList AIPlayer::getCardsWithPlayerBySure(int seatIndex) const {
    const VNGameManager* manager = getGameManager();
    // For a table of four, positions 0 to 3 pass, while -1 and 4 give an empty list. The sign is
    // tested before the cast to an unsigned type.
    if (!manager || seatIndex < 0 || static_cast<std::size_t>(seatIndex) >= manager->seats.size()) {
        engine::log("AIPlayer: no seat at position %d", seatIndex);
        return {};
    }
    return manager->seats.at(static_cast<std::size_t>(seatIndex))->hand;
}

bool AIPlayer::borrowCards() { return SeatReading(situation()).borrowCards(); }

// The pointer carries no reference for the caller and stays good only while the seat keeps that
// card as previous_, so use it at once or retain it.
CardProperties* AIPlayer::getPreviousPlayedCard(const AIPlayer* seat) { return seat ? seat->previous_ : nullptr; }

// --- the knowledge dump ---------------------------------------------------------------

std::string AIPlayer::captureJsonResponse() const { return KnowledgeDump(*this).capture(); }

engine::ValueMap AIPlayer::getDistributedCardsDetails() const { return KnowledgeDump::getDistributedCardsDetails(); }

std::string AIPlayer::getStringForSuitKind(int kind) { return KnowledgeDump::getStringForSuitKind(kind); }

std::string AIPlayer::getStringForSetOfCards(const CardList& cards) {
    return KnowledgeDump::getStringForSetOfCards(cards);
}

std::string AIPlayer::getStringNumberForSetOfCards(const CardList& cards) {
    return KnowledgeDump::getStringNumberForSetOfCards(cards);
}

std::string AIPlayer::getStringForCardFoldAwayForSuitType(int suit) const {
    return KnowledgeDump(*this).getStringForCardFoldAwayForSuitType(suit);
}
