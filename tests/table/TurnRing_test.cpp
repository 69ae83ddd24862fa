#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "table/TurnRing.h"

namespace {

TEST(TurnRingTest, PercentAndTintFollowTheClock) {
    struct Case {
        double total, remaining, percent;
        int tint;  // -1: left alone
    };
    const std::vector<Case> cases = {
        {10, 4, 40, 255}, {10, 2, 20, 127}, {10, 10, 100, -1}, {10, 4.1, 41, -1},
        {5, 5, 106, -1},  {5, 0, 6, 38},    {10, 0, 0, 0},
        // Run past zero on the last frame: no wrap to white.
        {10, -0.017, -0.17, 0},
        // A missing server turn time divides by nothing.
        {0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << "/" << c.remaining);
        const double p = TurnRing::percent(c.total, c.remaining);
        EXPECT_NEAR(p, c.percent, 1e-9);
        EXPECT_EQ(TurnRing::tintLevel(p), c.tint);
    }
    EXPECT_EQ(TurnRing::tintLevel(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
