/*
 * Queues card requests during a round and plays them out on timers once it ends.
 * addCardBorrowDetail fills the queue; showCardBorrowFromAllRequest takes that queue or the
 * server's list, marks the lenders and schedules one step per request plus an end step. A request
 * step hands the move to the game manager, and the end step empties the queue before calling the
 * completion. The run number, running flag and run list tie these steps together, so a run is
 * ended or cancelled as a whole.
 */
#include "table/CardBorrowController.h"

#include <new>
#include <string>
#include <vector>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "table/CardBorrowOrder.h"
#include "table/VNGameManager.h"
#include "table/VNPlayer.h"

CardBorrowController* CardBorrowController::create(VNGameManager* manager, GameMode mode) {
    auto* controller = new (std::nothrow) CardBorrowController();
    if (!controller) return nullptr;
    controller->manager_ = manager;
    controller->mode_ = mode;
    controller->autorelease();
    return controller;
}

CardBorrowController::~CardBorrowController() {
    // The end step captures this, so no timer may outlive the controller.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void CardBorrowController::addCardBorrowDetail(VNPlayer* lender, VNPlayer* borrower) {
    if (!lender || !borrower || lender == borrower) {
        engine::log("CardBorrowController: refused a request without two distinct seats");
        return;
    }
    for (const CardBorrowDetail* detail : queue_) {
        // The pair has a direction: 2 lending to 3 and 3 lending to 2 are two requests.
        if (detail->lender == lender && detail->borrower == borrower) return;
    }
    // Refused and repeated requests use up no number, so the accepted ones count 1, 2, 3 from the
    // last clearData.
    ++orderCounter_;
    queue_.pushBack(CardBorrowDetail::createCardBorrowDetail(lender, borrower, orderCounter_));
}

bool CardBorrowController::checkIsPlayerAlreadyRequested(const VNPlayer* seat) const {
    for (const CardBorrowDetail* detail : queue_) {
        // Only the lending side counts; a seat that is waiting to receive cards is not reported.
        if (detail->lender == seat) return true;
    }
    return false;
}

void CardBorrowController::clearData() {
    queue_.clear();
    orderCounter_ = 0;
}

engine::Vector<CardBorrowDetail*> CardBorrowController::getCardFinalBorrowDetails(int leader) const {
    std::vector<BorrowRequestKey> keys;
    for (const CardBorrowDetail* detail : queue_)
        keys.push_back({detail->lender->getSeatIndex(), detail->borrower->getSeatIndex(), detail->orderId});
    engine::Vector<CardBorrowDetail*> ordered;
    // The keys stand in queue order, so the indices returned fit queue_. With leader 0 and
    // requests 1 to 2, 2 to 3 and 3 to 0 in that order, the result is indices 2, 0: the leader's
    // goes first, and 2 to 3 drops out because seat 2 has just taken cards.
    for (std::size_t index : orderBorrowRequests(keys, leader)) ordered.pushBack(queue_.at(index));
    return ordered;
}

engine::Vector<CardBorrowDetail*> CardBorrowController::onlineRequests() const {
    engine::Vector<CardBorrowDetail*> list;
    if (!manager_->latestResponse) return list;
    int order = 0;
    for (const CardBorrowRequest* request : manager_->latestResponse->cardRequests) {
        VNPlayer* lender = manager_->getPlayerByPlayerRoomId(request->requested_to);
        VNPlayer* borrower = manager_->getPlayerByPlayerRoomId(request->request_from);
        // A request naming a seat that is not here, or one seat twice, moves nothing.
        if (!lender || !borrower || lender == borrower) {
            engine::log("CardBorrowController: skipped server request %d -> %d", request->requested_to,
                        request->request_from);
            continue;
        }
        // Server requests keep the server's order and skip the leader rules of the local queue.
        list.pushBack(CardBorrowDetail::createCardBorrowDetail(lender, borrower, order++));
    }
    return list;
}

void CardBorrowController::showCardBorrowFromAllRequest(int leader, std::function<void()> completion) {
    cancelRun();
    leader_ = leader;
    runList_ = mode_ == GameModeBot || mode_ == GameModeTutorial ? getCardFinalBorrowDetails(leader)
                                                                       : onlineRequests();
    completion_ = std::move(completion);
    running_ = true;
    // The new number goes into the timer keys and the end step, which tells this run from an
    // earlier one.
    const unsigned run = ++runSerial_;
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    for (std::size_t i = 0; i < runList_.size(); ++i) {
        CardBorrowDetail* detail = runList_.at(i);
        VNPlayer* lender = detail->lender;
        VNPlayer* borrower = detail->borrower;
        lender->setBorrowUnderWay(detail);
        const int nextLeader = leader;
        VNGameManager* manager = manager_;
        scheduler->schedule(
            [manager, nextLeader, borrower, lender](float) {
                lender->setBorrowUnderWay(nullptr);
                manager->cardBorrowAfterRoundFinish(nextLeader, borrower, lender);
            },
            this, 0.f, 0, static_cast<float>(borrowStartDelay(i)), false,
            "borrow_" + std::to_string(run) + "_" + std::to_string(i));
    }
    // Scheduled even for an empty list, so the completion still comes after 1 s. One request
    // starts at 1 s and the run ends at 3.25 s; with five, the last starts at 12 s and the end is
    // at 12.75 s.
    scheduler->schedule([this, run](float) { endRun(run); }, this, 0.f, 0,
                        static_cast<float>(borrowCompletionDelay(runList_.size())), false,
                        "borrow_end_" + std::to_string(run));
}

void CardBorrowController::endRun(unsigned run) {
    if (run != runSerial_ || !running_) return;
    for (CardBorrowDetail* detail : runList_) detail->lender->setBorrowUnderWay(nullptr);
    runList_.clear();
    running_ = false;
    clearData();
    // The completion is moved out after the run's state is reset, because it may start another
    // run, which sets completion_ anew.
    std::function<void()> completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) completion();
}

void CardBorrowController::cancelRun() {
    // When idle nothing is touched. A cancelled run leaves queue_ and its counter as they were.
    if (!running_) return;
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    for (CardBorrowDetail* detail : runList_) detail->lender->setBorrowUnderWay(nullptr);
    runList_.clear();
    running_ = false;
    completion_ = nullptr;
}
