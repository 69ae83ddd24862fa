#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace desktop {

// Seeded bot games in fast-forward across processes (the table runs on the
// engine's one director, so each job is a process of its own), tallied per
// seat: places, loss rate with its 95% interval, and the pace.
class Simulation {
public:
    struct Options {
        int games = 100;
        std::vector<int> levels{3, 3, 3};  // seats 1.. (seat 0 is the assistant)
        std::uint32_t seed = 1;
        int jobs = 1;
    };

    struct SeatTally {
        int level = 0;
        std::vector<int> places;  // places[p]: games finished in place p+1
        int losses = 0;
    };

    struct Tally {
        int finished = 0;
        int unfinished = 0;
        std::vector<SeatTally> seats;
        double seconds = 0.0;
    };

    // The level seat 0 plays at: the assistant's (intermediate).
    static constexpr int kAssistantLevel = 2;

    static Tally run(const Options& options);
    static void print(const Options& options, const Tally& tally, std::FILE* out);
    // Wilson score interval at 95% for `k` of `n`, as fractions.
    static void interval(int k, int n, double& low, double& high);
};

}  // namespace desktop
