#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's shared random numbers: one 32-bit Mersenne Twister (the
// standard MT19937) for the whole process, seeded once from the system's
// entropy unless seeded explicitly. The mappings to ranges are our own, so
// one seed gives the same draws with every compiler and standard library.
// Main thread only.
class RandomHelper {
public:
    static std::mt19937& getEngine();
    static void seed(uint32_t value);

    // The next raw 32-bit output.
    static uint32_t next();
    // Uniform in [min, max], both included; max < min gives min (logged).
    static int randomInt(int min, int max);
    // Uniform in [0, bound); bound 0 gives 0 (logged).
    static uint32_t below(uint32_t bound);
    // Uniform in [0, 1), 53 bits from two outputs.
    static double random01();
    // Uniform in [min, max).
    static double randomReal(double min, double max);

    // The mapping itself, on any MT19937 (tests, replays).
    static uint32_t below(std::mt19937& engine, uint32_t bound);
    static int randomInt(std::mt19937& engine, int min, int max);
    static double random01(std::mt19937& engine);
};

}  // namespace engine
