#include <gtest/gtest.h>

#include <string>

#include "host/desktop/ScreenPace.h"

using desktop::ScreenPace;

namespace {

// A screen seen frame by frame: when is it printed?
class ScreenPaceTest : public ::testing::Test {
protected:
    // Runs frames of 1/60 s from `from` to `to` with the screen as given;
    // the time of the first print, or -1.
    double firstPrint(double from, double to, const std::string& actionable, const std::string& shown,
                      const void* screen = &kScreen) {
        for (int frame = 0; from + frame / 60.0 <= to + 1e-9; ++frame) {
            const double now = from + frame / 60.0;
            if (pace.due(now, screen, actionable, actionable.find('[') != std::string::npos, shown)) {
                pace.printed();
                return now;
            }
        }
        return -1.0;
    }
    static const int kScreen;
    ScreenPace pace;
};

const int ScreenPaceTest::kScreen = 0;

TEST_F(ScreenPaceTest, ANewScreenWaitsForItsTextToHoldStillOrASecond) {
    EXPECT_NEAR(firstPrint(0, 5, "menu", "Welcome"), 0.5, 0.02);
    // A clock that ticks on: a second after it came when there is nothing
    // to act on (a splash), three when controls keep coming in.
    for (const bool controls : {false, true}) {
        ScreenPace ticking;
        double printedAt = -1;
        for (int frame = 0; frame < 300 && printedAt < 0; ++frame) {
            const double now = frame / 60.0;
            if (ticking.due(now, &kScreen, "loading", controls, "Time: " + std::to_string(frame / 6 / 10.0)))
                printedAt = now;
        }
        EXPECT_NEAR(printedAt, controls ? 3.0 : 1.0, 0.02) << controls;
    }
}

TEST_F(ScreenPaceTest, WhatCanBeActedOnIsPrintedWordsAndNumbersAloneAreNot) {
    ASSERT_GE(firstPrint(0, 2, "menu", "Coins: 10 Tip one"), 0);
    // A counter, a rotating tip: however long they hold.
    EXPECT_LT(firstPrint(2, 10, "menu", "Coins: 1,250 Tip one"), 0);
    EXPECT_LT(firstPrint(10, 20, "menu", "Coins: 1,250 Tip two"), 0);
    // A control: a fifth of a second after it came.
    EXPECT_NEAR(firstPrint(20, 22, "menu [1 OK]", "Coins: 1,250 Tip two"), 20.2, 0.02);
    // With words that come in after it (a pop-up's text), once they hold too;
    // a second at most if they keep changing.
    double at = -1;
    for (int frame = 0; frame <= 120 && at < 0; ++frame) {
        const double now = 30 + frame / 60.0;
        const std::string words = frame < 6 ? "Tip two" : "Tip two Are you sure?";
        if (pace.due(now, &kScreen, "menu [1 OK] [3 YES]", true, words)) at = now;
    }
    pace.printed();
    EXPECT_NEAR(at, 30.3, 0.02);
    at = -1;
    for (int frame = 0; frame <= 120 && at < 0; ++frame) {
        const double now = 40 + frame / 60.0;
        if (pace.due(now, &kScreen, "menu [1 OK]", true, "Tip " + std::string(static_cast<std::size_t>(frame), 'x')))
            at = now;
    }
    pace.printed();
    EXPECT_NEAR(at, 41.0, 0.02);
    // A control that comes and goes again before it settles prints nothing.
    EXPECT_LT(firstPrint(42, 42.1, "menu [1 OK] [2 NO]", "Tip"), 0);
    EXPECT_LT(firstPrint(42.1, 44, "menu [1 OK]", "Tip"), 0);
    // Another screen waits for its words to settle.
    EXPECT_NEAR(firstPrint(44, 46, "next [1 OK]", "Next", &kScreen + 1), 44.5, 0.02);
}

}  // namespace
