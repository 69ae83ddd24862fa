/*
 * Checks log lines in memory, through LogCapture, and in files set with setLogFile. The log target
 * is shared, so the tests that write to a file switch away from it before they read it back.
 */
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/engine/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

TEST(LogTest, FormatsAndStripsTrailingNewlines) {
    enginetest::LogCapture capture;
    engine::log("%s=%d\n", "answer", 42);
    // Long enough to overrun a small fixed buffer; the line must still arrive whole.
    std::string longText(2000, 'x');
    engine::log("long %s end", longText.c_str());
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "answer=42");
    EXPECT_EQ(lines[1], "long " + longText + " end");
}

// Lines written at once from many threads arrive whole, one a line.
TEST(LogTest, ConcurrentLinesToAFileStayWhole) {
    testsupport::TempDir dir;
    const std::string path = dir.file("log.txt");
    ASSERT_TRUE(engine::setLogFile(path));
    constexpr int kThreads = 8, kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            // Each thread repeats its own letter, thread 0 an a and thread 2 a c, so a mixed line
            // gives itself away.
            for (int i = 0; i < kLines; ++i) engine::log("thread %d line %d %s", t, i, std::string(100, 'a' + t).c_str());
        });
    // The threads must be done before the target changes, or late lines would miss the file.
    for (auto& th : threads) th.join();
    ASSERT_TRUE(engine::setLogFile(""));

    std::ifstream in(path);
    std::string line;
    std::set<std::string> seen;
    while (std::getline(in, line)) {
        int t = -1, i = -1;
        char tail[200] = {};
        // A width of 199 leaves room for the closing zero in tail.
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d %199s", &t, &i, tail), 3) << line;
        EXPECT_EQ(std::string(tail), std::string(100, 'a' + t)) << line;
        seen.insert(line);
    }
    // Thread and line number make each line unique, so 8 * 200 = 1600 distinct lines means none
    // was lost.
    EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads * kLines));
}

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// At its limit the file moves to ".1" (one old file kept) and starts again,
// a file left full by an earlier run included; no line is cut or lost
// between the two files.
TEST(LogTest, TheFileIsRotatedAtItsLimitKeepingOneOldFile) {
    testsupport::TempDir dir;
    const std::string path = dir.file("donkey.log");
    // With its newline this is 1000 bytes, exactly the limit. The temporary stream closes at the
    // end of the statement, so the bytes are in the file before setLogFile opens it.
    std::ofstream(path) << std::string(999, 'o') << "\n";
    ASSERT_TRUE(engine::setLogFile(path, 1000));
    EXPECT_EQ(linesOf(path + ".1"), std::vector<std::string>{std::string(999, 'o')});
    EXPECT_TRUE(linesOf(path).empty());

    for (int i = 0; i < 90; ++i) engine::log("line %03d %s", i, std::string(40, 'x').c_str());  // 50 bytes each
    ASSERT_TRUE(engine::setLogFile(""));
    const auto current = linesOf(path);
    const auto old = linesOf(path + ".1");
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    ASSERT_EQ(old.size(), 20u);  // 1000 bytes
    // Twenty lines fill a file, so 90 lines rotate it at 020, 040, 060 and 080. The old file keeps
    // 060 to 079, the current one 080 to 089.
    EXPECT_EQ(old.front().substr(0, 8), "line 060");
    ASSERT_EQ(current.size(), 10u);
    EXPECT_EQ(current.front().substr(0, 8), "line 080");
    EXPECT_EQ(current.back(), "line 089 " + std::string(40, 'x'));
}

TEST(LogTest, UnopenableFileKeepsTheCurrentTarget) {
    EXPECT_FALSE(engine::setLogFile("/nonexistent-folder/x/log.txt"));
    enginetest::LogCapture capture;
    engine::log("still logging");
    EXPECT_TRUE(capture.contains("still logging"));
}

}  // namespace
