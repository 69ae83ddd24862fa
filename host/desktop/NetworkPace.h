#pragma once

#include <chrono>

namespace desktop {

// How `--fast` runs the clock when the game talks to a server: it runs as
// fast as it can while the game only waits for itself (cards flying,
// banners, a bot game), and at the frame rate in real time while it waits
// for an answer (a request on its way, a waiting room, the next move of an
// online game, whoever's turn it is: the server plays a local turn that
// runs out), so that no time-out of the game's runs out before a server
// that answers in time.
class NetworkPace {
public:
    // One frame.
    void frame();
    // The running screen or the HTTP client waits for the network now.
    static bool awaitingNetwork();

private:
    std::chrono::steady_clock::time_point next_{};
};

}  // namespace desktop
