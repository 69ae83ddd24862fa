/*
 * Advises the advanced computer seats with full sight of all four hands, treating seat 0 as the
 * human. A lead runs from getCardForNewRound through decide, which tries suits that every seat
 * with cards can follow, then cards meant to leave another seat on top, then a borrow, and ends in
 * commonTail. finish records in roundSafe whether everyone can follow the led suit, and
 * AdvancedFollow reads that for the seats that play after. The object is shared, so roundSafe and
 * borrowTried are common to its seats, and borrowTried must be cleared at the start of each turn.
 */
#include "ai/AllAiManager.h"

#include <cstdlib>
#include <new>

#include "ai/AIPlayer.h"
#include "ai/CardChoice.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomHelper.h"
#include "table/VNGameManager.h"

namespace {

constexpr double kTrapGateLimit = 0.5;

// Finished seats stay in seats_ with an empty hand; this test keeps them out of the questions
// about who can follow.
bool holdsCards(const VNPlayer* seat) { return seat && !seat->hand.empty(); }

// False when either card is missing and when the numbers are equal. Callers can pass the result of
// a search that found nothing, but a false answer does not prove that a is the higher card.
bool lower(const CardProperties* a, const CardProperties* b) { return a && b && a->number < b->number; }

}  // namespace

std::shared_ptr<AllAiManager> AllAiManager::create(VNPlayer* seat0, VNPlayer* seat1, VNPlayer* seat2,
                                                   VNPlayer* seat3) {
    // Later code walks seats_ without null tests, so an advisor is made only when all four are
    // there.
    if (!seat0 || !seat1 || !seat2 || !seat3) {
        engine::log("AllAiManager: the advisor needs four seats");
        return nullptr;
    }
    std::shared_ptr<AllAiManager> advisor(new (std::nothrow) AllAiManager(std::array<VNPlayer*, 4>{{seat0, seat1, seat2, seat3}}));
    if (!advisor) engine::log("AllAiManager: no memory for the advisor");
    return advisor;
}

void AllAiManager::attachToTable(VNGameManager& manager) {
    if (manager.seats.size() != 4) {
        engine::log("AllAiManager: a table of %d seats gets no advisor", static_cast<int>(manager.seats.size()));
        return;
    }
    std::shared_ptr<AllAiManager> advisor =
        create(manager.getSeat(0), manager.getSeat(1), manager.getSeat(2), manager.getSeat(3));
    if (!advisor) return;
    // Seat 0 is left out, as the advisor plays against it. The advanced seats hold the shares:
    // when this function returns, its own share goes, and with no advanced seat at the table the
    // advisor goes with it.
    for (int i = 1; i < 4; ++i) {
        // The cast gives null for an empty place or a seat that is not a computer's, so both are
        // passed over.
        auto* seat = dynamic_cast<AIPlayer*>(manager.getSeat(i));
        if (seat && seat->getLevel() == BotLevelAdvanced) seat->shareAdvisor(advisor);
    }
}

VNPlayer* AllAiManager::getSeat(int index) const {
    // An index outside 0 to 3 gives null, which the follow's questions below test for.
    return index >= 0 && index < 4 ? seats_[static_cast<std::size_t>(index)] : nullptr;
}

int AllAiManager::playersLeft() const {
    for (const VNPlayer* seat : seats_)
        if (const VNGameManager* manager = seat->getGameManager()) return manager->playersLeft();
    // No table (measurements): the seats still holding cards.
    int left = 0;
    for (const VNPlayer* seat : seats_) left += holdsCards(seat) ? 1 : 0;
    return left;
}

// --- vocabulary ------------------------------------------------------------------

CardList AllAiManager::getCardsOfSuitType(int suit, const CardList& cards) {
    return CardChoice::getCardsOfSuitType(suit, cards);
}

bool AllAiManager::isPlayerHaveSuitType(const VNPlayer* seat, int suit) {
    if (!seat) return false;
    for (const CardProperties* card : seat->hand)
        if (card->suit == suit) return true;
    return false;
}

