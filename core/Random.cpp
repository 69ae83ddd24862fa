#include "core/Random.h"

namespace {
std::int64_t g_seed = Random::kInitialSeed;
}

void Random::setSeed(std::int64_t seed) { g_seed = seed & 0x7fffffff; }

int Random::next() {
    // Unsigned 32-bit arithmetic: the product wraps exactly as on the
    // devices this generator has to agree with.
    const std::uint32_t low = static_cast<std::uint32_t>(g_seed);
    const std::uint32_t stepped = low * 1103515245u + 123456789u;
    g_seed = stepped & 0x7fffffffu;
    return static_cast<int>(g_seed);
}

std::int64_t Random::getSeed() { return g_seed; }
