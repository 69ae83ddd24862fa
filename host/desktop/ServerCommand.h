#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace desktop {

// `donkey server`: the local game server alone, for players of this machine
// to meet in one room; it prints how to point `donkey play` at it and runs
// until SIGINT (Ctrl-C), SIGTERM or SIGHUP.
class ServerCommand {
public:
    struct Options {
        int port = 0;
        bool seeded = false;
        std::uint32_t seed = 1;
        bool fast = false;
        std::string dataDir;  // the server's log goes there
    };
    // 0 when stopped by a signal; 3 when it could not start, 1 when it died.
    static int run(const Options& options, std::FILE* out);
};

}  // namespace desktop
