#pragma once

#include <cstdint>

// The bot identities' own generator: a 31-bit linear congruential generator
// with one process-wide seed. It is kept apart from the C library's rand and
// from the engine's shared engine so that one room id gives the same bot
// names on every device.
class Random {
public:
    Random() = delete;

    static constexpr std::int64_t kInitialSeed = 36974042;

    // Only the low 31 bits are kept.
    static void setSeed(std::int64_t seed);
    // seed = (low 32 bits of seed * 1103515245 + 123456789) mod 2^32, then
    // masked to 31 bits; returns the new seed.
    static int next();
    static std::int64_t getSeed();
};
