#include "platform/engine/RandomHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace engine {
namespace {

TEST(RandomHelperTest, SharedEngineIsTheStandardMersenneTwister) {
    RandomHelper::seed(5489u);
    EXPECT_EQ(RandomHelper::next(), 3499211612u);
    for (int i = 2; i < 10000; ++i) RandomHelper::next();
    EXPECT_EQ(RandomHelper::next(), 4123659995u);  // the 10000th output of the default seed
}

// Fixed draws: a change here changes every seeded deal and replay.
TEST(RandomHelperTest, MappedDrawsAreFixedForASeed) {
    RandomHelper::seed(5489u);
    const std::vector<int> deal{1, 15, 15, 42, 21, 8, 14, 42, 11, 16, 36, 22};
    std::vector<int> got;
    for (size_t i = 0; i < deal.size(); ++i) got.push_back(RandomHelper::randomInt(1, 52));
    EXPECT_EQ(got, deal);

    RandomHelper::seed(2024u);
    const std::vector<int> seats{0, 2, 0, 0, 3, 0, 2, 3, 1, 3, 1, 0};
    got.clear();
    for (size_t i = 0; i < seats.size(); ++i) got.push_back(RandomHelper::randomInt(0, 3));
    EXPECT_EQ(got, seats);
    const std::vector<int> wide{471050, 594270, -998449, 715651, 150764, -439916};
    got.clear();
    for (size_t i = 0; i < wide.size(); ++i) got.push_back(RandomHelper::randomInt(-1000000, 1000000));
    EXPECT_EQ(got, wide);
    EXPECT_DOUBLE_EQ(RandomHelper::random01(), 0.44829582448030458);
}

// With a bound of 3e9 the accepted outputs are the raw ones below 3e9, in
// order: the standard's own sequence for seed 1 shows which are skipped.
TEST(RandomHelperTest, OutOfRangeOutputsAreRejectedNotFolded) {
    std::mt19937 raw(1u);
    std::mt19937 mapped(1u);
    int accepted = 0;
    for (int i = 0; i < 200; ++i) {
        uint32_t x = static_cast<uint32_t>(raw());
        if (x >= 3000000000u) continue;
        ASSERT_EQ(RandomHelper::below(mapped, 3000000000u), x) << "draw " << accepted;
        ++accepted;
    }
    EXPECT_GT(accepted, 100);
}

TEST(RandomHelperTest, RangesAreInclusiveAndCovered) {
    RandomHelper::seed(7u);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = RandomHelper::randomInt(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(RandomHelper::randomInt(9, 9), 9);
    EXPECT_EQ(RandomHelper::randomInt(5, 1), 5);  // empty range: logged, the lower end
    EXPECT_EQ(RandomHelper::below(0), 0u);
    // The full int range takes raw outputs and cannot overflow.
    for (int i = 0; i < 100; ++i) RandomHelper::randomInt(INT32_MIN, INT32_MAX);
}

TEST(RandomHelperTest, UniformIndexHasNoVisibleBias) {
    RandomHelper::seed(99u);
    std::array<int, 52> counts{};
    const int draws = 52 * 2000;
    for (int i = 0; i < draws; ++i) ++counts[RandomHelper::randomInt(1, 52) - 1];
    for (int c : counts) {
        EXPECT_GT(c, 1800);  // about 6 standard deviations either side of 2000
        EXPECT_LT(c, 2200);
    }
}

TEST(RandomHelperTest, UnitRealStaysInHalfOpenInterval) {
    RandomHelper::seed(3u);
    double lo = 1.0, hi = 0.0;
    for (int i = 0; i < 20000; ++i) {
        double r = RandomHelper::random01();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
    double r = RandomHelper::randomReal(2.0, 4.0);
    EXPECT_GE(r, 2.0);
    EXPECT_LT(r, 4.0);
}

}  // namespace
}  // namespace engine