std::vector<int> AllAiManager::suitsOf(const VNPlayer* seat) {
    // A null seat gives an empty list, so loops over its suits simply don't run.
    return seat ? CardChoice::getSuitTypesFromSetOfCardProperties(seat->hand) : std::vector<int>{};
}

namespace {
auto inSuit(int suit) {
    return [suit](const CardProperties& card) { return card.suit == suit; };
}
}  // namespace

// The three read the suit's cards in the hand itself, in hand order, as the
// choosers would read a copy of them.
CardProperties* AllAiManager::lowestRunTop(const VNPlayer* seat, int suit) {
    if (!seat) return nullptr;
    return CardChoice::lowestRunTop(seat->hand, inSuit(suit));
}

CardProperties* AllAiManager::highest(const VNPlayer* seat, int suit) {
    if (!seat) return nullptr;
    return CardChoice::highestCard(seat->hand, inSuit(suit));
}

CardProperties* AllAiManager::lowest(const VNPlayer* seat, int suit) {
    if (!seat) return nullptr;
    return CardChoice::lowestCard(seat->hand, inSuit(suit));
}

bool AllAiManager::isAllPlayerHaveSuitType(int suit) const {
    for (const VNPlayer* seat : seats_)
        if (holdsCards(seat) && !isPlayerHaveSuitType(seat, suit)) return false;
    return true;
}

std::vector<int> AllAiManager::safeSuits() const {
    // The suits every seat with cards holds: each hand read once.
    unsigned everywhere = ~0u;
    for (const VNPlayer* seat : seats_) {
        if (!holdsCards(seat)) continue;
        unsigned held = 0;
        // Only real suits may reach the shift, since shifting by a negative or too large number is
        // undefined.
        for (const CardProperties* card : seat->hand)
            if (isRealSuit(card->suit)) held |= 1u << static_cast<unsigned>(card->suit);
        everywhere &= held;
    }
    std::vector<int> safe;
    safe.reserve(suitTypes_.size());
    // The result keeps the order of suitTypes_, and callers that return on the first match
    // therefore prefer the earlier suits.
    for (int suit : suitTypes_)
        if (everywhere >> static_cast<unsigned>(suit) & 1u) safe.push_back(suit);
    return safe;
}

bool AllAiManager::isHighestCardWithPlayer(int suit) const {
    // False when seat 0 has no card of the suit. Otherwise another seat must hold a strictly
    // higher one to make it false: a top of 12 stands against 9 and 11 and fails against 13.
    const CardProperties* top = highest(seats_[0], suit);
    if (!top) return false;
    for (int i = 1; i < 4; ++i) {
        const VNPlayer* seat = seats_[static_cast<std::size_t>(i)];
        if (!holdsCards(seat)) continue;
        if (lower(top, highest(seat, suit))) return false;
    }
    return true;
}

CardProperties* AllAiManager::getSafeCardByWhichPlayerGetLead(const VNPlayer* seat, bool humanTakesLead) const {
    // Takes the first suit all can follow whose top card lies where the caller asked, with seat 0
    // or away from it, and leads the seat's own highest card of it. Callers ask with false first,
    // so leads that seat 0 does not top come before those it does.
    for (int suit : safeSuits())
        if (isHighestCardWithPlayer(suit) == humanTakesLead) return highest(seat, suit);
    return nullptr;
}

CardProperties* AllAiManager::getSafeCardByWhichPlayerGetLeadAndOnlyTwoPlayers(const VNPlayer* seat,
                                                                             bool humanTakesLead) const {
    CardProperties* candidate = nullptr;
    for (int suit : safeSuits()) {
        if (isHighestCardWithPlayer(suit)) {
            if (humanTakesLead) return highest(seat, suit);
            continue;
        }
        // getCatchCardsForPlayers weighs all the common suits by itself, so its answer does not
        // depend on the suit at hand. When seat 0 tops every common suit and humanTakesLead is
        // false, the result stays null.
        candidate = getCatchCardsForPlayers(seats_[0], seat);
    }
    return candidate;
}

