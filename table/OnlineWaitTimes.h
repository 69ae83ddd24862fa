#pragma once

// The joined room's waits as the server client keeps them (from the room
// status reply), made safe to divide by and to schedule: a missing or bad
// wait (0, negative, not a number) falls back to the defaults below, so a
// turn before the room status arrives still lasts a sensible time.
class OnlineWaitTimes {
public:
    static constexpr float kDefaultSocketWait = 25.f;
    // The watchdog's grace beyond the server's own waits.
    static constexpr float kLeaveGrace = 5.f;

    // The raw values, sanitised: the socket wait falls back to 25 s, the
    // round-over wait to 0.
    static float socketWaitTime();
    static float roundOverWaitTime();

    // A remote seat's turn: the socket wait, plus the round-over wait when
    // the seat leads.
    static float turnTime(bool leads);
    // The lost-connection watchdog: socket wait + round-over wait + 5 s.
    static float leaveInterval();

    static float sanitise(float value, float fallback);
};
