#pragma once

#include <functional>

namespace engine {
class Scene;
}
class VNScene;

// What the screens ask of services that live elsewhere (the online
// services, the table, the host), set by those services when they start.
// Each may be empty: the screens then go on without it.
class ScreenServices {
public:
    static ScreenServices* getInstance();
    // Back to nothing set (tests).
    void reset();

    // Seconds left of the server client's network-changed window; 0 = none.
    std::function<int()> networkChangedSecondsLeft;
    // Drops every pending callback of the sign-in manager.
    std::function<void()> deleteLoginCallbacks;
    // Whether the host opened the app from a push notification; empty asks
    // the host bridge.
    std::function<bool()> isPressedPushNotification;
    // The table screen for a bot or tutorial game (mode, level, seats); the
    // table issue sets it.
    std::function<engine::Scene*(int mode, int level, int seats)> createGameScene;

    bool pushNotificationPressed() const;
    int networkChangedSeconds() const;

private:
    ScreenServices() = default;
};
