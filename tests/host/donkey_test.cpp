#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/host/DonkeyRun.h"
#include "tests/support/TempDir.h"

using donkeytest::runDonkey;
using testsupport::TempDir;

namespace {

// Under the sanitizers a program with a JVM in it lets the JVM take SIGSEGV
// (its null checks and safepoints) and keeps the memory it holds at exit
// out of the leak report (the runs without a JVM keep leak checking).
const std::string kJvmEnv = "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";

std::string resultLine(const std::string& out) {
    const std::size_t at = out.rfind("\nResult:");
    return at == std::string::npos ? std::string() : out.substr(at + 1);
}

std::string autoplay(const TempDir& dir, unsigned seed, const std::string& extra = "") {
    const donkeytest::Run run = runDonkey("play --autoplay --fast --no-jvm --seed " + std::to_string(seed) +
                                              " --data-dir " + dir.path() + " " + extra,
                                          "", dir.path());
    EXPECT_EQ(run.code, 0) << run.err;
    return run.out;
}

}  // namespace

TEST(DonkeyAutoplay, PlaysAWholeGameTheSameWayForOneSeed) {
    TempDir dir;
    const std::string first = autoplay(dir, 7);
    const std::string again = autoplay(dir, 7);
    EXPECT_EQ(first, again);
    // The result names every seat's place once, the loser last.
    const std::string result = resultLine(first);
    EXPECT_TRUE(std::regex_search(result, std::regex(
                    "^Result: ranks seat 0=[1-4] seat 1=[1-4] seat 2=[1-4] seat 3=[1-4]; loser: seat [0-3] ")))
        << first;
    for (const char* place : {"=1", "=2", "=3", "=4"})
        EXPECT_NE(result.find(place), std::string::npos) << result;
    EXPECT_NE(first.find(" plays "), std::string::npos);
    EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 40);
}

TEST(DonkeyAutoplay, DifferentSeedsDealDifferentGames) {
    TempDir dir;
    EXPECT_NE(autoplay(dir, 1), autoplay(dir, 2));
}

TEST(DonkeyAutoplay, RunsWithTheHostClassesInAJvm) {
    TempDir dir;
    const donkeytest::Run run =
        runDonkey("play --autoplay --fast --seed 3 --level 2 --data-dir " + dir.path(), "", dir.path(), kJvmEnv);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(resultLine(run.out).find("Result: ranks"), std::string::npos);
    EXPECT_EQ(run.out, autoplay(dir, 3, "--level 2"));
}

TEST(DonkeyArguments, BadArgumentsAreRefusedWithAReason) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"dance", "unknown command 'dance'"},
        {"play --level 1", "--level takes 0, 2 or 3"},
        {"play --level", "--level needs a value"},
        {"play --seed -4", "--seed takes a whole number"},
        {"play --seed 12x", "--seed takes a whole number"},
        {"play --games 3", "unknown option '--games' for play"},
        {"simulate --levels 3,,2", "--levels takes 1 to 3 levels"},
        {"simulate --levels 0,2,3,3", "--levels takes 1 to 3 levels"},
        {"simulate --jobs 0", "--jobs takes a whole number"},
        {"simulate --autoplay", "unknown option '--autoplay' for simulate"},
        {"--data-dir ''", "--data-dir needs a folder"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const donkeytest::Run run = runDonkey(c.args, "", dir.path());
        EXPECT_EQ(run.code, 2) << c.args;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
        EXPECT_NE(run.err.find("usage: donkey"), std::string::npos) << c.args;
    }
}

TEST(DonkeyArguments, AMissingJvmSaysWhatToInstall) {
    TempDir dir;
    const donkeytest::Run run = runDonkey("play --autoplay --fast --data-dir " + dir.path(), "", dir.path(),
                                          "DONKEY_JVM_LIBRARY=/nonexistent/libjvm.so");
    EXPECT_EQ(run.code, 3);
    EXPECT_NE(run.err.find("apt-get install openjdk-17-jre-headless"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--no-jvm"), std::string::npos) << run.err;
}

TEST(DonkeyConsole, AShortSessionThroughStandardInput) {
    TempDir dir;
    // The splash, then the menu it leads to; a tap by a button's number,
    // a command that is not one, and the back key.
    const donkeytest::Run run = runDonkey("play --fast --data-dir " + dir.path(),
                                          "show\nwait 3\ntap 99\njump\nback\nquit\n", dir.path(), kJvmEnv);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("== "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[1] "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("no button '99' on this screen"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("unknown command 'jump'"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("bye"), std::string::npos) << run.out;
}

TEST(DonkeyConsole, TheEndOfInputEndsTheSession) {
    TempDir dir;
    const donkeytest::Run run = runDonkey("play --fast --no-jvm --data-dir " + dir.path(), "wait 1\n", dir.path());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("bye"), std::string::npos);
}

TEST(DonkeySimulate, TalliesEverySeatAndThePace) {
    TempDir dir;
    const donkeytest::Run run =
        runDonkey("simulate --games 12 --levels 0,2,3 --seed 5 --jobs 3 --data-dir " + dir.path(), "", dir.path());
    ASSERT_EQ(run.code, 0) << run.err;
    for (const char* seat : {"seat 0 (level 3", "seat 1 (level 0)", "seat 2 (level 2)", "seat 3 (level 3)"})
        EXPECT_NE(run.out.find(seat), std::string::npos) << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex("loss rate: [0-9.]+% \\(95% interval [0-9.]+% to [0-9.]+%\\)")))
        << run.out;
    EXPECT_NE(run.out.find("\ngames per second: "), std::string::npos) << run.out;
    // Jobs split the seeds, so one process plays the same tally.
    const donkeytest::Run single =
        runDonkey("simulate --games 12 --levels 0,2,3 --seed 5 --data-dir " + dir.path(), "", dir.path());
    auto places = [](const std::string& out) {
        std::string lines;
        std::regex seat("seat [0-9] \\(level [0-9][^)]*\\): places[^\n]*loss rate: [0-9.]+%");
        for (auto it = std::sregex_iterator(out.begin(), out.end(), seat); it != std::sregex_iterator(); ++it)
            lines += it->str() + "\n";
        return lines;
    };
    EXPECT_EQ(places(run.out), places(single.out));
    EXPECT_FALSE(places(run.out).empty());
}