CardProperties* AllAiManager::getCatchCardsForPlayers(const VNPlayer* human, const VNPlayer* leader) const {
    // The local player may have finished and stayed to watch: with no cards
    // there is nothing to compare with, and the ordinary safe leads decide.
    if (!holdsCards(human) || !holdsCards(leader)) return nullptr;
    const std::vector<int> safe = safeSuits();
    if (safe.empty()) return nullptr;
    std::vector<int> rest;
    // Keeps the suits in which the leader's run top is not below the human's. If none remains, the
    // leader is low in all of them, and the full list is used with another choice of card further
    // down.
    for (int suit : safe)
        if (!lower(lowestRunTop(leader, suit), lowestRunTop(human, suit))) rest.push_back(suit);
    const bool leaderLowEverywhere = rest.empty();
    if (leaderLowEverywhere) rest = safe;

    int best = rest.front();
    int bestDifference = 0;
    bool first = true;
    for (int suit : rest) {
        // Picks the suit in which the leader has the most cards beyond the human's. With 4 against
        // 1 and 2 against 3 the differences are 3 and -1, so the first suit wins. The sizes are
        // cast before subtracting because an unsigned -1 would wrap to a huge number.
        const int difference = static_cast<int>(getCardsOfSuitType(suit, leader->hand).size()) -
                               static_cast<int>(getCardsOfSuitType(suit, human->hand).size());
        // Ties go to the later suit.
        if (first || difference >= bestDifference) {
            best = suit;
            bestDifference = difference;
            first = false;
        }
    }
    if (leaderLowEverywhere) {
        CardProperties* card = nullptr;
        // Against at most one card of the suit the leader goes in just under the human's run top;
        // against more it plays its highest.
        if (getCardsOfSuitType(best, human->hand).size() <= 1)
            card = justLowerThanCurrentCards(getCardsOfSuitType(best, leader->hand), lowestRunTop(human, best));
        else
            card = highest(leader, best);
        if (card) return card;
    }
    return highest(leader, best);
}

// Gives the highest card strictly below the given one, or the lowest of all when none is below.
// From 5, 8 and 12 a 10 gives 8 and a 4 gives 5. The result is thus not certain to be lower, and a
// caller that depends on it compares again.
CardProperties* AllAiManager::justLowerThanCurrentCards(const CardList& cards, const CardProperties* card) {
    CardList below;
    for (CardProperties* c : cards)
        if (lower(c, card)) below.pushBack(c);
    if (!below.empty()) return CardChoice::getHighestOrLowestCard(below, true);
    return CardChoice::getHighestOrLowestCard(cards, false);
}

bool AllAiManager::holdsSuitOfNextSeat(const VNPlayer* seat) {
    // The next seat still holding cards (the links skip finished seats; a
    // seat whose hand was just emptied may not be ranked yet).
    const VNPlayer* next = seat->leftPlayer;
    // At most four steps are taken, and the walk stops at the seat itself or at a missing link, so
    // it ends even if all the other hands are empty.
    for (int step = 0; step < 4 && next && next != seat && next->hand.empty(); ++step) next = next->leftPlayer;
    if (!next || next == seat || next->hand.empty()) return false;
    for (int suit : suitsOf(seat))
        if (isPlayerHaveSuitType(next, suit)) return true;
    return false;
}

// --- the lead decision --------------------------------------------------------------

CardProperties* AllAiManager::getCardForNewRound(AIPlayer* seat, int round) {
    if (!seat) {
        // A missing seat is the one case that gives null before any hand is read.
        engine::log("AllAiManager: asked to lead for no seat");
        return nullptr;
    }
    return decide(seat, round);
}

CardProperties* AllAiManager::finish(CardProperties* card) {
    // Must run while the card is still in the leader's hand: play takes it out after this answer,
    // and a leader whose last card of the suit is gone would then count as lacking it. A null card
    // leaves roundSafe as it was.
    if (card) roundSafe = isAllPlayerHaveSuitType(card->suit);
    return card;
}

