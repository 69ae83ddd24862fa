/*
 * Runs the indicator and the time-out of a single wait, with failure and normal completion both
 * going through finished to clear the timer.
 */
#include "screens/ReplyWait.h"

#include "platform/engine/Log.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/VNScene.h"

void ReplyWait::showIndicator(const std::string& text) {
    if (LoadingIndicatorLayer* indicator = screen_->getLoadingIndicator()) indicator->show(text);
}

void ReplyWait::armTimeout() {
    waiting_ = true;
    screen_->scheduleOnce(
        [this](float) {
            engine::log("ReplyWait: no reply after %.0f s", static_cast<double>(kTimeout));
            fail();
        },
        kTimeout, kTimeoutKey);
}

void ReplyWait::finished() {
    waiting_ = false;
    screen_->unschedule(kTimeoutKey);
}

void ReplyWait::stop() {
    finished();
    tickets_.dropAll();
}

void ReplyWait::fail() {
    stop();
    if (LoadingIndicatorLayer* indicator = screen_->getLoadingIndicator()) indicator->hide();
    // A copy is called because the callback may start a new wait, which replaces onFail_ while it
    // runs.
    const std::function<void()> onFail = onFail_;
    if (onFail) onFail();
}
