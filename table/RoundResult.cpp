#include "table/RoundResult.h"

#include <algorithm>
#include <new>
#include <vector>

#include "core/VNGameUtility.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "table/TableHooks.h"
#include "table/VNGameManager.h"

RoundResult* RoundResult::create() {
    auto* layer = new (std::nothrow) RoundResult();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    if (layer) layer->release();
    return nullptr;
}

RoundResult::~RoundResult() {
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    if (current_) current_->release();
}

bool RoundResult::init() { return engine::Node::init(); }

void RoundResult::addNewRoundResult(RoundResultType type, RoundResultDetail::Callback callback,
                                    const std::string& message, const CardList& tableCards,
                                    const CardList& cards, VNPlayer* lender, VNPlayer* receiver) {
    RoundResultDetail* detail = RoundResultDetail::createWith(type, std::move(callback), message,
                                                              tableCards, cards, lender, receiver);
    if (!detail) return;
    queue_.pushBack(detail);
    checkAndShowRoundResult();
}

void RoundResult::checkAndShowRoundResult() {
    if (current_ || queue_.empty()) return;
    RoundResultDetail* next = queue_.front();
    next->retain();
    queue_.erase(std::size_t{0});
    current_ = next;
    show(next);
}

void RoundResult::show(RoundResultDetail* detail) {
    if (manager_ && !holdsPause_) {
        manager_->pause.hold(GamePause::Banner);
        holdsPause_ = true;
    }
    setMessage(detail->message);
    float duration = kShowCardsDuration;
    if (detail->type == RoundResultFoldAway || detail->type == RoundResultCut) {
        if (manager_) {
            manager_->lastRoundLog = roundLogLine(detail->type, manager_->roundNumber,
                                                  manager_->roundLeader, detail->tableCards);
            manager_->roundLog += manager_->lastRoundLog;
        }
        if (detail->type == RoundResultCut) {
            if (manager_ && manager_->hooks.playSoundEffect) manager_->hooks.playSoundEffect(SfxCardCut);
            duration = kCutDuration;
        } else {
            duration = kFoldAwayDuration;
        }
    }
    // The finish belongs to this detail alone: a flushed or replaced result's
    // timer finds another current detail and does nothing.
    const unsigned serial = ++serial_;
    engine::Director::getInstance()->getScheduler()->schedule(
        [this, detail, serial](float) {
            if (serial == serial_) finish(detail);
        },
        this, 0.f, 0, duration, false, finishKey(serial));
}

void RoundResult::finish(RoundResultDetail* detail) {
    if (detail != current_) return;
    if (manager_ && holdsPause_) {
        manager_->pause.release(GamePause::Banner);
        holdsPause_ = false;
    }
    // Keep the detail alive through its own follow-up.
    RoundResultDetail::Callback callback = detail->callback;
    if (callback) callback(detail);
    if (current_ == detail) {
        current_ = nullptr;
        detail->release();
    }
    checkAndShowRoundResult();
}

void RoundResult::clearOldRoundResults() {
    engine::Director::getInstance()->getScheduler()->unschedule(finishKey(serial_), this);
    ++serial_;
    queue_.clear();
    if (current_) {
        current_->release();
        current_ = nullptr;
    }
    if (manager_ && holdsPause_) {
        manager_->pause.release(GamePause::Banner);
        holdsPause_ = false;
    }
}

std::string RoundResult::finishKey(unsigned serial) { return "round_result_finish_" + std::to_string(serial); }

void RoundResult::setMessage(const std::string& message) { message_ = message; }

std::string RoundResult::roundLogLine(RoundResultType type, int roundNumber, int roundLeader,
                                      const CardList& tableCards) {
    std::string line = " R" + std::to_string(roundNumber - 1) + "(";
    if (type == RoundResultFoldAway) {
        line += "F->" + CardProperties::getCardSuitShortString(tableCards.empty() ? 0 : tableCards.front()->suit) + ": ";
        for (const CardProperties* card : tableCards)
            line += std::to_string(card->ownerId) + ":" + VNGameUtility::getCardAlphabetByNumber(card->number) + ", ";
    } else {
        line += "C->";
        for (const CardProperties* card : tableCards)
            line += "{" + std::to_string(card->ownerId) + ":" + CardProperties::getCardSuitShortString(card->suit) +
                    ":" + VNGameUtility::getCardAlphabetByNumber(card->number) + "}, ";
    }
    // The highest card: for a cut, among the cards before the cutting one.
    std::vector<CardProperties*> ranked(tableCards.begin(), tableCards.end());
    if (type == RoundResultCut && !ranked.empty()) ranked.pop_back();
    if (!ranked.empty()) {
        std::stable_sort(ranked.begin(), ranked.end(), CardProperties::sortByCardID);
        line += "LP" + std::to_string(roundLeader) + " NP" + std::to_string(ranked.back()->ownerId);
    }
    return line + ")";
}
