#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace desktop {

// `donkey play --autoplay`: one whole bot game on the real table screen with
// no input (the local seat's turns time out and its assistant plays them),
// every move, round result and seat going out printed as it happens, then a
// `Result:` line. Lines carry no timings, so one seed always prints the same
// game.
class Autoplay {
public:
    struct Options {
        int level = 3;
        std::uint32_t seed = 1;
        bool fast = false;
        // When set, a picture of the table in this folder after each card
        // played, once it has landed, and of the table at the end.
        std::string snapDir;
    };
    static int run(const Options& options, std::FILE* out);
};

}  // namespace desktop
