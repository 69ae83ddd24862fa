// Pictures of the running screen from `donkey play`: the `snap` command,
// `--snap-dir` in a session, in a bot game and in an online one, and what
// goes wrong with them. A picture is checked as a player would look at it: it opens, it has
// the size of the screen, and it shows something.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/PngCodec.h"
#include "tests/host/DonkeyRun.h"
#include "tests/support/TempDir.h"

using donkeytest::runDonkey;
using testsupport::TempDir;

namespace {

// The visible part of the 768 × 576 design area on the host's 960 × 640
// frame, one pixel a design unit.
constexpr int kWidth = 768;
constexpr int kHeight = 512;

// Decodes the PNG at `path` into `out`; false (with the reason) when it does not open.
::testing::AssertionResult decodes(const std::string& path, engine::Bitmap& out) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (bytes.empty()) return ::testing::AssertionFailure() << path << " is missing or empty";
    if (!engine::png::decode(bytes.data(), bytes.size(), out, nullptr, &error))
        return ::testing::AssertionFailure() << path << ": " << error;
    return ::testing::AssertionSuccess();
}

// A picture of the whole screen, opaque, with at least `least` colours
// (pictures and texts are drawn smooth: a screen of art has hundreds).
::testing::AssertionResult isAScreen(const std::string& path, std::size_t least) {
    engine::Bitmap b;
    ::testing::AssertionResult opened = decodes(path, b);
    if (!opened) return opened;
    if (b.width != kWidth || b.height != kHeight)
        return ::testing::AssertionFailure() << path << " is " << b.width << " x " << b.height;
    std::map<std::uint32_t, int> colours;
    for (std::size_t i = 0; i + 3 < b.pixels.size(); i += 4) {
        if (b.pixels[i + 3] != 255) return ::testing::AssertionFailure() << path << " has see-through pixels";
        ++colours[b.pixels[i] | b.pixels[i + 1] << 8 | static_cast<std::uint32_t>(b.pixels[i + 2]) << 16];
    }
    if (colours.size() < least)
        return ::testing::AssertionFailure() << path << " is nearly blank: " << colours.size() << " colours";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult showsAScreen(const std::string& path) { return isAScreen(path, 64); }

std::vector<std::string> picturesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// An autoplay's `folder` holds the table after each card its `out` tells
// played, numbered from move-0001.png, and the pictures mid-game and at the
// end show a screen.
void expectAPicturePerMove(const std::string& out, const std::string& folder) {
    std::smatch played;
    ASSERT_TRUE(std::regex_search(out, played, std::regex("; (\\d+) cards played"))) << out;
    const int cards = std::stoi(played[1]);
    const std::vector<std::string> names = picturesIn(folder);
    ASSERT_EQ(static_cast<int>(names.size()), cards);
    char name[32];
    for (int move = 1; move <= cards; ++move) {
        std::snprintf(name, sizeof name, "move-%04d.png", move);
        ASSERT_EQ(names.at(move - 1), name);
    }
    std::snprintf(name, sizeof name, "move-%04d.png", cards / 2);
    EXPECT_TRUE(showsAScreen(folder + "/" + name));
    EXPECT_TRUE(showsAScreen(folder + "/" + names.back()));
}

struct Rgb {
    int r, g, b;
};

// How many pixels of the picture's rectangle [x0, x1) x [y0, y1) (row 0 on
// top) have a colour that `is` accepts.
template <typename Accept>
int pixelsWhere(const engine::Bitmap& b, int x0, int y0, int x1, int y1, Accept is) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &b.pixels[(static_cast<std::size_t>(y) * b.width + x) * 4];
            if (is(Rgb{p[0], p[1], p[2]})) ++n;
        }
    return n;
}

// The table's felt, a card's face (white, or grey while it cannot be
// played), and the suits' red and black on it.
bool felt(const Rgb& c) { return c.g > c.r + 30 && c.g > c.b + 15; }
bool face(const Rgb& c) {
    return std::abs(c.r - c.g) < 8 && std::abs(c.g - c.b) < 10 && (c.r >= 235 || (c.r >= 115 && c.r <= 135));
}
bool red(const Rgb& c) { return c.r > 110 && c.g < 60 && c.b < 60; }
bool black(const Rgb& c) { return c.r < 40 && c.g < 40 && c.b < 45; }

// The local hand along the bottom of the picture, between the local seat at
// the left and the effect buttons at the right.
constexpr int kHandTop = 430, kHandLeft = 120, kHandRight = 650;

// The pictures of a bot game in `folder`: mid-game the table lies on its
// felt, to every corner, and the hand shows the faces of its cards; over the
// game the hand shows red suits and black ones, and cards that cannot be
// played greyed beside cards that can.
void expectTheTableOnItsFeltWithCards(const std::string& folder) {
    const std::vector<std::string> names = picturesIn(folder);
    ASSERT_FALSE(names.empty());
    const std::string middle = names.at(names.size() / 2 - 1);
    engine::Bitmap table;
    ASSERT_TRUE(decodes(folder + "/" + middle, table));
    for (const auto& corner : {std::pair<int, int>{0, 0}, {kWidth - 8, 0}, {0, kHeight - 8}, {kWidth - 8, kHeight - 8}})
        EXPECT_EQ(pixelsWhere(table, corner.first, corner.second, corner.first + 8, corner.second + 8, felt), 64)
            << middle << ": the corner at " << corner.first << ", " << corner.second;
    EXPECT_GT(pixelsWhere(table, kHandLeft, kHandTop, kHandRight, kHeight, face), 4000) << middle;
    int reds = 0, blacks = 0, greyedBesidePlayable = 0;
    for (const std::string& name : names) {
        engine::Bitmap b;
        ASSERT_TRUE(decodes(folder + "/" + name, b));
        reds += pixelsWhere(b, kHandLeft, kHandTop, kHandRight, kHeight, red);
        blacks += pixelsWhere(b, kHandLeft, kHandTop, kHandRight, kHeight, black);
        const int white = pixelsWhere(b, kHandLeft, kHandTop, kHandRight, kHeight, [](const Rgb& c) {
            return face(c) && c.r >= 235;
        });
        const int grey = pixelsWhere(b, kHandLeft, kHandTop, kHandRight, kHeight, [](const Rgb& c) {
            return face(c) && c.r < 235;
        });
        if (white > 1000 && grey > 1000) ++greyedBesidePlayable;
    }
    EXPECT_GT(reds, 1000);
    EXPECT_GT(blacks, 1000);
    EXPECT_GT(greyedBesidePlayable, 0);
}

