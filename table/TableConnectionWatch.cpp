/*
 * Watches an online table's connection and brings the game back after a loss. Two repeating checks
 * look at the socket and the network: a missing network raises a pop-up with a retry, while a lost
 * socket on a working network starts a reconnect. A reconnect arms two timers, one to rejoin and
 * one to give up; an accepted room state cancels the second. Attempts are numbered, so replies to
 * older ones are ignored. Everything outside the class is reached through the optional hooks in
 * link_.
 */
#include "table/TableConnectionWatch.h"

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "ui/ScreenLogLayer.h"

namespace {
// Timers are found by these names. Each is unscheduled before it is armed again, so arming
// restarts the wait and does not add a second timer.
const char* const kInternetCheck = "internetCheck";
const char* const kServerCheck = "serverConnectedCheck";
const char* const kRejoin = "setServerGameCallbacks";
const char* const kGiveUp = "notAbleToReconnect";
constexpr int kLogInfo = 8;

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }
}  // namespace

TableConnectionWatch::TableConnectionWatch(Link link) : link_(std::move(link)) {}

// The timers and the join callback hold a bare pointer to this object, so both are taken back
// here.
TableConnectionWatch::~TableConnectionWatch() {
    scheduler()->unscheduleAllForTarget(this);
    if (link_.setJoinCallback) link_.setJoinCallback(StateCallback());
}

int TableConnectionWatch::popupType() const { return link_.popupType ? link_.popupType() : 0; }

void TableConnectionWatch::start() { startChecks(); }

void TableConnectionWatch::startChecks() {
    scheduler()->unschedule(kInternetCheck, this);
    scheduler()->schedule([this](float) { internetCheck(); }, this, kCheckInterval, engine::Scheduler::kRepeatForever,
                          kCheckInterval, false, kInternetCheck);
    startServerCheck();
}

void TableConnectionWatch::startServerCheck() {
    scheduler()->unschedule(kServerCheck, this);
    scheduler()->schedule([this](float) { serverConnectedCheck(); }, this, kCheckInterval,
                          engine::Scheduler::kRepeatForever, kCheckInterval, false, kServerCheck);
}

// Both checks stop while the pop-up waits for the player; RETRY starts them again. If the pop-up
// is already up, nothing happens.
void TableConnectionWatch::showInternetErrorPopup() {
    if (popupType() == kPopupNoInternet) return;
    scheduler()->unschedule(kServerCheck, this);
    scheduler()->unschedule(kInternetCheck, this);
    TablePopupMessage message;
    message.type = 2;
    message.title = "Internet not connected";
    message.text = "Your device is not connected\nto Internet, please check and retry.";
    message.firstButton = "RETRY";
    message.secondButton = "QUIT";
    message.onFirst = [this] {
        // The pop-up type and the two flags below are conditions that scheduleServerCallbacks()
        // tests, so they must be reset before it is called or RETRY would do nothing.
        if (link_.setPopupType) link_.setPopupType(0);
        // RETRY tries again, also after a give-up that came under this pop-up.
        gaveUp_ = false;
        reconnectAllowed_ = true;
        scheduleServerCallbacks();
        startChecks();
    };
    message.onSecond = [this] {
        if (link_.setPopupType) link_.setPopupType(0);
        unscheduleAll();
        if (link_.quitToMainMenu) link_.quitToMainMenu();
    };
    if (link_.showPopup) link_.showPopup(message);
    if (link_.setPopupType) link_.setPopupType(kPopupNoInternet);
}

// A connected socket settles the question without asking about the network. With no
// networkAvailable hook the network counts as present.
void TableConnectionWatch::internetCheck() {
    if (link_.socketConnected && link_.socketConnected()) return;
    if (link_.networkAvailable && !link_.networkAvailable()) showInternetErrorPopup();
}

// Handles a lost socket on a working network; a missing network is left to internetCheck(). The
// check stops itself here, and setServerGameCallbacks() starts it again once there is a
// connection.
void TableConnectionWatch::serverConnectedCheck() {
    if (link_.socketConnected && link_.socketConnected()) return;
    if (link_.networkAvailable && !link_.networkAvailable()) return;
    if (link_.removeSocketFailedListener) link_.removeSocketFailedListener();
    scheduler()->unschedule(kServerCheck, this);
    if (link_.dropGamePlayCallbacks) link_.dropGamePlayCallbacks();
    scheduleServerCallbacks();
}

// Lets one reconnect run at a time: reconnectAllowed_ stays false until a room state is accepted
// or the player chooses RETRY. It also declines after a give-up and while either connection pop-up
// is up.
void TableConnectionWatch::scheduleServerCallbacks() {
    const int type = popupType();
    if (!reconnectAllowed_ || gaveUp_ || type == kPopupConnectionLost || type == kPopupNoInternet) return;
    reconnectAllowed_ = false;
    if (link_.showIndicator) link_.showIndicator(true);
    if (link_.rescheduleAfterReconnecting) link_.rescheduleAfterReconnecting();
    armRejoin(kRejoinDelay);
    armGiveUp();
}

void TableConnectionWatch::requestResync() {
    // The kept room state is the record that did not fit: ask for a new one.
    freshStateNeeded_ = true;
    // If a reconnect is already under way this call does nothing, but the flag stays set, so a
    // rejoin still waiting on its timer will ask for a new state.
    scheduleServerCallbacks();
}

