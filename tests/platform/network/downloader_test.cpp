/*
 * Downloads from the local server into the test's writable folder and checks both the files and
 * the callbacks. The fixture's callbacks append to lists and note the thread they ran on; tests
 * pump the main loop until those lists show an ending. A success must leave exactly the finished
 * file. A failed or cancelled download must leave nothing of its own behind, and an older file
 * under the same name keeps its content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/network/Downloader.h"
#include "tests/platform/network/NetworkFixture.h"

using engine::network::Downloader;
using testsupport::pumpFor;
using testsupport::pumpUntil;

namespace {

// A file that can't be opened reads as an empty string, so a comparison with expected content
// fails without a separate check.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The content expected from /bytes/N: byte i is i % 251. A 6000-byte chunk shifts the cycle by
// 6000 % 251 = 227, so a lost or swapped chunk shows up in the comparison.
std::string pattern(size_t size) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(i % 251);
    return s;
}

// Everything in the folder, subfolders included.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) out.push_back(e.path().filename().string());
    }
    return out;
}

class DownloaderTest : public networktest::NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        downloader = std::make_unique<Downloader>();
        downloader->onProgress = [this](const Downloader::Task&, long long now, long long total) {
            allOnMain = allOnMain && onMainThread();
            progress.emplace_back(now, total);
        };
        downloader->onSuccess = [this](const Downloader::Task& t) {
            allOnMain = allOnMain && onMainThread();
            succeeded.push_back(t);
        };
        downloader->onError = [this](const Downloader::Task& t, const std::string& e) {
            allOnMain = allOnMain && onMainThread();
            failed.push_back(t);
            errors.push_back(e);
        };
    }
    // True for either ending, so that a failure stops the wait at once; tests then check which
    // list was filled.
    bool finished() const { return !succeeded.empty() || !failed.empty(); }

    std::unique_ptr<Downloader> downloader;
    std::vector<std::pair<long long, long long>> progress;
    std::vector<Downloader::Task> succeeded;
    std::vector<Downloader::Task> failed;
    std::vector<std::string> errors;
    // Once a callback has run on another thread this stays false, whatever the later ones do.
    bool allOnMain = true;
};

TEST_F(DownloaderTest, DownloadsIntoTheWritableFolderWithProgress) {
    const size_t size = 60000;
    // Ten chunks of 6000 bytes, 60 ms apart, spread the transfer out enough for several progress
    // calls. The test does not create the "Audios" subfolder, so the downloader has to.
    downloader->download(url("/bytes/60000?chunk=6000&delay=60"), "Audios/audioFromUrl2.mp3", "clip");
    ASSERT_TRUE(pumpUntil([&] { return finished(); }));
    ASSERT_EQ(succeeded.size(), 1u) << (errors.empty() ? "" : errors[0]);
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(succeeded[0].identifier, "clip");
    EXPECT_EQ(succeeded[0].storagePath, writable + "Audios/audioFromUrl2.mp3");
    EXPECT_EQ(readFile(writable + "Audios/audioFromUrl2.mp3"), pattern(size));
    // The search covers subfolders, so a temporary file left beside the finished one would fail
    // here.
    EXPECT_EQ(filesIn(writable), std::vector<std::string>{"audioFromUrl2.mp3"});
    ASSERT_GE(progress.size(), 2u);
    // Repeated values are allowed, but the byte count must not go back.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i].first, progress[i - 1].first);
    EXPECT_EQ(progress.back().second, static_cast<long long>(size));
}

TEST_F(DownloaderTest, AFailedDownloadLeavesNoFileAndKeepsAnOlderOne) {
    const std::string older = writable + "kept.bin";
    // The unnamed stream closes at the end of the statement, so the old content is on disk before
    // a download starts.
    std::ofstream(older) << "older";
    // Three kinds of failure: a body cut short, an error status and a server that stalls. Each is
    // tried on a name that exists and on one that doesn't.
    const std::string paths[] = {"/truncated/20000", "/status/404", "/hang"};
    engine::network::HttpClient::getInstance()->setTimeout(1);  // the stall limit of /hang
    for (const std::string& path : paths) {
        failed.clear();
        downloader->download(url(path), "kept.bin");
        downloader->download(url(path), "fresh.bin");
        ASSERT_TRUE(pumpUntil([&] { return failed.size() == 2; })) << path;
        EXPECT_TRUE(succeeded.empty()) << path;
        EXPECT_EQ(readFile(older), "older") << path;
        EXPECT_EQ(filesIn(writable), std::vector<std::string>{"kept.bin"}) << path;
    }
    EXPECT_TRUE(allOnMain);
}

TEST_F(DownloaderTest, AWrongCertificateIsAnError) {
    // The server's certificate does not chain to this CA, so the transfer has to fail before a
    // body arrives.
    engine::network::HttpClient::getInstance()->setCaFile(certs().otherCaFile);
    downloader->download(url("/bytes/10"), "x.bin");
    ASSERT_TRUE(pumpUntil([&] { return finished(); }));
    EXPECT_EQ(failed.size(), 1u);
    EXPECT_TRUE(filesIn(writable).empty());
}

TEST_F(DownloaderTest, CancelledOrDestroyedDownloadsReportNothingAndLeaveNoFile) {
    // 30 chunks at 20 ms take about 0.6 s. Cancelling after 0.15 s therefore hits a running
    // transfer, and the pumps add up to 1.15 s, well past the point where either body would have
    // ended.
    const auto id = downloader->download(url("/bytes/30000?chunk=1000&delay=20"), "a.bin");
    downloader->download(url("/bytes/30000?chunk=1000&delay=20"), "b.bin");
    pumpFor(0.15);  // both under way
    downloader->cancel(id);
    // The count drops as soon as cancel() returns, before the loop is pumped again.
    EXPECT_EQ(downloader->activeCount(), 1u);
    pumpFor(0.1);
    // Taken after the cancel and just before the downloader goes, so the later comparison shows
    // that destroying it silences progress calls too.
    const size_t progressSoFar = progress.size();
    downloader.reset();
    pumpFor(0.9);  // longer than the bodies take
    EXPECT_TRUE(succeeded.empty());
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(progress.size(), progressSoFar);
    EXPECT_TRUE(filesIn(writable).empty());
}

TEST_F(DownloaderTest, BadArgumentsAreReportedLater) {
    http()->setTimeout(0.5);  // what a plain http download that did go out would end with
    networktest::SilentPort port;
    downloader->download("nowhere", "x.bin");
    downloader->download(url("/bytes/10"), "");
    downloader->download(port.httpUrl("/clip.mp3"), "clip.mp3");
    EXPECT_TRUE(failed.empty());  // never from inside the call
    ASSERT_TRUE(pumpUntil([&] { return failed.size() == 3; }));
    EXPECT_TRUE(allOnMain);
    // Index 2 belongs to the third call, so this also relies on the errors arriving in the order
    // of the calls.
    EXPECT_EQ(errors[2], engine::network::HttpClient::kPlainHttpRefused);
    EXPECT_FALSE(port.wasConnected());
    EXPECT_TRUE(filesIn(writable).empty());
}

}  // namespace