CardProperties* AllAiManager::borrowAndDecideAgain(AIPlayer* seat, int round) {
    // The second time in one turn there is no further borrow, so the call back into decide below
    // can't recurse more than once.
    if (borrowTried) return commonTail(seat);
    // A borrow takes a whole hand and lets its owner finish. While the seat
    // holds a suit that the next seat holds too, it has a card to lead that
    // is followed; the borrow is kept for a hand with nothing of the kind.
    if (holdsSuitOfNextSeat(seat)) return commonTail(seat);
    // Set before the borrow and whatever its outcome, so a refused borrow is not asked for again
    // this turn.
    borrowTried = true;
    // A hook, when set, takes the place of the seat's own borrow. Neither outcome is looked at:
    // decide reads the hands again in any case.
    if (borrow)
        borrow(*seat);
    else
        seat->borrowCards();
    if (CardProperties* card = decide(seat, round)) return finish(card);
    return commonTail(seat);
}

CardProperties* AllAiManager::gatedTrapCard(const VNPlayer* seat, int seatIndex) const {
    CardProperties* trap = checkTrapCardPresentToPlayer(seat, seatIndex);
    // The C library's generator, scaled by its own range.
    const double r = trapDraw ? trapDraw() : std::rand() / (static_cast<double>(RAND_MAX) + 1.0);
    // A draw of exactly 0.5 still lets the card through. The draw is made on every call, even when
    // the check gave no card.
    return r > kTrapGateLimit ? nullptr : trap;
}

CardProperties* AllAiManager::decide(AIPlayer* seat, int round) {
    // A computer seat leads, so the flag for a lead by the local player must be down. Were it left
    // up, the first advanced follower would overwrite the roundSafe that finish sets here.
    firstTurnFlag().set(false);
    const int index = seat->getSeatIndex();
    auto firstOf = [](CardProperties* a, CardProperties* b) { return a ? a : b; };

    if (round == 1) {
        // In the first round, when everyone can follow spades, the ace of spades opens if the seat
        // has it. If someone has no spade, another suit that all can follow is looked for.
        if (isAllPlayerHaveSuitType(CardSuitSpade)) {
            if (CardProperties* ace = seat->haveSpadeOfA()) return finish(ace);
            return commonTail(seat);
        }
        if (safeSuits().empty()) return commonTail(seat);
        if (CardProperties* card =
                firstOf(getSafeCardByWhichPlayerGetLead(seat, false), getSafeCardByWhichPlayerGetLead(seat, true)))
            return finish(card);
        return commonTail(seat);
    }

    // From the second round on, a suit that all can follow comes first. Seats 2 and 3 have a
    // search of their own before the general one.
    if (!safeSuits().empty()) {
        CardProperties* candidate = nullptr;
        if (index == 2)
            candidate = isOppositeAiHaveCatchCards() ? getOppositeAiHaveCatchCards() : nullptr;
        else if (index == 3)
            candidate = getRightAiHaveCatchCard();
        // With two players left this answer replaces the one found above, even when it is null;
        // the general search below then decides.
        if (playersLeft() == 2)
            candidate = firstOf(getSafeCardByWhichPlayerGetLeadAndOnlyTwoPlayers(seat, false),
                                getSafeCardByWhichPlayerGetLeadAndOnlyTwoPlayers(seat, true));
        if (candidate) return finish(candidate);
        if (CardProperties* card =
                firstOf(getSafeCardByWhichPlayerGetLead(seat, false), getSafeCardByWhichPlayerGetLead(seat, true)))
            return finish(card);
        return commonTail(seat);
    }

    // No suit is held by everyone here, so any lead may be cut. What is tried before a borrow
    // depends on the seat's place relative to seat 0.
    switch (index) {
        case 3:
            if (CardProperties* trap = gatedTrapCard(seat, 3)) return finish(trap);
            if (CardProperties* catchCard = isRightAiHaveCatchCard()) return finish(catchCard);
            return borrowAndDecideAgain(seat, round);
        case 2:
            if (CardProperties* trap = gatedTrapCard(seat, 2)) return finish(trap);
            // A catch card held by seat 3 is reason enough not to borrow: the seat keeps to the
            // common choices and the lender's hand stays in play.
            if (isRightAiHaveCatchCard()) return commonTail(seat);
            return borrowAndDecideAgain(seat, round);
        case 1:
            // Seat 1 first looks for a way to pass the lead to seat 2, since seat 2 may hold the
            // catch card.
            if (canTransferLeadByTakingOneCut(seat, seats_[2])) return commonTail(seat);
            if (isOppositeAiHaveCatchCards()) return borrowAndDecideAgain(seat, round);
            if (isRightAiHaveCatchCard()) return commonTail(seat);
            return borrowAndDecideAgain(seat, round);
        default:
            return commonTail(seat);
    }
}

