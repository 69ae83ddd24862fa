// The main menu played through `donkey play`'s standard input, as a player
// at the terminal uses it: a first-time player offline names himself, the
// drop-down, a feature behind the internet gate, the level pop-up and its
// blanket, the back key's question.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/host/DonkeyRun.h"
#include "tests/support/TempDir.h"

namespace {

// Where `what` is found in `out` at or after `from`, else npos.
std::size_t after(const std::string& out, std::size_t from, const std::string& what) {
    return from == std::string::npos ? std::string::npos : out.find(what, from);
}

TEST(DonkeyMainMenu, AFirstTimePlayerOfflineNamesHimselfAndUsesEveryPartOfTheMenu) {
    testsupport::TempDir dir;
    const std::string input =
        "wait 6\ntap okay\n"                                                  // the offline menu's "No Internet"
        "type 1 Ada Lovelace\ndone\ntap eula\ntap save\nwait 1\n"             // the name entry
        "tap menu\ntap buddies\ntap okay\ntap menu\n"                         // the drop-down, the internet gate
        "tap bot play\nwait 1\ntap blanket\n"                                 // the level pop-up, closed again
        "back\ntap no\nback\ntap yes\n";                                      // the back key's question
    const donkeytest::Run run = donkeytest::runDonkey("play --fast --no-jvm --data-dir " + dir.path(), input, dir.path());
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string& out = run.out;
    std::size_t at = out.find("== main menu ==");
    // The name entry over the menu, with its field, pictures, terms and save.
    for (const char* part : {"YOUR PROFILE", "text field: (Enter your name)", "] MALE", "] FEMALE", "] SOCIAL",
                             "[ ] eula check box", "] SAVE (disabled)"})
        EXPECT_NE(after(out, at, part), std::string::npos) << part << "\n" << out;
    at = after(out, at, "tap SAVE");
    // Saved here without a server: the header names the player.
    at = after(out, at, "Ada Lovelace\n");
    EXPECT_NE(at, std::string::npos) << out;
    EXPECT_NE(after(out, at, "] BOT PLAY\n"), std::string::npos) << out;
    at = after(out, at, "tap MENU");
    for (const char* item : {"] BUDDIES\n", "] LEADERBOARD\n", "] ACHIEVEMENTS\n", "] SETTINGS\n"})
        EXPECT_NE(after(out, at, item), std::string::npos) << item << "\n" << out;
    at = after(out, at, "tap BUDDIES");
    at = after(out, at, "Internet not connected");
    EXPECT_NE(at, std::string::npos) << out;
    at = after(out, at, "tap BOT PLAY");
    at = after(out, at, "SELECT LEVEL");
    EXPECT_NE(after(out, at, "] INTERMEDIATE\n"), std::string::npos) << out;
    at = after(out, at, "tap blanket");
    at = after(out, at, "press the back key");
    at = after(out, at, "Exit?");
    EXPECT_NE(at, std::string::npos) << out;
    at = after(out, at, "tap NO");
    at = after(out, at, "tap YES");
    EXPECT_NE(after(out, at, "bye"), std::string::npos) << out;
}

// Signed in to the desktop's games account, the achievements show over the
// menu as the player reads them; the back key then takes away what lies on
// top, one thing at a time, before it asks to exit, and NO is its answer on
// that question.
TEST(DonkeyMainMenu, TheAchievementsShowInTheTerminalAndTheBackKeyClosesWhatLiesOnTopFirst) {
    testsupport::TempDir dir;
    {
        std::ofstream kept(dir.file("games_account_achievements"));
        kept << "First Steps\nHigh Five\n";
    }
    const std::string input =
        "wait 6\ntype 1 Ada\ndone\ntap eula\ntap save\nwait 1\n"
        "tap menu\ntap achievements\nshow\nback\nshow\nback\nshow\nback\nback\nshow\n";
    const donkeytest::Run run =
        donkeytest::runDonkey("play --fast --data-dir " + dir.path(), input, dir.path(),
                              "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string& out = run.out;
    std::size_t at = after(out, 0, "tap ACHIEVEMENTS");
    at = after(out, at, "-- pop-up --\n  ACHIEVEMENTS\n  First Steps\n  High Five\n  [");
    EXPECT_NE(at, std::string::npos) << out;
    EXPECT_NE(after(out, at, "] CLOSE\n"), std::string::npos) << out;
    EXPECT_NE(after(out, at, "] SETTINGS (covered)\n"), std::string::npos) << out;

    // The first back key closes the achievements: the drop-down is left.
    const auto printed = [&out](std::size_t from) {
        const std::size_t start = after(out, from, "== main menu ==");
        const std::size_t end = after(out, start + 1, "\n== ");
        return start == std::string::npos ? std::string() : out.substr(start, end == std::string::npos ? end : end - start);
    };
    at = after(out, at, "press the back key");
    std::string menu = printed(at);
    EXPECT_EQ(menu.find("ACHIEVEMENTS\n  First Steps"), std::string::npos) << menu;
    EXPECT_NE(menu.find("] SETTINGS\n"), std::string::npos) << menu;
    at = after(out, at + 1, "press the back key");
    menu = printed(at);
    EXPECT_EQ(menu.find("] SETTINGS"), std::string::npos) << menu;
    EXPECT_EQ(menu.find("Exit?"), std::string::npos) << menu;
    at = after(out, at + 1, "press the back key");
    EXPECT_NE(after(out, at, "Exit?"), std::string::npos) << out;
    at = after(out, at + 1, "press the back key");
    menu = printed(at);
    EXPECT_EQ(menu.find("Exit?"), std::string::npos) << menu;
    EXPECT_NE(menu.find("] BOT PLAY\n"), std::string::npos) << menu;
}

}  // namespace
