#pragma once

#include <chrono>

namespace desktop {

// How `--fast` runs the clock when the game talks to a server: it runs as
// fast as it can while the game only waits for itself (a seat's turn clock,
// cards flying, banners), and at the frame rate in real time while it waits
// for an answer (a request on its way, a waiting room, a remote seat's move
// or the server's move for a local turn that ran out), so that no time-out
// of the game's runs out before a server that answers in time.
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
