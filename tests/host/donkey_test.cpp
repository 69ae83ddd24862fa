#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

TEST(DonkeyAutoplay, InRealTimeItSaysOnceThatTheGameTakesThePhonesPace) {
    TempDir dir;
    const std::string notice = "the game runs at the phone's pace";
    const std::string start =
        donkeytest::readUntil("play --autoplay --no-jvm --seed 1 --data-dir " + dir.path(), "bot game, level 3");
    EXPECT_EQ(start.find(notice), 0u) << start;
    EXPECT_NE(start.find("--fast skips the waits\nbot game, level 3"), std::string::npos) << start;
    EXPECT_EQ(autoplay(dir, 1).find(notice), std::string::npos);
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
        {"play --autoplay --online --level 2", "--level plays a game against the computer: not with --online"},
        {"play --seed -4", "--seed takes a whole number"},
        {"play --seed 12x", "--seed takes a whole number"},
        {"play --games 3", "unknown option '--games' for play"},
        {"simulate --levels 3,,2", "--levels takes 1 to 3 levels"},
        {"simulate --levels 0,2,3,3", "--levels takes 1 to 3 levels"},
        {"simulate --jobs 0", "--jobs takes a whole number"},
        {"simulate --autoplay", "unknown option '--autoplay' for simulate"},
        {"simulate --snap-dir d", "unknown option '--snap-dir' for simulate"},
        {"play --snap-dir", "--snap-dir needs a value"},
        {"--data-dir ''", "--data-dir needs a folder"},
        {"simulate --assets-dir", "--assets-dir needs a value"},
        // Which of two was meant cannot be told; a blank is no digit.
        {"play --level 0 --level 2", "--level is given twice"},
        {"play --seed 1 --autoplay --seed 1", "--seed is given twice"},
        {"--data-dir a --data-dir b", "--data-dir is given twice"},
        {"play --seed ' 5'", "--seed takes a whole number"},
        {"play --seed '5 '", "--seed takes a whole number"},
        {"play --seed +5", "--seed takes a whole number"},
        {"simulate --games ' 3'", "--games takes a positive whole number"},
        {"simulate --levels '0, 2'", "--levels takes 1 to 3 levels"},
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

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(DonkeyArguments, AnAssetFolderWithoutTheGamesFilesIsMissingToo) {
    TempDir dir;
    const std::string empty = dir.path() + "/empty";
    std::filesystem::create_directories(empty);
    for (const char* command : {"play --autoplay --fast --no-jvm", "play --fast --no-jvm", "simulate --games 1"}) {
        const donkeytest::Run run = runDonkey(std::string(command) + " --assets-dir " + empty + " --data-dir " +
                                                  dir.path(),
                                              "quit\n", dir.path());
        EXPECT_EQ(run.code, 3) << command << ": " << run.err;
        EXPECT_NE(run.err.find("asset folder " + empty + " is missing the game's files"), std::string::npos)
            << run.err;
        EXPECT_EQ(run.out, "") << command;
    }
}

TEST(DonkeyArguments, ARelativeAssetFolderIsTheSameFolder) {
    // Named from the folder the program starts in, it is read as the
    // absolute name is: every picture of the table is found.
    TempDir dir;
    const std::string relative = std::filesystem::relative(DONKEY_ASSETS_DIR, dir.path()).string();
    ASSERT_NE(relative.front(), '/');
    const donkeytest::Run run =
        runDonkey("play --autoplay --fast --no-jvm --seed 2 --assets-dir " + relative + " --data-dir data", "",
                  dir.path(), "cd '" + dir.path() + "' &&");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, autoplay(dir, 2));
    const std::string log = readFile(dir.path() + "/data/donkey.log");
    EXPECT_FALSE(log.empty()) << "the log is in data/ of the folder it started in";
    EXPECT_EQ(log.find("Image: file not found"), std::string::npos) << log.substr(0, 2000);
}

