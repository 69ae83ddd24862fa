/*
 * Turns changes at a table into lines of text by comparing the controller's state with what the
 * last look found. attach() records the starting state; poll() then compares the cards on the
 * table, the round banner and the finished seats, in that order, and stores what it saw so that it
 * is not told again. Without a table or its manager there is nothing to compare, and poll()
 * returns no lines.
 */
#include "host/desktop/TableWatch.h"

#include <algorithm>

#include "host/desktop/TableView.h"
#include "table/GameScene.h"
#include "table/RoundResult.h"
#include "table/VNGameManager.h"
#include "table/VNPlayer.h"

namespace desktop {

// A null seat is allowed and leaves the number: index 3 gives "seat 3", index 0 gives "seat 0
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
    // Retained before the old one is released: if the same table is attached again, releasing
    // first could drop the last reference to it.
    if (table) table->retain();
    if (table_) table_->release();
    table_ = table;
    seen_.clear();
    banner_.clear();
    out_.clear();
    played_ = 0;
    VNGameManager* manager = this->manager();
    if (manager == nullptr) return;
    seen_ = manager->tableCards;
    if (RoundResultDetail* current = manager->roundResult ? manager->roundResult->getCurrent() : nullptr)
        banner_.pushBack(current);
    // One flag for each seat, in the order of manager->seats; poll() uses the same positions.
    for (VNPlayer* s : manager->seats) out_.push_back(s->isFinished());
}

std::string TableWatch::describe(const RoundResultDetail& detail) const {
    std::string cards;
    for (CardProperties* card : detail.tableCards) cards += " " + TableView::cardText(*card);
    switch (detail.type) {
        case RoundResultFoldAway:
            return "round over: folded away:" + cards;
        case RoundResultCut: {
            // back() below needs at least one card, so an empty pile is answered here.
            if (detail.tableCards.empty()) return "round over: cut";
            // The last card cut the round; the highest card of the led suit takes the pile.
            const CardProperties* cut = detail.tableCards.back();
            // A copy without the cutting card, sorted so that its last card names the taker, while
            // the pile's own order is kept for the text. With four cards on the table the first
            // three are sorted, and the owner of the last of them takes all four. If the cutting
            // card lies alone, its own player is the taker.
            std::vector<CardProperties*> led(detail.tableCards.begin(), detail.tableCards.end() - 1);
            std::stable_sort(led.begin(), led.end(), CardProperties::sortByCardID);
            const int taker = led.empty() ? cut->ownerId : led.back()->ownerId;
            return "round over: " + seat(cut->ownerId) + " cuts with " + TableView::cardText(*cut) + "; " +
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

std::vector<std::string> TableWatch::poll() {
    std::vector<std::string> lines;
    VNGameManager* manager = this->manager();
    if (manager == nullptr) return lines;
    // New cards follow the part of the table already seen; a table cleared
    // and filled again since the last look shares no part with it.
    const CardList& table = manager->tableCards;
    // Counts the leading cards that are the very same objects as last time. Seen A B and now A B C
    // gives 2, so only C is told.
    std::size_t common = 0;
    while (common < seen_.size() && common < table.size() && seen_.at(common) == table.at(common)) ++common;
    // True only if both lists go on past the shared part with different cards. Seen A B and now D
    // is diverged and tells D; seen A B and now empty is not, and tells nothing.
    const bool diverged = common < seen_.size() && common < table.size();
    for (std::size_t i = common; i < table.size(); ++i) {
        CardProperties* card = table.at(i);
        // After a divergence, a card that was seen before and has only changed position is not
        // told as played again.
        if (diverged && seen_.contains(card)) continue;
        lines.push_back(seat(card->ownerId) + " plays " + TableView::cardText(*card));
        ++played_;
    }
    if (common != table.size() || seen_.size() != table.size()) seen_ = table;

    RoundResultDetail* current = manager->roundResult ? manager->roundResult->getCurrent() : nullptr;
    // Compared by identity, so a banner that stays up over many polls gives one line.
    if (current && (banner_.empty() || banner_.at(0) != current)) lines.push_back(describe(*current));
    banner_.clear();
    if (current) banner_.pushBack(current);

    for (std::size_t i = 0; i < manager->seats.size(); ++i) {
        VNPlayer* s = manager->seats.at(i);
        // A seat that joined after attach() starts as not out; if it has already finished, it is
        // told in this same poll.
        if (i >= out_.size()) out_.push_back(false);
        // The flag is not lowered again while this table is watched, so a seat's place is told
        // once; attach() starts the flags afresh.
        if (s->isFinished() && !out_[i]) {
            out_[i] = true;
            lines.push_back(seat(s->getSeatIndex()) + " is out of cards: place " + std::to_string(s->rank));
        }
    }
    return lines;
}

}  // namespace desktop