// Unlike scheduleServerCallbacks(), this does not look at reconnectAllowed_ or the pop-ups; only a
// give-up stops it.
void TableConnectionWatch::scheduleServerCallbacksForBelow3Seconds() {
    if (gaveUp_) return;
    armRejoin(kShortRejoinDelay);
    // Should the connect or the join never complete, the give-up and the
    // server check still end the wait.
    armGiveUp();
    startServerCheck();
}

void TableConnectionWatch::armRejoin(float delay) {
    scheduler()->unschedule(kRejoin, this);
    scheduler()->schedule([this](float) { setServerGameCallbacks(); }, this, 0.f, 0, delay, false, kRejoin);
}

void TableConnectionWatch::armGiveUp() {
    scheduler()->unschedule(kGiveUp, this);
    scheduler()->schedule([this](float) { notAbleToReconnect(); }, this, 0.f, 0, kGiveUpDelay, false, kGiveUp);
}

TableConnectionWatch::StateCallback TableConnectionWatch::replyFor(unsigned attempt) {
    return [this, attempt](std::shared_ptr<card_played_response> state) { joinRoomCallback(std::move(state), attempt); };
}

// Starts a new attempt, which makes replies to earlier ones stale. With a live socket it asks for
// a new state if one is needed, else uses the kept one at once, else waits for the join reply.
// Without a socket it connects first and then asks to join.
void TableConnectionWatch::setServerGameCallbacks() {
    scheduler()->unschedule(kRejoin, this);
    if (gaveUp_) return;
    const unsigned attempt = ++attempt_;
    if (link_.socketConnected && link_.socketConnected()) {
        startServerCheck();
        std::shared_ptr<card_played_response> kept = link_.keptRoomState ? link_.keptRoomState() : nullptr;
        if (freshStateNeeded_) {
            if (link_.sendJoinRoom) link_.sendJoinRoom(replyFor(attempt));
        } else if (kept) {
            joinRoomCallback(kept, attempt);
        } else if (link_.setJoinCallback) {
            link_.setJoinCallback(replyFor(attempt));
        }
        return;
    }
    if (!link_.connectSocket) return;
    link_.connectSocket([this, attempt] {
        // The connection may complete after a give-up or after a newer attempt has begun; neither
        // may send a join for this one.
        if (gaveUp_ || attempt != attempt_) return;
        startServerCheck();
        if (link_.sendJoinRoom) link_.sendJoinRoom(replyFor(attempt));
    });
}

// A stale or empty reply leaves the flags and the give-up timer as they are, so the wait can still
// end in notAbleToReconnect().
void TableConnectionWatch::joinRoomCallback(std::shared_ptr<card_played_response> state, unsigned attempt) {
    if (gaveUp_ || attempt != attempt_) {
        engine::log("TableConnectionWatch: a late room state after the give-up or a newer attempt, ignored");
        return;
    }
    if (!state) {
        engine::log("TableConnectionWatch: the rejoin brought no room state");
        return;
    }
    reconnectAllowed_ = true;
    freshStateNeeded_ = false;
    // The recorder's pop-up has nothing to do with the connection and stays up.
    if (link_.popupVisible && link_.popupVisible() && popupType() != kPopupRecorder) {
        ScreenLogLayer::log(kLogInfo, "GameScene::joinRoomCallback -- HIDE");
        if (link_.hidePopup) link_.hidePopup();
    }
    scheduler()->unschedule(kGiveUp, this);
    if (link_.rejoined) link_.rejoined(std::move(state));
    if (link_.showIndicator) link_.showIndicator(false);
}

void TableConnectionWatch::notAbleToReconnect() {
    scheduler()->unschedule(kGiveUp, this);
    scheduler()->unschedule(kRejoin, this);
    if (link_.showIndicator) link_.showIndicator(false);
    reconnectAllowed_ = false;
    gaveUp_ = true;
    // RETRY clears gaveUp_, so that flag alone would not keep old replies out. If attempt 4 was
    // waiting, attempt_ is now 5, and its reply is refused even after a retry.
    ++attempt_;
    // Nothing the server sends from now on may revive the game: neither a
    // late join reply nor a game state through the controller's callbacks.
    if (link_.setJoinCallback) link_.setJoinCallback(StateCallback());
    if (link_.dropGamePlayCallbacks) link_.dropGamePlayCallbacks();
    TablePopupMessage message;
    message.type = 1;
    message.title = "Sorry";
    message.text = "We are not able to\nReconnect the game";
    message.firstButton = "QUIT";
    message.onFirst = [this] {
        unscheduleAll();
        if (link_.quitToMainMenu) link_.quitToMainMenu();
    };
    if (link_.showPopup) link_.showPopup(message);
    if (link_.setPopupType) link_.setPopupType(kPopupConnectionLost);
}

// Stops the server check and the game's callbacks, while the internet check keeps running.
void TableConnectionWatch::deleteServerCallbacks() {
    if (link_.removeSocketFailedListener) link_.removeSocketFailedListener();
    scheduler()->unschedule(kServerCheck, this);
    if (link_.dropGamePlayCallbacks) link_.dropGamePlayCallbacks();
}

void TableConnectionWatch::unscheduleAll() {
    scheduler()->unschedule(kServerCheck, this);
    scheduler()->unschedule(kInternetCheck, this);
    scheduler()->unschedule(kRejoin, this);
}