// The shared last steps. The first two searches can still succeed here, because the first round
// comes straight to this point and a borrow changes the hands. When no suit is common to all, both
// give null at once.
CardProperties* AllAiManager::commonTail(AIPlayer* seat) {
    if (CardProperties* card = getSafeCardByWhichPlayerGetLead(seat, false)) return finish(card);
    if (CardProperties* card = getSafeCardByWhichPlayerGetLead(seat, true)) return finish(card);
    if (CardProperties* card = checkCatchCards(seat)) return finish(card);
    // Seat 1 leads a card that ranks below seat 2's run top in the same suit, so that seat 2 can
    // take the lead and use its catch card.
    if (seat->getSeatIndex() == 1 && canTransferLeadByTakingOneCut(seat, seats_[2]) && isOppositeAiHaveCatchCards()) {
        if (CardProperties* card = getCardPropertiesByTransferLead(seat, seats_[2])) return finish(card);
    }
    // Null only when the seat has no cards, and finish passes that through.
    return finish(randomTail(seat));
}

CardProperties* AllAiManager::randomTail(AIPlayer* seat) const {
    const CardList& hand = seat->hand;
    if (hand.empty()) return nullptr;
    const CardProperties* previous = AIPlayer::getPreviousPlayedCard(seat);
    // Guards the loop below. In a hand of one suit that matches the last card, no draw could ever
    // differ; with two or more suits there is always a card that ends it.
    const bool severalSuits = CardChoice::getSuitTypesFromSetOfCardProperties(hand).size() >= 2;
    CardProperties* card = CardChoice::randomCard(hand);
    // Away from the suit played last; with no earlier card no suit is avoided.
    while (severalSuits && previous && card->suit == previous->suit) card = CardChoice::randomCard(hand);
    return card;
}

// --- catch cards ------------------------------------------------------------------------

CardProperties* AllAiManager::checkCatchCards(const VNPlayer* seat) const {
    if (!holdsCards(seat)) return nullptr;
    // The number of other seats still in the game, 3 at a full table, so the walk goes round once
    // at most.
    const int visits = playersLeft() - 1;
    for (int suit : suitsOf(seat)) {
        // The lowest card is the one tested, as it is the easiest for a later seat to be forced
        // above.
        CardProperties* own = lowest(seat, suit);
        const VNPlayer* next = seat->leftPlayer;
        for (int visited = 0; visited < visits && next && next != seat; ++visited, next = next->leftPlayer) {
            // The walk gives up on the suit at the first seat that can't follow, since that seat
            // could cut. Before that point, one seat whose lowest card is above ours is enough: a
            // 4 passes a seat whose lowest is 3 and is returned when the next has nothing below 7.
            if (!isPlayerHaveSuitType(next, suit)) break;
            if (lower(own, lowest(next, suit))) return own;
        }
    }
    return nullptr;
}

CardProperties* AllAiManager::getOppositeAiHaveCatchCards() const {
    const VNPlayer* human = seats_[0];
    const VNPlayer* left = seats_[1];
    const VNPlayer* opposite = seats_[2];
    const VNPlayer* right = seats_[3];
    for (int suit : suitsOf(opposite)) {
        // Looks for suits that seat 1 lacks while seats 3 and 0 must follow.
        if (isPlayerHaveSuitType(left, suit) || !isPlayerHaveSuitType(right, suit) ||
            !isPlayerHaveSuitType(human, suit))
            continue;
        const CardProperties* humanTop = lowestRunTop(human, suit);
        CardProperties* own = highest(opposite, suit);
        // Seat 2 and seat 3 must both stay below the human's run top even with their highest
        // cards. With a run top of 10, highest cards of 8 and 9 qualify and the 8 is returned; an
        // 11 at seat 3 rules the suit out.
        if (lower(own, humanTop) && lower(highest(right, suit), humanTop)) return own;
    }
    return nullptr;
}

