/*
 * Shows connection and sign-in alerts on whichever game screen the player is looking at. An alert
 * is first tried directly; if no screen can take it, its code is kept and a repeating timer tries
 * again until tryShow reports it as settled. The pop-up's recent type is the shared record that
 * keeps messages from covering one another. The reconnect countdown uses the same pop-up but is
 * dropped, not kept, when it cannot be shown.
 */
#include "online/ServerAlerts.h"

#include <string>

#include "core/VNDataManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "ui/CommonPopup.h"
#include "ui/VNScene.h"

namespace {

VNScene* runningScreen() {
    engine::Director* director = engine::Director::getInstance();
    // A screen about to replace the running one is where the player will
    // look; wait for it.
    if (director->hasPendingScene()) return nullptr;
    // The cast gives null when the running scene is not a game screen, which callers treat as
    // nowhere to show.
    return dynamic_cast<VNScene*>(director->getRunningScene());
}

// Runs from the alert's button. The recent type is cleared first, so if no menu scene can be made
// and the screen stays, the old alert does not suppress the next one.
void restartWithSignIn() {
    if (VNScene* screen = dynamic_cast<VNScene*>(engine::Director::getInstance()->getRunningScene())) {
        if (CommonPopup* popup = screen->getCommonPopup()) popup->setRecentPopupType(CommonPopupTypeNone);
    }
    if (engine::Scene* menu = VNDataManager::getInstance()->makeScene(SceneRoute::MainMenuWithSignIn))
        engine::Director::getInstance()->replaceScene(menu);
}

}  // namespace

ServerAlerts* ServerAlerts::getInstance() {
    static ServerAlerts* instance = new ServerAlerts();
    return instance;
}

void ServerAlerts::showServerAlert(int code) {
    if (tryShow(code)) return;
    // One code waits at a time, and a newer one replaces it. The schedule check below keeps a
    // second alert from adding a second timer.
    pendingCode_ = code;
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    if (!scheduler->isScheduled(kRetryKey, this)) {
        scheduler->schedule([this](float dt) { retry(dt); }, this, kRetryInterval, engine::Scheduler::kRepeatForever,
                            0.0f, false, kRetryKey);
    }
}

void ServerAlerts::retry(float) {
    // tryShow runs only while a code waits. Once it is settled the timer is removed, and the next
    // alert that has to wait schedules it again.
    if (pendingCode_ == 0 || tryShow(pendingCode_)) {
        pendingCode_ = 0;
        engine::Director::getInstance()->getScheduler()->unschedule(kRetryKey, this);
    }
}

bool ServerAlerts::tryShow(int code) {
    engine::Director* director = engine::Director::getInstance();
    if (director->hasPendingScene()) {
        // The screen being entered shows the alert as its entrance ends.
        auto* entering = dynamic_cast<VNScene*>(director->getPendingScene());
        if (entering == nullptr) return false;
        if (code == 204) entering->setMultipleLoginPending(true);
        else entering->setServerErrorPending(true);
        // The entering screen now holds the flag and the code, so returning true ends the retries
        // here.
        entering->setPendingCode(code);
        return true;
    }
    VNScene* screen = runningScreen();
    if (screen == nullptr) return false;
    CommonPopup* popup = screen->getCommonPopup();
    if (popup == nullptr) return true;
    const int recent = popup->getRecentPopupType();
    // An alert is already up: its button restarts the sign-in anyway.
    if (recent == CommonPopupTypeAlert) return true;
    // Tested after the alert case, since an alert already on show settles the matter, while
    // another blocking message only postpones it.
    if (CommonPopup::isBlockingType(recent)) return false;
    if (code == 204) {
        popup->show(1, "ALERT", "We found multiple login\nwith your acount,\nyou can restart the game(204)", "RESTART",
                    "", restartWithSignIn, nullptr, 0.0f);
    } else {
        popup->show(1, "Server Error", "Server not responding\nTry connecting again(" + std::to_string(code) + ")",
                    "OKAY", "", restartWithSignIn, nullptr, 0.0f);
    }
    // Recorded so that a later alert finds this one and leaves it in place.
    popup->setRecentPopupType(CommonPopupTypeAlert);
    return true;
}

void ServerAlerts::showNetworkChanged(int secondsLeft) {
    VNScene* screen = runningScreen();
    CommonPopup* popup = screen != nullptr ? screen->getCommonPopup() : nullptr;
    if (popup == nullptr) return;
    const int recent = popup->getRecentPopupType();
    if (recent == CommonPopupTypeAlert || recent == CommonPopupTypeNetworkChanged) return;
    popup->show(1, "Reconnecting...", "Please wait..\n" + std::to_string(secondsLeft) + " sec", "OKAY", "", nullptr,
                nullptr, 0.0f);
    popup->setRecentPopupType(CommonPopupTypeNetworkChanged);
}
