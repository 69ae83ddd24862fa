/*
 * Turns the state of a table into text by comparing it, at each poll, with what the previous poll
 * saw. attach() records the starting state, and poll() then reports differences in a fixed order:
 * new cards, a new banner, seats that went out and, with player lines on, the countdown and the
 * final places. Since only the states at two polls are compared, anything that comes and goes
 * between them is missed. The round texts and the result line are built from the same seat naming.
 */
#include "table/TableWatch.h"

#include <algorithm>
#include <cmath>

#include "table/CardText.h"
#include "platform/engine/Director.h"
#include "table/GameScene.h"
#include "table/Player.h"
#include "table/RoundResult.h"
#include "table/VNGameManager.h"
#include "table/VNPlayer.h"

// A null seat still gets its number; index 0 with no name, or with no seat at all, reads "seat 0
// (you)".
std::string TableWatch::seatName(const VNPlayer* seat, int index) {
    std::string out = "seat " + std::to_string(index);
    if (seat && !seat->name.empty()) {
        out += " (" + seat->name + ")";
    } else if (index == 0) {
        out += " (you)";  // the local seat of a player who has not named himself
    }
    return out;
}

VNGameManager* TableWatch::manager() const { return table_ ? table_->getGameManager() : nullptr; }

std::string TableWatch::seat(int index) const {
    VNGameManager* manager = this->manager();
    return seatName(manager ? manager->getSeat(index) : nullptr, index);
}

void TableWatch::attach(GameScene* table) {
    // The new table is retained before the old one is released, so attaching the table already
    // being watched cannot drop its last reference in between.
    if (table) table->retain();
    if (table_) table_->release();
    table_ = table;
    seen_.clear();
    banner_.clear();
    out_.clear();
    played_ = 0;
    lastRound_.clear();
    outcome_.clear();
    // -1 marks both clock fields as unset; poll() tests clockLeft_ for it before it decides that a
    // turn ran out.
    shownSeconds_ = -1;
    clockLeft_ = -1.0;
    VNGameManager* manager = this->manager();
    if (manager == nullptr) return;
    // Cards already lying on the table give no lines and are not counted in played_, which starts
    // again from 0.
    seen_ = manager->tableCards;
    if (RoundResultDetail* current = manager->roundResult ? manager->roundResult->getCurrent() : nullptr)
        banner_.pushBack(current);
    for (VNPlayer* s : manager->seats) out_.push_back(s->isFinished());
}

std::string TableWatch::describe(const RoundResultDetail& detail) const {
    std::string cards;
    for (CardProperties* card : detail.tableCards) cards += " " + cardText(*card);
    switch (detail.type) {
        case RoundResultFoldAway:
            return "round over: folded away:" + cards;
        case RoundResultCut: {
            if (detail.tableCards.empty()) return "round over: cut";
            // The last card cut the round; the highest card of the led suit takes the pile.
            const CardProperties* cut = detail.tableCards.back();
            // The cutting card is left out of the ranking, as it must not win the pile by its own
            // order. If it is the only card, nothing is left to rank and the cutter is named as
            // the taker.
            std::vector<CardProperties*> led(detail.tableCards.begin(), detail.tableCards.end() - 1);
            std::stable_sort(led.begin(), led.end(), CardProperties::sortByCardID);
            const int taker = led.empty() ? cut->ownerId : led.back()->ownerId;
            return "round over: " + seat(cut->ownerId) + " cuts with " + cardText(*cut) + "; " +
                   seat(taker) + " takes the " + std::to_string(detail.tableCards.size()) + " cards:" + cards;
        }
        case RoundResultShowCards: {
            const int receiver = detail.receiver ? detail.receiver->getSeatIndex() : -1;
            const int lender = detail.lender ? detail.lender->getSeatIndex() : -1;
            return seat(receiver) + " takes the hand of " + seat(lender) + " (" + std::to_string(detail.cards.size()) +
                   " cards)";
        }
    }
    return "round over";
}