// Returns the card itself, and callers also use it as a yes or no. The suit must be missing at
// seat 1 and present at seats 0 and 2, and seat 3's run top must lie below those of both.
CardProperties* AllAiManager::isRightAiHaveCatchCard() const {
    const VNPlayer* human = seats_[0];
    const VNPlayer* left = seats_[1];
    const VNPlayer* opposite = seats_[2];
    const VNPlayer* right = seats_[3];
    for (int suit : suitsOf(right)) {
        if (isPlayerHaveSuitType(left, suit) || !isPlayerHaveSuitType(human, suit) ||
            !isPlayerHaveSuitType(opposite, suit))
            continue;
        CardProperties* own = lowestRunTop(right, suit);
        if (lower(own, lowestRunTop(human, suit)) && lower(own, lowestRunTop(opposite, suit))) return own;
    }
    return nullptr;
}

CardProperties* AllAiManager::getRightAiHaveCatchCard() const {
    const VNPlayer* human = seats_[0];
    const VNPlayer* left = seats_[1];
    const VNPlayer* opposite = seats_[2];
    const VNPlayer* right = seats_[3];
    const std::vector<int> suits = suitsOf(right);
    // The first pass wants a suit that seat 2 lacks and seats 0 and 1 hold, in which the human's
    // run top is above those of seats 1 and 3.
    for (int suit : suits) {
        if (isPlayerHaveSuitType(opposite, suit) || !isPlayerHaveSuitType(human, suit) ||
            !isPlayerHaveSuitType(left, suit))
            continue;
        CardProperties* own = lowestRunTop(right, suit);
        const CardProperties* humanTop = lowestRunTop(human, suit);
        if (lower(own, humanTop) && lower(lowestRunTop(left, suit), humanTop)) return own;
    }
    // The second, looser pass wants only that seat 1 lacks the suit and the human's run top beats
    // seat 3's; seat 2's cards are not looked at. It runs after the first is exhausted, so a
    // stricter match in a later suit still comes first.
    for (int suit : suits) {
        if (!isPlayerHaveSuitType(human, suit) || isPlayerHaveSuitType(left, suit)) continue;
        CardProperties* own = lowestRunTop(right, suit);
        if (lower(own, lowestRunTop(human, suit))) return own;
    }
    return nullptr;
}

bool AllAiManager::canTransferLeadByTakingOneCut(const VNPlayer* seat, const VNPlayer* other) const {
    // Defined for seat 1 handing over to seat 2 and false for every other pair.
    if (!seat || !other || seat->getSeatIndex() != 1 || other->getSeatIndex() != 2) return false;
    for (int suit : suitsOf(seat)) {
        if (!isPlayerHaveSuitType(other, suit)) continue;
        // The catch card of seat 2 may be in another suit than the one that passes the lead: this
        // suit only has to bring seat 2 on top.
        if (lower(lowestRunTop(seat, suit), lowestRunTop(other, suit)) && isOppositeAiHaveCatchCards()) return true;
    }
    return false;
}

CardProperties* AllAiManager::getCardPropertiesByTransferLead(const VNPlayer* seat, const VNPlayer* other) const {
    if (!seat || !other || seat->getSeatIndex() != 1 || other->getSeatIndex() != 2) return nullptr;
    for (int suit : suitsOf(seat)) {
        if (!isPlayerHaveSuitType(other, suit)) continue;
        CardProperties* own = lowestRunTop(seat, suit);
        // Finds the card for the transfer but does not ask whether seat 2 has a use for the lead,
        // so callers check that first.
        if (lower(own, lowestRunTop(other, suit))) return own;
    }
    return nullptr;
}

