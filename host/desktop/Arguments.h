#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// What the command line asked for. parse() fills `error` (and returns false)
// for anything it cannot use, so main can print it with the usage.
struct Arguments {
    enum class Command { Play, Simulate, Server, Help };

    Command command = Command::Play;
    std::string dataDir;       // empty: the per-user data folder
    std::string assetsDir;     // empty: the checkout's assets/ folder
    bool seeded = false;
    std::uint32_t seed = 1;
    bool useJvm = true;
    // play
    bool autoplay = false;
    bool fast = false;
    int level = -1;            // -1: the menu, as a player opens it
    // play: the game server (host/desktop/GameServerChoice); server: its port
    bool online = false;       // --autoplay plays a random online game
    bool offline = false;      // no game server, no network
    std::string server;        // HOST:PORT; empty: the local server
    std::string caFile;        // the roots that server's certificate is checked against
    int port = 0;              // donkey server: 0 = a free one
    std::string snapDir;       // empty: no pictures
    // simulate
    int games = 100;
    std::vector<int> levels{3, 3, 3};
    int jobs = 1;

    std::string error;

    bool parse(const std::vector<std::string>& args);
    static const char* usage();
};

}  // namespace desktop
