#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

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
    // The real table screen: its seat 0 is the local player, rounds end in
    // banners, seats go out in places 1 to 3 before the result.
    EXPECT_NE(first.find("seat 0 (you) plays "), std::string::npos) << first;
    EXPECT_NE(first.find("\nround over: "), std::string::npos) << first;
    for (const char* place : {"is out of cards: place 1\n", "is out of cards: place 2\n", "is out of cards: place 3\n"})
        EXPECT_NE(first.find(place), std::string::npos) << place;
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
        {"play --level 2x", "--level takes 0, 2 or 3"},
        {"play --level", "--level needs a value"},
        {"play --seed -4", "--seed takes a whole number"},
        {"play --seed 12x", "--seed takes a whole number"},
        {"play --games 3", "unknown option '--games' for play"},
        {"simulate --levels 3,,2", "--levels takes 1 to 3 levels"},
        {"simulate --levels 0,2,3,3", "--levels takes 1 to 3 levels"},
        {"simulate --jobs 0", "--jobs takes a whole number"},
        {"simulate --autoplay", "unknown option '--autoplay' for simulate"},
        {"--data-dir ''", "--data-dir needs a folder"},
        {"simulate --assets-dir", "--assets-dir needs a value"},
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

TEST(DonkeyArguments, AMissingAssetFolderSaysWhatToDo) {
    TempDir dir;
    const std::string missing = dir.path() + "/no-assets";
    for (const char* command : {"play --autoplay --fast --no-jvm", "simulate --games 1"}) {
        const donkeytest::Run run =
            runDonkey(std::string(command) + " --assets-dir " + missing + " --data-dir " + dir.path(), "", dir.path());
        EXPECT_EQ(run.code, 3) << command;
        EXPECT_NE(run.err.find("asset folder " + missing + " is missing"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("git checkout -- assets"), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("Result:"), std::string::npos) << run.out;
    }
    // A folder that is there is the one the game loads from.
    EXPECT_EQ(autoplay(dir, 4, std::string("--assets-dir ") + DONKEY_ASSETS_DIR), autoplay(dir, 4));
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

namespace {

// A session at the table opened from the menu's level button; the first run
// in a data folder is spent on the tutorial game, so the table is a plain
// bot game.
donkeytest::Run tableSession(const TempDir& dir, const std::string& input, int level = 0, unsigned seed = 5) {
    const std::string args = "play --fast --no-jvm --level " + std::to_string(level) + " --seed " +
                             std::to_string(seed) + " --data-dir " + dir.path();
    return runDonkey(args, input, dir.path());
}

std::vector<std::string> handLines(const std::string& out) {
    std::vector<std::string> lines;
    std::regex hand("your hand:[^\n]*");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), hand); it != std::sregex_iterator(); ++it)
        lines.push_back(it->str());
    return lines;
}

// The cards of a hand line in their order, keys and marks dropped.
std::vector<std::string> cardsOf(const std::string& line) {
    std::vector<std::string> cards;
    std::regex card("[a-zA-Z]=([0-9JQKA]+[SHCD])");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), card); it != std::sregex_iterator(); ++it)
        cards.push_back((*it)[1].str());
    return cards;
}

std::vector<std::string> sorted(std::vector<std::string> cards) {
    std::sort(cards.begin(), cards.end());
    return cards;
}

}  // namespace