CardProperties* AllAiManager::checkTrapCardPresentToPlayer(const VNPlayer* seat, int seatIndex) const {
    if (seatIndex <= 0 || seatIndex > 3 || !seat) return nullptr;
    if (seatIndex == 1 && !holdsCards(seats_[1])) return nullptr;
    if (seatIndex == 2 && !holdsCards(seats_[2]) && !holdsCards(seats_[1])) return nullptr;
    const VNPlayer* human = seats_[0];
    const VNPlayer* at = seats_[static_cast<std::size_t>(seatIndex)];
    for (int suit : suitsOf(human)) {
        // Only suits that the human holds and the seat at this index lacks are considered.
        if (isPlayerHaveSuitType(at, suit)) continue;
        const CardProperties* humanLowest = lowest(human, suit);
        bool qualifies = true;
        // Starts one place before the seat: index 3 looks at seats 2 and 3, index 2 at seats 1 to
        // 3. Seats without cards or without the suit have no say.
        for (int i = seatIndex - 1; i <= 3 && qualifies; ++i) {
            const VNPlayer* other = seats_[static_cast<std::size_t>(i)];
            if (!holdsCards(other) || !isPlayerHaveSuitType(other, suit)) continue;
            // The second comparison is needed because justLowerThanCurrentCards falls back to the
            // lowest card. Against a human lowest of 6, a hand of 4 and 9 gives 4 and passes; 7
            // and 9 give 7 and fail.
            qualifies = lower(justLowerThanCurrentCards(getCardsOfSuitType(suit, other->hand), humanLowest), humanLowest);
        }
        // The leading seat holds none of this suit, so this gives no card:
        // the trap is kept as a question with no answer yet.
        if (qualifies) return justLowerThanCurrentCards(getCardsOfSuitType(suit, seat->hand), humanLowest);
    }
    return nullptr;
}

// --- the follow's questions --------------------------------------------------------------

bool AllAiManager::isRemainAllPlayerHaveSuitTypeExceptActualPlayer(int seatIndex, int suit) {
    // Looks only at the seats with a higher index than the asking one and skips those without
    // cards. For seat 3 the loop does not run and the answer is true.
    for (int i = seatIndex + 1; i <= 3; ++i) {
        const VNPlayer* seat = getSeat(i);
        if (holdsCards(seat) && !isPlayerHaveSuitType(seat, suit)) return false;
    }
    return true;
}

bool AllAiManager::isCatchCardsAvailableForOnGoingRound(int firstSeatIndex, int secondSeatIndex, int suit) {
    const VNPlayer* first = getSeat(firstSeatIndex);
    const VNPlayer* second = getSeat(secondSeatIndex);
    if (!first || !second) return false;
    // A copy, because the first seat's card on the table is added to it below and the real hand
    // must not change.
    CardList cards = first->hand;
    const VNGameManager* manager = first->getGameManager();
    if (manager) {
        for (CardProperties* card : manager->tableCards) {
            // A card already played this round has left the hand, yet it counts as one of the
            // suit's cards for the comparison.
            if (card->ownerId == firstSeatIndex) {
                cards.pushBack(card);
                break;
            }
        }
    }
    const CardList ofSuit = getCardsOfSuitType(suit, cards);
    const CardProperties* f = CardChoice::getHighestOrLowestCard(ofSuit, false);
    const CardProperties* g = lowestRunTop(second, suit);
    // The second seat's run top must be below the first seat's lowest card of the suit, and the
    // first seat must have two or more, the played one included. A played 9 with 7 and 11 in hand
    // against a run top of 5 gives true; the 9 alone gives false.
    return f && g && lower(g, f) && ofSuit.size() >= 2;
}

bool AllAiManager::isNextSafeRoundAvailableForPlayer(int seatIndex, int) {
    const VNPlayer* seat = getSeat(seatIndex);
    if (!seat) return false;
    const VNPlayer* next = nullptr;
    for (int step = 1; step < 4 && !next; ++step) {
        // The index wraps, so from seat 3 the search goes on with 0, 1 and 2 and takes the first
        // that still holds cards.
        const VNPlayer* candidate = getSeat((seatIndex + step) % 4);
        if (holdsCards(candidate)) next = candidate;
    }
    if (!next) return false;
    // Asks about the round after this one, so the led suit plays no part. One shared suit in which
    // the seat's run top is below the next holder's is enough.
    for (int suit : suitTypes_) {
        if (!isPlayerHaveSuitType(seat, suit) || !isPlayerHaveSuitType(next, suit)) continue;
        if (lower(lowestRunTop(seat, suit), lowestRunTop(next, suit))) return true;
    }
    return false;
}