TEST(DonkeyArguments, ADamagedLayoutOrAFolderThatCannotBeWrittenIsTold) {
    TempDir dir;
    const std::string assets = dir.path() + "/assets";
    std::filesystem::copy(DONKEY_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets + "/layouts/CommonPopup.json") << "{\"root\": {\"type\": ";
    const struct {
        std::string args;
        std::string says;
    } cases[] = {
        {"--assets-dir " + assets + " --data-dir " + dir.path(),
         "the layout layouts/CommonPopup.json in the asset folder " + assets + " is damaged (not valid JSON"},
        // No one may write in /proc, not even root.
        {"--data-dir /proc/self", "cannot write in the data folder /proc/self: "},
        {"--data-dir " + assets + "/layouts/LoadingLayer.json", "cannot use the data folder "},
    };
    for (const auto& c : cases) {
        for (const char* command : {"play --fast --no-jvm", "play --autoplay --fast --no-jvm"}) {
            const donkeytest::Run run = runDonkey(std::string(command) + " " + c.args, "tap 1\nquit\n", dir.path());
            EXPECT_EQ(run.code, 3) << c.args << ": " << run.err;
            EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
            EXPECT_NE(run.err.find("--"), std::string::npos) << "says what to do: " << run.err;
            EXPECT_EQ(run.out, "") << c.args;
        }
    }
}

