#pragma once

#include <cstdint>
#include <cstdio>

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
    };
    static int run(const Options& options, std::FILE* out);
};

}  // namespace desktop
