/*
 * Provides random integers and reals from one Mersenne Twister shared by the process. The versions
 * that take an engine do the mapping, and the others pass them the shared one, so both give equal
 * draws from equal states.
 */
#include "platform/engine/RandomHelper.h"

#include "platform/engine/Log.h"

namespace engine {

std::mt19937& RandomHelper::getEngine() {
    static std::mt19937 engine = [] {
        std::random_device device;
        std::seed_seq seq{device(), device(), device(), device()};
        return std::mt19937(seq);
    }();
    return engine;
}

void RandomHelper::seed(uint32_t value) { getEngine().seed(value); }

uint32_t RandomHelper::next() { return static_cast<uint32_t>(getEngine()()); }

// Rejection sampling: outputs at or above the largest multiple of bound that
// fits in 2^32 are drawn again, so every residue is equally likely.
uint32_t RandomHelper::below(std::mt19937& engine, uint32_t bound) {
    if (bound == 0) {
        log("RandomHelper: empty range");
        return 0;
    }
    // 2^32 needs 64 bits. For a bound of 10 the limit is 4294967290, so the top six outputs are
    // redrawn.
    const uint64_t span = uint64_t{1} << 32;
    const uint64_t limit = span - span % bound;
    uint64_t x;
    do {
        x = static_cast<uint32_t>(engine());
    } while (x >= limit);
    return static_cast<uint32_t>(x % bound);
}

int RandomHelper::randomInt(std::mt19937& engine, int min, int max) {
    if (max < min) {
        log("RandomHelper: randomInt(%d, %d) has an empty range", min, max);
        return min;
    }
    const uint64_t count = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    // The full int range has 2^32 values, a count that doesn't fit the bound, so one raw output
    // serves as the offset.
    const uint32_t offset = count > 0xffffffffu ? static_cast<uint32_t>(engine()) : below(engine, static_cast<uint32_t>(count));
    return static_cast<int>(static_cast<int64_t>(min) + offset);
}

double RandomHelper::random01(std::mt19937& engine) {
    const uint32_t a = static_cast<uint32_t>(engine()) >> 5;  // 27 bits
    const uint32_t b = static_cast<uint32_t>(engine()) >> 6;  // 26 bits
    // Joins the parts to a 53-bit integer, a times 2^26 plus b, and divides by 2^53. The largest
    // result is therefore just below 1.
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

uint32_t RandomHelper::below(uint32_t bound) { return below(getEngine(), bound); }
int RandomHelper::randomInt(int min, int max) { return randomInt(getEngine(), min, max); }
double RandomHelper::random01() { return random01(getEngine()); }

double RandomHelper::randomReal(double min, double max) { return min + (max - min) * random01(); }

}  // namespace engine