TEST(DonkeyConsole, AShortSessionThroughStandardInput) {
    TempDir dir;
    // The splash, then the menu it leads to with its buttons by their titles
    // (a first-time player's name entry over it); a number no control has, a
    // bare tap, a command that is not one, and the back key.
    const donkeytest::Run run = runDonkey("play --fast --data-dir " + dir.path(),
                                          "show\nwait 3\ntap 99\ntap\njump\nback\nquit\n", dir.path(), kJvmEnv);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("== loading ==\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("== main menu =="), std::string::npos) << run.out;
    // The name entry lies over them: they show, but a finger cannot reach them.
    for (const char* button : {"] BOT PLAY (covered)\n", "] BUDDY PLAY (covered)\n", "] RANDOM PLAY (covered)\n",
                               "] MENU (covered)\n", "] INBOX (covered)\n"})
        EXPECT_NE(run.out.find(button), std::string::npos) << button << "\n" << run.out;
    EXPECT_NE(run.out.find("no control '99' on this screen"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("usage: tap N|TITLE"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("unknown command 'jump'"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("press the back key"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("bye"), std::string::npos) << run.out;
}

TEST(DonkeyConsole, OnlyASceneTypeThatOpensAScreenIsLoaded) {
    // 3 and 99 are types the game data only records: nothing would open.
    TempDir dir;
    const donkeytest::Run run = runDonkey("play --fast --offline --no-jvm --data-dir " + dir.path(),
                                          "wait 6\nscene 99\nscene 3\nscene 0\nscene 2\nquit\n", dir.path());
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("no scene type 99 ("), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("no scene type 3 ("), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("scene takes a scene type (1 main menu, 2 room size, 7 chat inbox), not '0'"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("load scene type 99"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("load scene type 3"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("load scene type 2\n"), std::string::npos) << run.out;
}

TEST(DonkeyConsole, AButtonIsTappedByTheTitleOnIt) {
    // Whole or in part, in any case: the first game from the menu is the
    // tutorial's, once the first-time player has closed the offline menu's
    // "No Internet", entered a name and opened the level pop-up.
    for (const char* title : {"intermediate", "Inter"}) {
        TempDir dir;
        const donkeytest::Run run =
            runDonkey("play --fast --no-jvm --data-dir " + dir.path(),
                      "wait 6\ntap okay\ntype 1 Player\ndone\ntap eula\ntap save\nwait 1\ntap bot play\nwait 1\n"
                      "tap " + std::string(title) + "\nwait 3\nshow\n",
                      dir.path());
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find("\ntap INTERMEDIATE\n"), std::string::npos) << title << ":\n" << run.out;
        EXPECT_NE(run.out.find("-- table (level 2, tutorial"), std::string::npos) << title << ":\n" << run.out;
    }
}

namespace {

// A first-time player's way into the menu: past a "No Internet" notice,
// the name typed into the entry pop-up, the terms ticked, the entry saved.
const char* const kFirstName = "wait 6\ntap okay\ntype 1 Alice\ndone\ntap eula\ntap save\nwait 2\n";

// The part of the output from the first `from` on.
std::string after(const std::string& out, const std::string& from) {
    const std::size_t at = out.find(from);
    return at == std::string::npos ? std::string() : out.substr(at);
}

}  // namespace

TEST(DonkeyConsole, ASwitchAndAListOfCheckBoxesAreUsedByTheirTitles) {
    // The sound screen: the menu music switched off by its title; the
    // table's own tracks (from the host's music picker) are a list of check
    // boxes, one ticked by its track's name and removed.
    TempDir dir;
    const donkeytest::Run run = runDonkey(
        "play --fast --data-dir " + dir.path(),
        std::string(kFirstName) +
            "tap menu\ntap settings\nwait 2\ntap sound\nwait 2\ntap menu music\nwait 1\ntap 8\ntap add tracks\n"
            "wait 2\ntap two\nwait 1\ntap remove\nwait 1\n",
        dir.path(), kJvmEnv + " DONKEY_HOST_TRACKS=/music/one.mp3:/music/two.mp3:/music/three.mp3");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string sound = after(run.out, "tap SOUND\n");
    ASSERT_NE(sound, "") << run.out;
    EXPECT_NE(sound.find("[2] switch Menu music: on\n"), std::string::npos) << sound;
    const std::string off = after(sound, "tap Menu music\n");
    EXPECT_NE(off.find("[2] switch Menu music: off\n"), std::string::npos) << off;
    const std::string listed = after(off, "tap ADD TRACKS\n");
    EXPECT_NE(listed.find("list play list: rows 1-3 of 3\n  [12] [ ] /music/one.mp3\n  [13] [ ] /music/two.mp3\n"
                          "  [14] [ ] /music/three.mp3\n"),
              std::string::npos)
        << listed;
    const std::string ticked = after(listed, "tap /music/two.mp3\n");
    EXPECT_NE(ticked.find("  [13] [x] /music/two.mp3\n"), std::string::npos) << ticked;
    const std::string removed = after(ticked, "tap REMOVE\n");
    EXPECT_NE(removed.find("list play list: rows 1-2 of 2\n"), std::string::npos) << removed;
    EXPECT_EQ(removed.find("two.mp3"), std::string::npos) << removed;
}

TEST(DonkeyConsole, CardsOffTheTableAreDraggedPastEachOther) {
    // The profile's aces set the order of the suits in the hand.
    TempDir dir;
    const donkeytest::Run run = runDonkey("play --fast --no-jvm --data-dir " + dir.path(),
                                          std::string(kFirstName) + "tap player frame\nwait 2\ndrag 8 past 9\n"
                                                                    "wait 1\ntap reset\nwait 1\n",
                                          dir.path());
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string profile = after(run.out, "tap player frame\n");
    EXPECT_NE(profile.find("[7] RESET (disabled)\n[8] card AS\n[9] card AH\n[10] card AC\n[11] card AD\n"),
              std::string::npos)
        << profile;
    const std::string dragged = after(profile, "drag card AS past card AH\n");
    EXPECT_NE(dragged.find("[7] RESET\n[9] card AH\n[8] card AS\n[10] card AC\n"), std::string::npos) << dragged;
    const std::string reset = after(dragged, "tap RESET\n");
    EXPECT_NE(reset.find("[7] RESET (disabled)\n[8] card AS\n[9] card AH\n"), std::string::npos) << reset;
}

TEST(DonkeyConsole, AListIsScrolledByTheFingerToItsEnd) {
    // The rules are one long text in a list, with a slider that follows it.
    TempDir dir;
    const donkeytest::Run run = runDonkey(
        "play --fast --no-jvm --data-dir " + dir.path(),
        std::string(kFirstName) + "tap menu\ntap settings\nwait 2\ntap game rules\nwait 2\nscroll 2 down\nwait 1\n"
                                  "scroll 2 down\n",
        dir.path());
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string rules = after(run.out, "tap GAME RULES\n");
    EXPECT_NE(rules.find("[2] list: rows 1-1 of 1\n  [3] HOW TO PLAY "), std::string::npos) << rules;
    EXPECT_NE(rules.find("slider: 0% down\n"), std::string::npos) << rules;
    const std::string scrolled = after(rules, "scroll list 2 down\n");
    EXPECT_NE(scrolled.find("slider: 100% down\n"), std::string::npos) << scrolled;
    EXPECT_NE(scrolled.find("scroll list 2 down\nlist 2 did not move: it is at its end\n", 1), std::string::npos)
        << scrolled;
}

TEST(DonkeyConsole, TextIsTypedIntoAFieldThroughItsKeyboard) {
    // Opened from a notification, the game starts on the chat inbox, whose
    // search field takes what is typed; the screen filters as it changes.
    TempDir dir;
    const donkeytest::Run run =
        runDonkey("play --fast --data-dir " + dir.path(), "wait 3\ntype 2 bo\ndone\ndone\nclear 2\ntype 3 x\ntype 2\n",
                  dir.path(), kJvmEnv + " DONKEY_HOST_PUSHLAUNCH=true");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::size_t typed = run.out.find("type \"bo\" into text field 2\n");
    ASSERT_NE(typed, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[2] text field: (Search name or tag)\n"), std::string::npos) << run.out;
    const std::size_t open = run.out.find("[2] text field: \"bo\" (keyboard open)\n", typed);
    const std::size_t closed = run.out.find("[2] text field: \"bo\"\n", typed);
    EXPECT_LT(open, closed) << run.out;
    EXPECT_NE(run.out.find("the keyboard is not open\n", closed), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[2] text field: (Search name or tag) (keyboard open)\n", closed), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("3 is not a text field"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("usage: type N TEXT"), std::string::npos) << run.out;
}

TEST(DonkeyConsole, TheSplashIsPrintedOnce) {
    TempDir dir;
    const donkeytest::Run run = runDonkey("play --fast --no-jvm --data-dir " + dir.path(), "wait 4\n", dir.path());
    ASSERT_EQ(run.code, 0) << run.err;
    // Its clock ticks every tenth of a second; it is shown as it starts.
    std::size_t splashes = 0;
    for (std::size_t at = run.out.find("== loading =="); at != std::string::npos;
         at = run.out.find("== loading ==", at + 1))
        ++splashes;
    EXPECT_EQ(splashes, 1u) << run.out;
    EXPECT_NE(run.out.find("== main menu =="), std::string::npos) << run.out;
}

TEST(DonkeyConsole, LinesFromAnyTerminalAreRead) {
    TempDir dir;
    // CRLF lines work as LF lines do; a line longer than the bound is
    // refused and the next is read; the last line needs no end.
    const std::string huge(3 * 1024 * 1024, 'x');
    const donkeytest::Run run = runDonkey("play --fast --no-jvm --data-dir " + dir.path(),
                                          "wait 3\r\nshow\r\n" + huge + "\r\nhelp\r\n" + huge + "\ntap terms of use",
                                          dir.path());
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out.find("unknown command"), std::string::npos) << run.out.substr(0, 3000);
    EXPECT_EQ(run.out.find("xxx"), std::string::npos);
    const std::size_t refused = run.out.find("refused a line longer than 65536 bytes; it was skipped\n");
    ASSERT_NE(refused, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("refused a line longer than", refused + 1), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\ncommands:\n  tap N|TITLE", refused), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\ntap Terms of use\n"), std::string::npos) << run.out;
}

namespace {

// A session at the table opened from the menu's level button; the first run
// in a data folder enters the name "Player" and is spent on the tutorial
// game, so the table is a plain bot game.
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

TEST(DonkeyTable, EachTutorialMessageIsPrintedAsItComes) {
    // The next message comes over the same OKAY: no `show` is needed to read it.
    TempDir dir;
    const donkeytest::Run run = tableSession(dir, "wait 8\ntap okay\nwait 3\n", 2);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::size_t tapped = run.out.find("tap OKAY");
    ASSERT_NE(tapped, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Players take turns clockwise", tapped), std::string::npos) << run.out;
}

TEST(DonkeyTable, TheFirstRunOpensTheTutorialFromTheMenuThenTheChosenLevel) {
    TempDir dir;
    const donkeytest::Run first = tableSession(dir, "wait 8\ntap okay\ntap okay\nwait 5\nshow\n", 2);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("tap the level 2 button"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("-- table (level 2, tutorial)"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("Welcome to the table!"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("tap OKAY"), std::string::npos) << first.out;
    // At the player's first turn a bubble points at the card to play; the
    // hand marks it, only it.
    const std::size_t pointed = first.out.rfind("your hand:");
    ASSERT_NE(pointed, std::string::npos);
    const std::string hand = first.out.substr(pointed, first.out.find('\n', pointed) - pointed);
    EXPECT_TRUE(std::regex_search(hand, std::regex(" [a-m]=[0-9JQKA]+[SHCD]\\(\\*\\)"))) << hand;
    EXPECT_EQ(hand.find("(*)"), hand.rfind("(*)")) << hand;
    EXPECT_NE(first.out.find("(*) the tutorial points at this card", pointed), std::string::npos) << first.out;

    // The tutorial was offered once: the same button now opens its level.
    const donkeytest::Run second = tableSession(dir, "wait 8\nshow\n", 3);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.out.find("-- table (level 3)"), std::string::npos) << second.out;
    EXPECT_EQ(second.out.find("tutorial"), std::string::npos) << second.out;
    // Four seats with their counts, the table, the hand with its keys.
    EXPECT_TRUE(std::regex_search(second.out, std::regex("seat 0 Player: 1[0-3] cards"))) << second.out;
    for (const char* seat : {"\n  seat 1 ", "\n  seat 2 ", "\n  seat 3 ", "on the table: "})
        EXPECT_NE(second.out.find(seat), std::string::npos) << seat;
    EXPECT_TRUE(std::regex_search(second.out, std::regex("your hand: a=[0-9JQKA]+[SHCD] b="))) << second.out;
    EXPECT_TRUE(std::regex_search(second.out, std::regex("<- to play, [0-9]+ s left"))) << second.out;
}

TEST(DonkeyTable, TheLevelWaitsForTheNameEntryThatTheSignInBrings) {
    // The JVM's games account and the local server: the name entry comes
    // once the menu's sign-in has answered, and the level is tapped after it.
    TempDir dir;
    const donkeytest::Run run =
        runDonkey("play --fast --level 2 --data-dir " + dir.path(), "wait 8\nshow\n", dir.path(), kJvmEnv);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::size_t named = run.out.find("enter the name ");
    ASSERT_NE(named, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("tap the level 2 button", named), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("-- table (level 2, tutorial)"), std::string::npos) << run.out;
}

TEST(DonkeyTable, CardsArePlayedByDragAndByDoubleTapFromTheirKeys) {
    TempDir dir;
    ASSERT_EQ(tableSession(dir, "quit\n").code, 0);  // the tutorial's run
    // Every key in turn, a second apart, so some card fits whenever the turn comes round.
    const struct {
        const char* verb;
        const char* echo;
    } ways[] = {{"play", "drag (\\S+) onto the table"}, {"double", "double-tap (\\S+)"}};
    for (const auto& way : ways) {
        std::string input = "wait 8\n";  // the deal
        for (char key = 'a'; key <= 'm'; ++key) input += std::string(way.verb) + " " + key + "\nwait 1\n";
        const donkeytest::Run run = tableSession(dir, input);
        ASSERT_EQ(run.code, 0) << run.err;
        // The card the finger took is the one the table shows played by the local seat.
        EXPECT_TRUE(std::regex_search(run.out, std::regex(std::string(way.echo) +
                                                          "\n(?:[^\n]*\n){0,2}seat 0 \\(Player\\) plays \\1\n")))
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
    // The local seat plays its turn's card (the first key that fits), then
    // reorders while the others play.
    std::string input = "wait 12\n";
    for (char key = 'a'; key <= 'm'; ++key) input += std::string("double ") + key + "\n";
    const donkeytest::Run run = tableSession(dir, input + "move l a\nplay z\nmove a\nborrow 7\nborrow 1\n");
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

namespace {

// The screen printed last before `at` in the output, up to `at`.
std::string screenBefore(const std::string& out, std::size_t at) {
    const std::size_t start = out.rfind("\n== ", at);
    return start == std::string::npos ? std::string() : out.substr(start + 1, at - start - 1);
}

}  // namespace

TEST(DonkeyTable, CommandsThatDoNotActCostNoGameTime) {
    TempDir dir;
    ASSERT_EQ(tableSession(dir, "quit\n").code, 0);
    // In the local seat's turn (seed 5: a few seconds into it), a run of
    // questions, refusals and typing errors: at 2 s a command the turn
    // would have run out long before the second look.
    const donkeytest::Run run = tableSession(
        dir, "wait 12\nshow\nhelp\njump\ntap\nplay z\nborrow 0\nmove a b\nwait x\ntap 99\nshow\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::size_t help = run.out.find("commands:\n  tap N|TITLE");
    const std::size_t bye = run.out.rfind("bye\n");
    ASSERT_NE(help, std::string::npos) << run.out;
    const std::string first = screenBefore(run.out, help);
    const std::string second = screenBefore(run.out, bye);
    EXPECT_TRUE(std::regex_search(first, std::regex("seat 0 Player: 13 cards  <- to play, [1-9] s left"))) << first;
    EXPECT_EQ(first, second);
    const std::string between = run.out.substr(help, bye - help);
    EXPECT_EQ(between.find(" plays "), std::string::npos) << between;
    EXPECT_FALSE(std::regex_search(between, std::regex("your turn: [0-9]+ s left"))) << between;
    // Each says why it does nothing.
    for (const char* why : {"unknown command 'jump'", "usage: tap N|TITLE", "no card 'z' in your hand",
                            "you cannot ask seat 0 for its cards: that seat is yours",
                            "the hand is reordered only while it is not your turn",
                            "wait takes seconds (0 to 3600), not 'x'", "no control '99' on this screen"})
        EXPECT_NE(between.find(why), std::string::npos) << why;
}

TEST(DonkeyTable, TheTurnIsCountedDownAndATimeOutIsTold) {
    TempDir dir;
    ASSERT_EQ(tableSession(dir, "quit\n").code, 0);
    const donkeytest::Run run = tableSession(dir, "wait 8\nwait 15\n");
    ASSERT_EQ(run.code, 0) << run.err;
    // Once a second of game time, not every frame.
    std::string countdown;
    for (int s = 10; s >= 1; --s) countdown += "your turn: " + std::to_string(s) + " s left\n(?:[^\n]*\n)*?";
    EXPECT_TRUE(std::regex_search(
        run.out, std::regex(countdown + "time ran out: the assistant plays (\\S+) for you\nseat 0 \\(Player\\) plays \\1\n")))
        << run.out;
    std::size_t nines = 0;
    for (std::size_t at = run.out.find("your turn: 9 s left"); at != std::string::npos;
         at = run.out.find("your turn: 9 s left", at + 1))
        ++nines;
    EXPECT_EQ(nines, 1u) << run.out;
}

TEST(DonkeyTable, TheDealIsPrintedOnceItIsDone) {
    TempDir dir;
    ASSERT_EQ(tableSession(dir, "quit\n").code, 0);
    // The first command comes while the cards fly: borrowing is not open yet.
    const donkeytest::Run run = tableSession(dir, "borrow 1\nwait 8\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("you cannot ask seat 1 for its cards: the game is not under way"), std::string::npos)
        << run.out;
    const std::size_t tapped = run.out.find("tap the level 0 button");
    const std::size_t played = run.out.find(" plays ");
    ASSERT_NE(tapped, std::string::npos);
    ASSERT_NE(played, std::string::npos);
    const std::string deal = run.out.substr(tapped, played - tapped);
    std::size_t tables = 0;
    for (std::size_t at = deal.find("-- table ("); at != std::string::npos; at = deal.find("-- table (", at + 1)) ++tables;
    EXPECT_EQ(tables, 1u) << deal;
    // The computer seats' names come from the seed.
    for (const char* seat : {"seat 0 Player: 13 cards", "seat 1 [A-Z][a-z]+: 13 cards", "seat 2 [A-Z][a-z]+: 13 cards",
                             "seat 3 [A-Z][a-z]+: 13 cards"})
        EXPECT_TRUE(std::regex_search(deal, std::regex(seat))) << seat << "\n" << deal;
}

TEST(DonkeyTable, AWholeGameEndsWithEveryPlaceAndTheLoser) {
    TempDir dir;
    ASSERT_EQ(tableSession(dir, "quit\n").code, 0);
    std::string input = "wait 8\n";
    for (int round = 0; round < 60; ++round) {
        for (char key = 'a'; key <= 'm'; ++key) input += std::string("double ") + key + "\n";
        input += "wait 3\n";
    }
    const donkeytest::Run run = tableSession(dir, input + "show\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::regex over("game over: seat [0-3] \\([^)]+\\) place 1, seat [0-3] \\([^)]+\\) place 2, seat [0-3] "
                          "\\([^)]+\\) place 3; the loser: seat ([0-3]) \\([^)]+\\)\n");
    std::smatch told;
    ASSERT_TRUE(std::regex_search(run.out, told, over)) << run.out.substr(run.out.size() > 4000 ? run.out.size() - 4000 : 0);
    // The result screen, which names only the player's own lot, says it too.
    const std::size_t result = run.out.rfind("== game result ==\n");
    ASSERT_NE(result, std::string::npos);
    EXPECT_NE(run.out.find(told.str(), result), std::string::npos) << run.out.substr(result);
    // The seats that went out were named as they went.
    EXPECT_TRUE(std::regex_search(run.out, std::regex("seat [0-3] \\([A-Za-z]+\\) is out of cards: place 1\n")));
}

TEST(DonkeyConsole, TheEndOfInputEndsTheSession) {
    TempDir dir;
    const donkeytest::Run run = runDonkey("play --fast --no-jvm --data-dir " + dir.path(), "wait 1\n", dir.path());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("bye"), std::string::npos);
    // Without the JVM there is no network to meet a server on: none is started or promised.
    EXPECT_EQ(run.err.find("game server"), std::string::npos) << run.err;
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
