/*
 * Holds one shared set of optional hooks and answers two queries through them, with a fallback
 * when the hook is empty.
 */
#include "ui/ScreenServices.h"

#include "core/HXJniCommunicator.h"

ScreenServices* ScreenServices::getInstance() {
    static ScreenServices instance;
    return &instance;
}

// Overwrites the object in place, so pointers from getInstance() stay valid.
void ScreenServices::reset() { *this = ScreenServices(); }

bool ScreenServices::pushNotificationPressed() const {
    if (isPressedPushNotification) return isPressedPushNotification();
    return HXJniCommunicator::sharedManager()->isPressedPushNotification();
}

int ScreenServices::networkChangedSeconds() const {
    return networkChangedSecondsLeft ? networkChangedSecondsLeft() : 0;
}
