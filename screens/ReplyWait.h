#pragma once

#include <functional>
#include <string>

#include "screens/RequestTickets.h"

class VNScene;

// A reply a screen waits for behind its loading indicator. The wait ends
// when the reply comes (finished), or with `onFail` when the server client
// refuses the request or no reply has come after kTimeout seconds; the
// request's callback is then dropped, so a late reply changes nothing. A
// new wait drops the one before it. Owned by the screen, whose schedules
// run the time-out.
class ReplyWait {
public:
    static constexpr float kTimeout = 30.0f;
    static constexpr const char* kTimeoutKey = "replyWaitTimeout";

    explicit ReplyWait(VNScene* screen) : screen_(screen) {}

    // The indicator shows `text` while the screen waits.
    template <typename Signature>
    void start(PendingCallbacks<Signature>& slot, const std::function<void()>& sendRequest,
               std::function<void()> onFail, const std::string& text = "") {
        stop();
        onFail_ = std::move(onFail);
        showIndicator(text);
        if (!tickets_.send(slot, sendRequest)) {
            fail();
            return;
        }
        armTimeout();
    }
    // The reply came: no time-out any more.
    void finished();
    // Every wait dropped (the screen goes).
    void stop();
    bool isWaiting() const { return waiting_; }

private:
    void showIndicator(const std::string& text);
    void armTimeout();
    void fail();

    VNScene* screen_;
    RequestTickets tickets_;
    std::function<void()> onFail_;
    bool waiting_ = false;
};
