#include "platform/engine/Log.h"

#include <gtest/gtest.h>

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
            for (int i = 0; i < kLines; ++i) engine::log("thread %d line %d %s", t, i, std::string(100, 'a' + t).c_str());
        });
    for (auto& th : threads) th.join();
    ASSERT_TRUE(engine::setLogFile(""));

    std::ifstream in(path);
    std::string line;
    std::set<std::string> seen;
    while (std::getline(in, line)) {
        int t = -1, i = -1;
        char tail[200] = {};
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d %199s", &t, &i, tail), 3) << line;
        EXPECT_EQ(std::string(tail), std::string(100, 'a' + t)) << line;
        seen.insert(line);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads * kLines));
}

TEST(LogTest, UnopenableFileKeepsTheCurrentTarget) {
    EXPECT_FALSE(engine::setLogFile("/nonexistent-folder/x/log.txt"));
    enginetest::LogCapture capture;
    engine::log("still logging");
    EXPECT_TRUE(capture.contains("still logging"));
}

}  // namespace
