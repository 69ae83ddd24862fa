#pragma once

#include <cstdint>
#include <cstdio>

namespace desktop {

// `donkey play --autoplay`: one whole bot game with no input, every move and
// each seat's finish printed as it happens, then a `Result:` line. Lines
// carry no timings, so one seed always prints the same game.
class Autoplay {
public:
    struct Options {
        int level = 3;
        std::uint32_t seed = 1;
        bool fast = false;
    };
    // The local seat's level while the assistant plays its timed-out turns.
    static constexpr int kAssistantLevel = 3;

    static int run(const Options& options, std::FILE* out);
};

}  // namespace desktop
