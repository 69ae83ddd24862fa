// The settings and the player's screens through `donkey play`'s standard
// input: every control used as a player would from the terminal, and what
// was set found as set after a restart on the same data folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/DonkeyRun.h"
#include "tests/support/TempDir.h"

using donkeytest::runDonkey;
using testsupport::TempDir;

namespace {

// The JVM's host classes (the network is there, the music picker answers
// with these tracks); see donkey_test.cpp for the sanitizer options.
const std::string kHostEnv =
    "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0 DONKEY_HOST_TRACKS=/m/one.mp3:/m/two@live.mp3";
// A first-time player names themself, then the menu shows.
const std::string kFirstName = "wait 6\ntype 1 Player\ndone\ntap eula\ntap save\nwait 1\n";

// The last printing of the named screen in the output (up to the next one).
std::string lastScreen(const std::string& out, const std::string& name) {
    const std::size_t at = out.rfind("== " + name + " ==\n");
    if (at == std::string::npos) return "<no " + name + " screen>";
    const std::size_t next = out.find("\n== ", at + 1);
    return out.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

TEST(DonkeySettings, WhatIsSetFromTheTerminalIsFoundAsSetAfterARestart) {
    TempDir dir;
    const std::string args = "play --fast --data-dir " + dir.path();
    // The sound screen's controls: [2] the menu music switch, [4] its
    // custom option, [5] its pick; [8] the table's custom option, [9] add.
    // The profile's aces are [8] AS and [9] AH.
    const donkeytest::Run first = runDonkey(args,
                                            kFirstName +
                                                "tap menu\ntap settings\n"
                                                "tap chat settings\ntap friends only\ntap ok\n"
                                                "tap sound\ntap 8\ntap add tracks\nwait 2\n"
                                                "tap 4\ntap pick track\nwait 1\ntap 2\nwait 1\nshow\n"
                                                "back\nback\ntap player frame\n"
                                                "drag 8 past 9\ntap descending\ntap show me online\nwait 1\nshow\n",
                                            dir.path(), kHostEnv);
    ASSERT_EQ(first.code, 0) << first.err;
    const std::string sound = lastScreen(first.out, "sound selection");
    EXPECT_NE(sound.find("switch Menu music: off"), std::string::npos) << sound;
    EXPECT_NE(sound.find("/m/one.mp3"), std::string::npos) << sound;
    EXPECT_NE(sound.find("/m/two@live.mp3"), std::string::npos) << sound;
    EXPECT_NE(first.out.find("[x] Friends only"), std::string::npos) << first.out;

    const donkeytest::Run second = runDonkey(args,
                                             "wait 6\ntap menu\ntap settings\ntap chat settings\nshow\ntap ok\n"
                                             "tap sound\nshow\nback\nback\ntap player frame\nshow\n",
                                             dir.path(), kHostEnv);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.out.find("[x] Friends only"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("[ ] Everybody"), std::string::npos) << second.out;
    const std::string again = lastScreen(second.out, "sound selection");
    // The table's chosen CUSTOM takes no touch, for it is chosen.
    for (const char* seen : {"switch Menu music: off", "switch Table music: on", "/m/one.mp3", "/m/two@live.mp3",
                             "ADD TRACKS\n", "[8] CUSTOM (selected)\n", "[7] DEFAULT\n"})
        EXPECT_NE(again.find(seen), std::string::npos) << seen << "\n" << again;
    const std::string profile = lastScreen(second.out, "player preferences");
    for (const char* seen : {"switch Show me online: off", "DESCENDING (selected)", "ASCENDING\n", "RESET\n"})
        EXPECT_NE(profile.find(seen), std::string::npos) << seen << "\n" << profile;
    // Hearts now lead the suits: the heart ace stands first in the row.
    EXPECT_LT(profile.find("card AH"), profile.find("card AS")) << profile;
}

// The texts scrolled by their lists and sliders, each screen's way back,
// and the rules' tutorial.
TEST(DonkeySettings, TheTextsScrollAndTheRulesOpenTheTutorial) {
    TempDir dir;
    const donkeytest::Run run = runDonkey("play --fast --data-dir " + dir.path(),
                                          kFirstName +
                                              "tap menu\ntap settings\ntap privacy policy\nscroll 2 down\nshow\nback\n"
                                              "tap game rules\nslide 4 100\nshow\ntap tutorial\nwait 3\nshow\n",
                                          dir.path(), kHostEnv);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string privacy = lastScreen(run.out, "privacy policy");
    EXPECT_NE(privacy.find("What we keep."), std::string::npos) << privacy;
    EXPECT_NE(privacy.find("slider: 100% down"), std::string::npos) << privacy;
    const std::string rules = lastScreen(run.out, "game rule");
    EXPECT_NE(rules.find("Follow suit."), std::string::npos) << rules;
    EXPECT_NE(rules.find("slider: 100% down"), std::string::npos) << rules;
    EXPECT_NE(run.out.find("-- table (level 0, tutorial"), std::string::npos) << run.out;
}

}  // namespace
