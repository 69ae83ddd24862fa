/*
 * Reads the room's waits from the server client on every call and adds them up, so a changed wait
 * counts from the next call on.
 */
#include "table/OnlineWaitTimes.h"

#include <cmath>

#include "online/ServerHandler.h"

float OnlineWaitTimes::sanitise(float value, float fallback) {
    return std::isfinite(value) && value > 0.f ? value : fallback;
}

float OnlineWaitTimes::socketWaitTime() {
    return sanitise(ServerHandler::getInstance()->socketWaitTime, kDefaultSocketWait);
}

float OnlineWaitTimes::roundOverWaitTime() {
    return sanitise(ServerHandler::getInstance()->socketRoundOverWaitTime, 0.f);
}

float OnlineWaitTimes::turnTime(bool leads) {
    return socketWaitTime() + (leads ? roundOverWaitTime() : 0.f);
}

// With waits of 25 and 8 seconds this gives 25 + 8 + 5 = 38.
float OnlineWaitTimes::leaveInterval() { return socketWaitTime() + roundOverWaitTime() + kLeaveGrace; }