TEST(DonkeyTable, TheFirstRunOpensTheTutorialFromTheMenuThenTheChosenLevel) {
    TempDir dir;
    const donkeytest::Run first = tableSession(dir, "wait 8\ntap okay\nshow\n", 2);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("tap the level 2 button"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("-- table (level 2, tutorial)"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("Welcome to the table!"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("tap OKAY"), std::string::npos) << first.out;

    // The tutorial was offered once: the same button now opens its level.
    const donkeytest::Run second = tableSession(dir, "wait 8\nshow\n", 3);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.out.find("-- table (level 3)"), std::string::npos) << second.out;
    EXPECT_EQ(second.out.find("tutorial"), std::string::npos) << second.out;
    // Four seats with their counts, the table, the hand with its keys.
    EXPECT_TRUE(std::regex_search(second.out, std::regex("seat 0 \\(you\\): 1[0-3] cards"))) << second.out;
    for (const char* seat : {"\n  seat 1 ", "\n  seat 2 ", "\n  seat 3 ", "on the table: "})
        EXPECT_NE(second.out.find(seat), std::string::npos) << seat;
    EXPECT_TRUE(std::regex_search(second.out, std::regex("your hand: a=[0-9JQKA]+[SHCD] b="))) << second.out;
    EXPECT_TRUE(std::regex_search(second.out, std::regex("<- to play, [0-9]+ s left"))) << second.out;
}

TEST(DonkeyTable, CardsArePlayedByDragAndByDoubleTapFromTheirKeys) {
    TempDir dir;
    ASSERT_EQ(tableSession(dir, "quit\n").code, 0);  // the tutorial's run
    // Every key in turn, so some card fits whenever the turn comes round.
    const struct {
        const char* verb;
        const char* echo;
    } ways[] = {{"play", "drag (\\S+) onto the table"}, {"double", "double-tap (\\S+)"}};
    for (const auto& way : ways) {
        std::string input = "wait 8\n";  // the deal
        for (char key = 'a'; key <= 'm'; ++key) input += std::string(way.verb) + " " + key + "\n";
        const donkeytest::Run run = tableSession(dir, input);
        ASSERT_EQ(run.code, 0) << run.err;
        // The card the finger took is the one the table shows played by the local seat.
        EXPECT_TRUE(std::regex_search(run.out, std::regex(std::string(way.echo) +
                                                          "\n(?:[^\n]*\n){0,2}seat 0 \\(you\\) plays \\1\n")))
            << way.verb << ":\n" << run.out;
        // Out of turn or against the led suit, a card stays in the hand and the reason is told.
        EXPECT_TRUE(std::regex_search(run.out, std::regex("was not played: it (is not your turn|does not follow the "
                                                          "led suit)")))
            << run.out;
    }
}

TEST(DonkeyTable, CardsAreReorderedInTheHandAndWrongKeysAreRefused) {
    TempDir dir;
    ASSERT_EQ(tableSession(dir, "quit\n").code, 0);
    // The local seat plays its turn's card, then reorders while the others play.
    const donkeytest::Run run =
        tableSession(dir, "wait 8\nplay a\nmove l a\nplay z\nmove a\nborrow 7\nborrow 1\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::size_t moved = run.out.find(" in the hand\n");
    ASSERT_NE(moved, std::string::npos) << run.out;
    const std::vector<std::string> before = handLines(run.out.substr(0, moved));
    const std::vector<std::string> after = handLines(run.out.substr(moved));
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    // The last card (l) goes beside the first one; the hand holds the same cards.
    const std::vector<std::string> was = cardsOf(before.back());
    const std::vector<std::string> now = cardsOf(after.front());
    ASSERT_EQ(was.size(), 12u) << before.back();
    const auto at = std::find(now.begin(), now.end(), was.back());
    EXPECT_LE(at - now.begin(), 1) << before.back() << "\n" << after.front();
    EXPECT_EQ(sorted(was), sorted(now));
    EXPECT_NE(run.out.find("no card 'z' in your hand"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("move takes two keys of cards in your hand, not 'a'"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("borrow takes the number of a seat at the table, not '7'"), std::string::npos) << run.out;
    // A neighbour's icon asks for its cards.
    EXPECT_NE(run.out.find("tap the icon of seat 1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Request Cards?"), std::string::npos) << run.out;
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
    for (const char* seat : {"seat 0 (level 2, assistant)", "seat 1 (level 0)", "seat 2 (level 2)", "seat 3 (level 3)"})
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
