/*
 * Sends one problem report at a time and leads the screen through it. send locks the button,
 * pauses a bot game, shows the loading text, arms a timeout and starts the upload. The answer and
 * the timeout both end in finish, where the first to arrive settles the report.
 */
#include "table/ProblemReport.h"

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"

// The callbacks hold only weak pointers to self_, so one that arrives after destruction does
// nothing.
ProblemReport::ProblemReport(GameMode mode, Screen screen)
    : mode_(mode), screen_(std::move(screen)), self_(std::make_shared<ProblemReport*>(this)) {}

ProblemReport::~ProblemReport() {
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    self_.reset();
}

std::string ProblemReport::transactionText(int id) { return "Transaction ID: " + std::to_string(id); }

std::string ProblemReport::timeoutKey() const { return "problemReportTimeout"; }

bool ProblemReport::send(const Upload& upload) {
    if (pending_) {
        engine::log("ProblemReport: a report is already being sent");
        return false;
    }
    if (!upload) {
        engine::log("ProblemReport: no way to send a report");
        return false;
    }
    pending_ = true;
    // If upload 1 times out and upload 2 is pending, a late answer carrying serial 1 doesn't end
    // upload 2.
    const unsigned serial = ++serial_;
    if (screen_.setButtonEnabled) screen_.setButtonEnabled(false);
    if (mode_ == GameModeBot && screen_.setPaused) screen_.setPaused(true);
    if (screen_.showLoading) screen_.showLoading(kLoadingText);

    std::weak_ptr<ProblemReport*> weak = self_;
    // Armed before the upload starts, so an upload that answers at once finds the timeout in place
    // to cancel.
    engine::Director::getInstance()->getScheduler()->schedule(
        [weak, serial](float) {
            if (auto self = weak.lock()) {
                engine::log("ProblemReport: no answer from the server in time");
                (*self)->finish(serial, false, 0);
            }
        },
        this, kTimeoutSeconds, 0, 0.f, false, timeoutKey());
    upload([weak, serial](int id) {
        if (auto self = weak.lock()) (*self)->finish(serial, true, id);
    });
    return true;
}

void ProblemReport::finish(unsigned serial, bool ok, int id) {
    // A late answer to an upload already given up is dropped.
    if (!pending_ || serial != serial_) return;
    // Cleared before the screen callbacks run, so a new send from showFailure isn't refused.
    pending_ = false;
    engine::Director::getInstance()->getScheduler()->unschedule(timeoutKey(), this);
    // Ids start at 1: a reply without a usable id is no receipt.
    const bool received = ok && id > 0;
    if (!received && ok) engine::log("ProblemReport: the server answered without a transaction id");
    if (screen_.hideLoading) screen_.hideLoading();
    if (mode_ == GameModeBot && screen_.setPaused) screen_.setPaused(false);
    if (received) {
        if (screen_.setTransactionText) screen_.setTransactionText(transactionText(id));
        // After a receipt the button stays disabled; only a failure, including an answer with id
        // 0, enables it again.
        return;
    }
    if (screen_.setButtonEnabled) screen_.setButtonEnabled(true);
    if (screen_.showFailure) screen_.showFailure(kFailedText);
}
