/*
 * Checks the shared generator step by step against separately written arithmetic and against two
 * values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/Random.h"

namespace {

// The reference arithmetic written independently: 64-bit product, then
// reduced, so a wrong wrap in the generator shows.
std::int64_t reference(std::int64_t seed) {
    // Only the low 32 bits take part, so the product fits in 64 bits without overflow.
    const std::uint64_t low = static_cast<std::uint64_t>(seed) & 0xffffffffULL;
    return static_cast<std::int64_t>(((low * 1103515245ULL + 123456789ULL) % 4294967296ULL) &
                                     0x7fffffffULL);
}

TEST(Random, FollowsTheReferenceSequence) {
    const std::int64_t seeds[] = {0, 1, 36974042, 0x7fffffff, -1, 1234567890123LL, 1766738400};
    for (std::int64_t s : seeds) {
        Random::setSeed(s);
        // The seed is cut to 31 bits: -1 becomes 0x7fffffff.
        std::int64_t expected = s & 0x7fffffff;
        EXPECT_EQ(Random::getSeed(), expected);
        for (int i = 0; i < 50; ++i) {
            expected = reference(expected);
            ASSERT_EQ(Random::next(), expected) << "seed " << s << " step " << i;
        }
    }
}

TEST(Random, KnownFirstValues) {
    Random::setSeed(1);
    // (1103515245 + 123456789) mod 2^32 = 1226972034, below 2^31.
    EXPECT_EQ(Random::next(), 1226972034);
    // With seed 0 the product vanishes and only the added constant remains.
    Random::setSeed(0);
    EXPECT_EQ(Random::next(), 123456789);
}

}  // namespace
