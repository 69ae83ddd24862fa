#pragma once

// How the server client's messages reach the player: through the running
// screen's common pop-up.
namespace ServerAlerts {

// The server-error (207) or multiple-login (204) alert.
void showServerAlert(int code);
// The "Reconnecting..." countdown of a network change.
void showNetworkChanged(int secondsLeft);

}  // namespace ServerAlerts
