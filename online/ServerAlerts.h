#pragma once

// How the server client's messages reach the player: through the running
// screen's common pop-up. During a change of screens the alert is left with
// the game screen being entered, which shows it when its entrance ends. An
// alert that cannot be shown yet (the scene being entered or running is no
// game screen, or the pop-up holds a message that refuses others) waits and
// is tried again every 0.5 s, so a server error or a second sign-in is never
// lost.
class ServerAlerts {
public:
    static constexpr const char* kRetryKey = "ServerAlerts.retry";
    static constexpr float kRetryInterval = 0.5f;

    static ServerAlerts* getInstance();

    // The server-error (207) or multiple-login (204) alert.
    void showServerAlert(int code);
    // The "Reconnecting..." countdown of a network change.
    void showNetworkChanged(int secondsLeft);

    // The alert still waiting to be shown, 0 = none.
    int getPendingCode() const { return pendingCode_; }

    ServerAlerts(const ServerAlerts&) = delete;
    ServerAlerts& operator=(const ServerAlerts&) = delete;

private:
    ServerAlerts() = default;
    // True when the alert was shown, or need not be.
    bool tryShow(int code);
    void retry(float dt);

    int pendingCode_ = 0;
};
