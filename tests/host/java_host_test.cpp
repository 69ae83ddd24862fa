// The game run from Java alone: a JVM started by the test loads the built
// shared library and plays through the engine's Java entry points, as a
// phone's host does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/host/DonkeyRun.h"
#include "tests/support/TempDir.h"

using donkeytest::quote;
using ProgramRun = donkeytest::Run;
using testsupport::TempDir;

namespace {

// -Xcheck:jni reports misuse of JNI (a pending exception, a local reference
// left behind, a wrong type) as warnings.
std::string java(const std::string& classPath, const std::string& args,
                 const std::string& library = DONKEY_SHARED_LIBRARY) {
    return std::string(DONKEY_JAVA_ENVIRONMENT) + " " + quote(DONKEY_JAVA) + " -Xcheck:jni -Xmx64m -cp " +
           quote(classPath) + " -Ddonkey.host.library=" + quote(library) + " " + args;
}

ProgramRun javaHost(const TempDir& dir, const std::string& args) {
    return donkeytest::runCommand(java(DONKEY_HOST_JAR, "game.donkey.host.DesktopMain " + args), "", dir.path());
}

bool warned(const ProgramRun& run) {
    return run.out.find("WARNING") != std::string::npos || run.err.find("WARNING") != std::string::npos;
}

// The same game, line for line and to its result, as the desktop program
// plays it, and the JVM exits 0 with nothing for -Xcheck:jni to say.
TEST(JavaHost, PlaysTheSameGameAsTheDesktopProgram) {
    const struct {
        int level;
        int seed;
    } games[] = {{3, 7}, {0, 1}, {2, 4}};
    for (const auto& g : games) {
        TempDir javaDir, nativeDir;
        const std::string game = "--level " + std::to_string(g.level) + " --seed " + std::to_string(g.seed);
        const ProgramRun fromJava = javaHost(javaDir, "--autoplay --fast " + game + " --data-dir " + quote(javaDir.path()));
        const ProgramRun fromNative = donkeytest::runDonkey(
            "play --autoplay --fast --no-jvm " + game + " --data-dir " + quote(nativeDir.path()), "", nativeDir.path());
        ASSERT_EQ(fromNative.code, 0) << fromNative.err;
        EXPECT_EQ(fromJava.code, 0) << game << "\n" << fromJava.err;
        EXPECT_EQ(fromJava.out, fromNative.out) << game;
        EXPECT_NE(fromJava.out.find("\nResult: ranks "), std::string::npos) << game;
        EXPECT_FALSE(warned(fromJava)) << game << "\n" << fromJava.out << fromJava.err;
    }
}

// The library named from the folder the host starts in, as the README's
// command names it, loads as the absolute name does.
TEST(JavaHost, ALibraryNamedRelativelyIsLoaded) {
    TempDir dir;
    const std::string relative = std::filesystem::relative(DONKEY_SHARED_LIBRARY, dir.path()).string();
    ASSERT_NE(relative.front(), '/');
    const ProgramRun run = donkeytest::runCommand(
        "cd " + quote(dir.path()) + " && " +
            java(DONKEY_HOST_JAR, "game.donkey.host.DesktopMain --autoplay --fast --seed 2 --data-dir data", relative),
        "", dir.path());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("\nResult: ranks "), std::string::npos) << run.out;
}

// However a Java host that launched the game leaves (the orderly end, back
// from main or System.exit with the game still running), the process ends
// cleanly: the engine ends in order at exit when the host did not end it.
TEST(JavaHost, AJvmThatLaunchedTheGameExitsCleanlyHoweverItLeaves) {
    for (const char* leaving : {"end", "return", "exit"}) {
        TempDir dir;
        const ProgramRun run = donkeytest::runCommand(
            java(std::string(DONKEY_HOST_JAR) + ":" + DONKEY_TEST_HOST_JAR,
                 "test.host.LaunchAndLeave " + quote(DONKEY_SHARED_LIBRARY) + " " + quote(dir.path()) + " " + leaving),
            "", dir.path());
        EXPECT_EQ(run.code, 0) << leaving << "\n" << run.err;
        EXPECT_FALSE(warned(run)) << leaving << "\n" << run.out << run.err;
    }
}

TEST(JavaHost, BadArgumentsAreRefusedWithTheUsage) {
    const struct {
        const char* args;
        const char* reason;
    } cases[] = {
        {"--fast", "the Java host plays --autoplay games only"},
        {"--autoplay --level 1", "--level takes 0, 2 or 3"},
        {"--autoplay --seed -4", "--seed takes a number from 0 to 4294967295"},
        {"--autoplay --seed 4294967296", "--seed takes a number from 0 to 4294967295"},
        {"--autoplay --seed 1 --seed 2", "--seed is given twice"},
        {"--autoplay --data-dir", "--data-dir needs a value"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const ProgramRun run = javaHost(dir, c.args);
        EXPECT_EQ(run.code, 2) << c.args;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.args << "\n" << run.err;
        EXPECT_NE(run.err.find("usage: "), std::string::npos) << c.args;
        EXPECT_EQ(run.out, "") << c.args;
    }
}

}  // namespace