// Returns an empty text for a borrowed hand or a banner without table cards; poll() then keeps the
// previous round's summary.
std::string TableWatch::summarize(const RoundResultDetail& detail) const {
    if (detail.tableCards.empty()) return std::string();
    std::string cards;
    for (CardProperties* card : detail.tableCards) cards += (cards.empty() ? "" : " ") + cardText(*card);
    // The highest card of the led suit leads the next round (and after a
    // cut takes the pile with it).
    const CardProperties* first = detail.tableCards.front();
    const CardProperties* top = first;
    // Only the first card's suit competes: if a 5 was led, a 9 of that suit becomes the top card,
    // while a 12 of another suit is passed over.
    for (CardProperties* card : detail.tableCards)
        if (card->suit == first->suit && card->number > top->number) top = card;
    if (detail.type == RoundResultFoldAway)
        return "folded away (" + cards + "); " + seat(top->ownerId) + " played the highest, " + cardText(*top) +
               ", and leads next";
    if (detail.type == RoundResultCut) {
        const CardProperties* cut = detail.tableCards.back();
        return seat(cut->ownerId) + " cut with " + cardText(*cut) + "; " + seat(top->ownerId) + " takes the " +
               std::to_string(detail.tableCards.size()) + " cards (" + cards + ") and leads next";
    }
    return std::string();
}

// Runs only for a turn in which the local seat may place a card and its clock is going. In any
// other case both fields return to -1, so the next turn announces its first second afresh and an
// old clock cannot count as run out.
void TableWatch::watchClock(double now, std::vector<std::string>& lines) {
    Player* me = table_ ? table_->getMainPlayer() : nullptr;
    VNGameManager* manager = this->manager();
    if (me == nullptr || manager == nullptr || !me->isClockRunning() || manager->currentSeat != me->getSeatIndex() ||
        !me->mayPlace()) {
        shownSeconds_ = -1;
        clockLeft_ = -1.0;
        return;
    }
    // Rounded up, so 8.2 s left reads as 9 and the line for 8 comes once the clock is at 8.0 or
    // below. Polls within the same second add nothing, and 0 is not announced.
    const int seconds = static_cast<int>(std::ceil(me->remainingTurnTime));
    if (seconds != shownSeconds_ && seconds > 0)
        lines.push_back("your turn: " + std::to_string(seconds) + " s left");
    shownSeconds_ = seconds;
    // The exact time is kept along with the moment it was read, so the next poll can work out
    // whether the turn ended in between.
    clockLeft_ = me->remainingTurnTime;
    clockSeenAt_ = now;
}

// A seat matches when it is unfinished, has a negative rank or is ranked last. The scan does not
// stop at a match, so the highest-placed one in the list wins; during a running game this is
// merely the last unfinished seat.
int TableWatch::loserOf(const VNGameManager& manager) {
    int loser = -1;
    for (VNPlayer* seat : manager.seats)
        if (!seat->isFinished() || seat->rank < 0 || seat->rank == manager.playerCount) loser = seat->getSeatIndex();
    return loser;
}

std::string TableWatch::resultLine() const {
    const VNGameManager* manager = this->manager();
    if (manager == nullptr || !manager->isGameOver()) return std::string();
    const int loser = loserOf(*manager);
    const int seats = static_cast<int>(manager->seats.size());
    std::string line = "Result: ranks";
    for (const VNPlayer* s : manager->seats) {
        // The loser's own rank may be unset, so the number of seats is printed in its place: 4 at
        // a table of four.
        const int rank = s->getSeatIndex() == loser ? seats : s->rank;
        line += " seat " + std::to_string(s->getSeatIndex()) + "=" + std::to_string(rank);
    }
    return line + "; loser: " + seatName(manager->getSeat(loser), loser) + "; " + std::to_string(played_) +
           " cards played";
}