const std::string kNamed = "wait 6\ntap okay\ntype 1 Ada Lovelace\ndone\ntap eula\ntap save\nwait 1\n";

}  // namespace

TEST(DonkeySnap, SavesTheMainMenuAsThePhoneShowsIt) {
    TempDir dir;
    const donkeytest::Run run = runDonkey("play --fast --no-jvm --data-dir " + dir.path(),
                                          kNamed + "snap menu.png\nsnap menu.png\nquit\n", dir.path(),
                                          "cd '" + dir.path() + "' &&");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("saved the screen to menu.png\nsaved the screen to menu.png\nbye"), std::string::npos)
        << run.out;
    EXPECT_TRUE(showsAScreen(dir.file("menu.png")));
}

TEST(DonkeySnap, ABotGameSavesTheTableAfterEveryCardAndPlaysAsWithout) {
    TempDir dir;
    const std::string args = "play --autoplay --fast --no-jvm --seed 7 --data-dir " + dir.path();
    const donkeytest::Run plain = runDonkey(args, "", dir.path());
    const donkeytest::Run pictured = runDonkey(args + " --snap-dir " + dir.file("game"), "", dir.path());
    ASSERT_EQ(pictured.code, 0) << pictured.err;
    EXPECT_EQ(pictured.out, plain.out);
    expectAPicturePerMove(pictured.out, dir.file("game"));
    expectTheTableOnItsFeltWithCards(dir.file("game"));
}

TEST(DonkeySnap, AnOnlineGameSavesTheTableAfterEveryCardAndPlaysAsWithout) {
    // Each run has a fresh local server dealing the seed: the same game.
    // The host classes run in a JVM (they tell the game it is online).
    TempDir dir;
    const std::string args = "play --autoplay --online --fast --seed 11 --data-dir ";
    const std::string jvm = "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
    const donkeytest::Run plain = runDonkey(args + dir.file("plain"), "", dir.path(), jvm);
    const donkeytest::Run pictured =
        runDonkey(args + dir.file("pictured") + " --snap-dir " + dir.file("game"), "", dir.path(), jvm);
    ASSERT_EQ(pictured.code, 0) << pictured.out << pictured.err;
    EXPECT_EQ(pictured.out, plain.out);
    EXPECT_EQ(pictured.err.find("no picture saved"), std::string::npos) << pictured.err;
    expectAPicturePerMove(pictured.out, dir.file("game"));
}

TEST(DonkeySnap, ASessionSavesEachNewlyPrintedScreenOnce) {
    TempDir dir;
    auto session = [&](const std::string& folder, const std::string& more) {
        const donkeytest::Run run = runDonkey("play --fast --no-jvm --data-dir " + dir.file("data-" + folder) +
                                                  " --snap-dir " + dir.file(folder),
                                              kNamed + more + "quit\n", dir.path());
        EXPECT_EQ(run.code, 0) << run.err;
        return picturesIn(dir.file(folder));
    };
    const std::vector<std::string> names = session("plain", "");
    // The splash, the menu under its pop-ups, the menu itself at least.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.front(), "screen-0001.png");
    for (const std::string& name : names) EXPECT_TRUE(isAScreen(dir.file("plain/" + name), 2));
    // Printing the same screen again makes no picture of it (a first show
    // may bring words changed meanwhile, a second one nothing new).
    EXPECT_EQ(session("shown-twice", "show\nshow\n"), session("shown", "show\n"));
}

TEST(DonkeySnap, APictureThatCannotBeSavedIsToldAndThePlayGoesOn) {
    TempDir dir;
    std::ofstream(dir.file("a-file")) << "not a folder";
    const donkeytest::Run run =
        runDonkey("play --fast --no-jvm --data-dir " + dir.path(),
                  "wait 3\nsnap\nsnap " + dir.file("no/such/folder.png") + "\nsnap " + dir.file("a-file/x.png") +
                      "\nshow\nquit\n",
                  dir.path());
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("usage: snap FILE"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("no picture saved: cannot write " + dir.file("no/such/folder.png") +
                           ": No such file or directory"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("no picture saved: cannot write " + dir.file("a-file/x.png")), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("bye"), std::string::npos);
    // A picture folder that cannot be one is refused before the game starts.
    for (const char* command : {"play --fast --no-jvm", "play --autoplay --fast --no-jvm"}) {
        const donkeytest::Run refused = runDonkey(std::string(command) + " --data-dir " + dir.path() +
                                                      " --snap-dir " + dir.file("a-file"),
                                                  "quit\n", dir.path());
        EXPECT_EQ(refused.code, 3) << command;
        EXPECT_NE(refused.err.find("cannot save pictures in " + dir.file("a-file")), std::string::npos)
            << refused.err;
        EXPECT_NE(refused.err.find("--snap-dir DIR"), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
}
