#include "online/ServerAlerts.h"

#include "platform/engine/Log.h"

namespace ServerAlerts {

void showServerAlert(int code) { engine::log("ServerHandler: server alert %d, no screen to show it on", code); }

void showNetworkChanged(int secondsLeft) {
    engine::log("ServerHandler: network changed, %d s left, no screen to show it on", secondsLeft);
}

}  // namespace ServerAlerts