// Uses the manager without a null check; poll() has made that check before it calls this.
std::string TableWatch::describeOutcome() const {
    const VNGameManager* manager = this->manager();
    const int loser = loserOf(*manager);
    std::vector<const VNPlayer*> places;
    for (VNPlayer* s : manager->seats)
        if (s->getSeatIndex() != loser && s->isFinished() && s->rank > 0) places.push_back(s);
    std::stable_sort(places.begin(), places.end(), [](const VNPlayer* a, const VNPlayer* b) { return a->rank < b->rank; });
    std::string out = "game over:";
    // The text ends in a colon only before the first place; after that it ends in a rank digit, so
    // the later places get a comma.
    for (const VNPlayer* s : places)
        out += (out.back() == ':' ? " " : ", ") + seat(s->getSeatIndex()) + " place " + std::to_string(s->rank);
    return out + "; the loser: " + (loser >= 0 ? seat(loser) : std::string("none"));
}

std::vector<std::string> TableWatch::poll() {
    std::vector<std::string> lines;
    VNGameManager* manager = this->manager();
    if (manager == nullptr) return lines;
    // The time left at the last poll, less the time since, shows whether the turn ran out: 0.016 s
    // left and 0.016 s gone gives 0, inside the 1e-4 tolerance, while 2 s left does not. This has
    // to be worked out before watchClock() overwrites the clock fields below.
    const double now = engine::Director::getInstance()->getVirtualTime();
    // A card of the local seat in the frame its clock ran out was the assistant's.
    const bool ranOut = playerLines_ && clockLeft_ >= 0.0 && clockLeft_ - (now - clockSeenAt_) <= 1e-4;
    const VNPlayer* local = manager->getMainPlayer();
    // New cards follow the part of the table already seen; a table cleared
    // and filled again since the last look shares no part with it.
    const CardList& table = manager->tableCards;
    // With A B seen and A B C on the table, the shared part is 2 and only C is reported. With A B
    // C seen and D on the table, it is 0 and D is new.
    std::size_t common = 0;
    while (common < seen_.size() && common < table.size() && seen_.at(common) == table.at(common)) ++common;
    const bool diverged = common < seen_.size() && common < table.size();
    for (std::size_t i = common; i < table.size(); ++i) {
        CardProperties* card = table.at(i);
        // When the lists part ways before either ends, a card can merely have moved: A B C turning
        // into A C must not report C twice.
        if (diverged && seen_.contains(card)) continue;
        if (ranOut && local != nullptr && card->ownerId == local->getSeatIndex())
            lines.push_back("time ran out: the assistant plays " + cardText(*card) + " for you");
        lines.push_back(seat(card->ownerId) + " plays " + cardText(*card));
        ++played_;
    }
    // Also true when cards have only gone, so a cleared table empties seen_ and the next round is
    // compared with nothing.
    if (common != table.size() || seen_.size() != table.size()) seen_ = table;

    RoundResultDetail* current = manager->roundResult ? manager->roundResult->getCurrent() : nullptr;
    // Banners are told apart by pointer, so one that stays up over many polls is reported once.
    if (current && (banner_.empty() || banner_.at(0) != current)) {
        lines.push_back(describe(*current));
        const std::string summary = summarize(*current);
        if (!summary.empty()) lastRound_ = summary;
    }
    // Emptied when no banner is up, so that whichever comes next counts as new.
    banner_.clear();
    if (current) banner_.pushBack(current);

    for (std::size_t i = 0; i < manager->seats.size(); ++i) {
        VNPlayer* s = manager->seats.at(i);
        // A seat that joined the list after attach() starts as not yet out.
        if (i >= out_.size()) out_.push_back(false);
        if (s->isFinished() && !out_[i]) {
            out_[i] = true;
            lines.push_back(seat(s->getSeatIndex()) + " is out of cards: place " + std::to_string(s->rank));
        }
    }
    if (playerLines_) {
        watchClock(now, lines);
        // A filled outcome_ keeps the closing line from being repeated at each later poll;
        // attach() clears it.
        if (outcome_.empty() && manager->isGameOver()) {
            outcome_ = describeOutcome();
            lines.push_back(outcome_);
        }
    }
    return lines;
}
