/*
 * Exercises file lookup, reading, atomic writing and the choice of the writable folder against
 * real temporary directories. Most tests use a fixture that gives a fresh FileUtils one temporary
 * folder as resource root and another as writable path. Two tests work without it, because they
 * need the built-in asset folder or the environment's defaults. FileUtils is a single shared
 * instance, so it is destroyed around the tests to keep search paths and remembered lookups from
 * leaking into the next one.
 */
#include "platform/engine/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

#include "tests/platform/engine/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Creates the parent folders and writes text byte for byte, replacing an older file. The unnamed
// stream closes at the end of its statement, so the content can be read as soon as put() returns.
void put(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Dropping the old instance first makes getInstance() build a new one with default
        // settings. fu is valid only until destroyInstance() is called, and the two temporary
        // folders outlast it.
        FileUtils::destroyInstance();
        fu = FileUtils::getInstance();
        fu->setDefaultResourceRootPath(root.path());
        fu->setWritablePath(writable.path());
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    testsupport::TempDir root;
    testsupport::TempDir writable;
    FileUtils* fu = nullptr;
};

TEST_F(FileUtilsTest, SearchPathsAreNormalisedAndEndWithTheRoot) {
    const std::string r = root.path() + "/";
    // Relative entries get the root in front, each entry gets a closing slash, and the second
    // "Sound" is dropped. The root itself is added as the last entry.
    fu->setSearchPaths({"CSB/", "Sound", "/abs/dir", "Sound"});
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{r + "CSB/", r + "Sound/", "/abs/dir/", r}));
    // Without the flag a path goes to the end but still ahead of the root; with true it goes to
    // the very front. Resolution folders below follow the same rule, with the plain folder in the
    // root's place.
    fu->addSearchPath("Fonts");
    fu->addSearchPath("First", true);
    EXPECT_EQ(fu->getSearchPaths(),
              (std::vector<std::string>{r + "First/", r + "CSB/", r + "Sound/", "/abs/dir/", r + "Fonts/", r}));

    // Resolution folders end in '/', and the plain folder ("") stays the last resort.
    EXPECT_EQ(fu->getSearchResolutionsOrder(), std::vector<std::string>{""});
    fu->setSearchResolutionsOrder({"HDR", "HD/"});
    fu->addSearchResolutionsOrder("SD");
    fu->addSearchResolutionsOrder("XL", true);
    EXPECT_EQ(fu->getSearchResolutionsOrder(), (std::vector<std::string>{"XL/", "HDR/", "HD/", "SD/", ""}));
}

// Every (search path, resolution) pair in order; the first file that exists wins.
TEST_F(FileUtilsTest, ResolutionTriesSearchPathsThenResolutionFolders) {
    // For x.txt this gives the order A/HD, A, B/HD, B, then HD and the plain folder under the
    // root.
    fu->setSearchPaths({"A", "B"});
    fu->setSearchResolutionsOrder({"HD"});
    const std::string r = root.path() + "/";
    struct Step {
        const char* create;  // file added before the lookup
        const char* name;
        std::string expected;
    };
    // The files pile up: none is removed between steps, so each new x.txt has to win over all
    // those created before it. The order of the rows therefore matters.
    const Step steps[] = {
        {"x.txt", "x.txt", r + "x.txt"},                 // the root is the last resort
        {"B/x.txt", "x.txt", r + "B/x.txt"},             // a later search path beats the root
        {"B/HD/x.txt", "x.txt", r + "B/HD/x.txt"},       // the resolution folder first within a path
        {"A/x.txt", "x.txt", r + "A/x.txt"},             // an earlier search path wins over everything
        {"A/HD/x.txt", "x.txt", r + "A/HD/x.txt"},
        {"A/sub/HD/y.png", "sub/y.png", r + "A/sub/HD/y.png"},  // resolution goes before the base name
        {nullptr, "missing.txt", ""},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.create) put(r + s.create, s.create);
        EXPECT_EQ(fu->fullPathForFilename(s.name), s.expected);
        // A lookup that fails gives an empty path, so existence and a non-empty expected path must
        // agree.
        EXPECT_EQ(fu->isFileExist(s.name), !s.expected.empty());
    }
}

// Lookups and reads inside the built-in asset folder are remembered; a
// search path added in front of it, or the paths set again, must be heard at
// once, and a folder outside it is never remembered.
TEST(FileUtilsBuiltInAssets, RememberedLookupsGiveWayToChangedSearchPaths) {
    // Starts from an instance without any set-up, so that the root is the built-in asset folder
    // and not a temporary one.
    FileUtils::destroyInstance();
    FileUtils* fu = FileUtils::getInstance();
    const std::string assets = fu->getDefaultResourceRootPath();
    const std::string name = "layouts/PlayerIcon.json";
    // The file is read directly, past FileUtils, to have an independent copy to compare with. An
    // empty result would mean the asset was not found and the checks below would prove little.
    std::ifstream in(assets + name, std::ios::binary);
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(shipped.empty());
    for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from what was kept
        EXPECT_EQ(fu->fullPathForFilename(name), assets + name);
        EXPECT_EQ(fu->getStringFromFile(name), shipped);
        // A miss is looked up twice as well, so that a remembered "not there" is also put to the
        // test further down.
        EXPECT_FALSE(fu->isFileExist("layouts/NoSuchLayout.json"));
    }

    testsupport::TempDir front;
    put(front.file(name), "front");
    // Placed in front, the new folder hides the asset of the same name. Both the remembered path
    // and the remembered content have to give way.
    fu->addSearchPath(front.path(), true);
    EXPECT_EQ(fu->fullPathForFilename(name), front.file(name));
    EXPECT_EQ(fu->getStringFromFile(name), "front");
    put(front.file(name), "changed");  // outside the asset folder nothing is kept
    EXPECT_EQ(fu->getStringFromFile(name), "changed");
    // This name was missing in every lookup so far. The file is created after the search path was
    // added, so the earlier miss may not be answered from memory.
    put(front.file("layouts/NoSuchLayout.json"), "now here");
    EXPECT_TRUE(fu->isFileExist("layouts/NoSuchLayout.json"));

    // An empty list leaves just the root, so the temporary folder drops out and the shipped file
    // is found again.
    fu->setSearchPaths({});
    EXPECT_EQ(fu->fullPathForFilename(name), assets + name);
    EXPECT_EQ(fu->getStringFromFile(name), shipped);
    EXPECT_FALSE(fu->isFileExist("layouts/NoSuchLayout.json"));

    // A search path inside the asset folder finds what the root alone did not.
    EXPECT_FALSE(fu->isFileExist("TipsAndHint.plist"));
    fu->setSearchPaths({"Plist"});
    EXPECT_EQ(fu->fullPathForFilename("TipsAndHint.plist"), assets + "Plist/TipsAndHint.plist");
    FileUtils::destroyInstance();
}

TEST_F(FileUtilsTest, AbsoluteNamesAndFoldersAreNotFiles) {
    // An absolute name skips the search paths: it comes back unchanged if the file exists and as
    // an empty string if not.
    put(writable.file("abs.txt"), "a");
    EXPECT_EQ(fu->fullPathForFilename(writable.file("abs.txt")), writable.file("abs.txt"));
    EXPECT_EQ(fu->fullPathForFilename(writable.file("nope.txt")), "");
    std::filesystem::create_directories(root.file("dir"));
    EXPECT_FALSE(fu->isFileExist("dir"));
    EXPECT_TRUE(fu->isDirectoryExist("dir"));
    EXPECT_EQ(fu->fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, ReadsTextAndBytesThroughSearchPaths) {
    // The length is given because the text contains a zero byte; without it the string would end
    // after "a". The byte 0xff and the newline check that nothing is converted on the way.
    const std::string bytes("a\0b\xff\n", 5);
    put(root.file("Plist/data.bin"), bytes);
    fu->setSearchPaths({"Plist"});
    EXPECT_EQ(fu->getStringFromFile("data.bin"), bytes);
    Data d = fu->getDataFromFile("data.bin");
    ASSERT_EQ(d.getSize(), 5u);
    EXPECT_EQ(d.toString(), bytes);
    EXPECT_EQ(fu->getFileSize("data.bin"), 5);
    // A missing file reads as empty text, just like an empty file. Null data and a size of -1 are
    // what tell the two apart.
    EXPECT_EQ(fu->getStringFromFile("missing"), "");
    EXPECT_TRUE(fu->getDataFromFile("missing").isNull());
    EXPECT_EQ(fu->getFileSize("missing"), -1);
}

TEST_F(FileUtilsTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    const std::string target = writable.file("out.txt");
    ASSERT_TRUE(fu->writeStringToFile("first version", target));
    // The new content is shorter than the old, so a write that did not replace the file would
    // leave a tail behind. The count of 2 leaves out the literal's closing zero.
    ASSERT_TRUE(fu->writeDataToFile(Data(reinterpret_cast<const unsigned char*>("v2"), 2), target));
    EXPECT_EQ(fu->getStringFromFile(target), "v2");
    ASSERT_TRUE(fu->writeStringToFile("", target));  // empty content is a real file
    EXPECT_TRUE(fu->isFileExist(target));
    EXPECT_EQ(fu->getStringFromFile(target), "");
    // Exactly one entry, the target itself, shows that three writes left no helper file in the
    // folder.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(writable.path())) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "out.txt");
    }
    EXPECT_EQ(entries, 1);
}

// A reader polling the file while it is rewritten only ever sees a whole version.
TEST_F(FileUtilsTest, ConcurrentReaderNeverSeesAPartialFile) {
    const std::string target = writable.file("state.txt");
    // The two versions differ in both length and letter, so a cut-off file or a mixture of them
    // equals neither.
    const std::string a(200000, 'a'), b(300000, 'b');
    // The file has to exist before the reader starts: a failed open yields an empty string, which
    // would count as bad.
    ASSERT_TRUE(fu->writeStringToFile(a, target));
    std::atomic<bool> done{false};
    std::atomic<int> bad{0}, reads{0};
    std::thread reader([&] {
        while (!done) {
            std::ifstream in(target, std::ios::binary);
            std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (s != a && s != b) ++bad;
            ++reads;
        }
    });
    // Starts with b, because a is already in place, and then alternates. The wait after the loop
    // makes sure of at least ten reads; otherwise a slow-starting reader could leave bad at 0
    // without having looked.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(fu->writeStringToFile(i % 2 ? a : b, target));
    while (reads < 10) std::this_thread::yield();
    done = true;
    reader.join();
    EXPECT_EQ(bad, 0);
}

TEST_F(FileUtilsTest, FailedWriteReportsAndKeepsTheOldFile) {
    enginetest::LogCapture capture;
    // Writing does not create missing folders, and a path ending in a slash names no file. Both
    // must return false and leave a message in the log.
    EXPECT_FALSE(fu->writeStringToFile("x", writable.file("no/such/folder/f.txt")));
    EXPECT_FALSE(fu->writeStringToFile("x", writable.path() + "/"));
    EXPECT_TRUE(capture.contains("cannot"));

    // A target that is a folder: the rename fails, the temporary goes away.
    std::filesystem::create_directories(writable.file("adir/inner"));
    // The folder must survive with its content, which is why it was given a subfolder to look for
    // afterwards.
    EXPECT_FALSE(fu->writeStringToFile("x", writable.file("adir")));
    EXPECT_TRUE(std::filesystem::is_directory(writable.file("adir/inner")));
    for (const auto& e : std::filesystem::directory_iterator(writable.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(FileUtilsTest, DirectoriesAndRemoval) {
    const std::string deep = writable.file("a/b/c");
    // One call makes all three levels, and asking again for a folder that exists still counts as
    // success.
    EXPECT_TRUE(fu->createDirectory(deep));
    EXPECT_TRUE(fu->createDirectory(deep));  // already there
    EXPECT_TRUE(fu->isDirectoryExist(deep));
    ASSERT_TRUE(fu->writeStringToFile("x", deep + "/f"));
    EXPECT_TRUE(fu->renameFile(deep + "/f", deep + "/g"));
    EXPECT_TRUE(fu->removeFile(deep + "/g"));
    // Unlike creating a folder twice, removing a file that is already gone reports failure.
    EXPECT_FALSE(fu->removeFile(deep + "/g"));
    // Removal goes all the way down: "a" still contains b/c at this point.
    EXPECT_TRUE(fu->removeDirectory(writable.file("a")));
    EXPECT_FALSE(fu->isDirectoryExist(writable.file("a")));
}

TEST(FileUtilsWritablePathTest, DefaultsFollowTheEnvironment) {
    testsupport::TempDir dir;
    auto withEnv = [](const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    };
    // What the test program set is put back at the end.
    std::vector<std::pair<const char*, std::string>> saved;
    // Values are copied into strings because the pointer from getenv may no longer hold once the
    // environment changes. A variable that is not set gets no entry.
    for (const char* name : {"DONKEY_WRITABLE_PATH", "XDG_DATA_HOME", "HOME"})
        if (const char* value = std::getenv(name)) saved.emplace_back(name, value);

    withEnv("DONKEY_WRITABLE_PATH", nullptr);
    withEnv("XDG_DATA_HOME", nullptr);
    withEnv("HOME", dir.path().c_str());
    // The instance is rebuilt after each change of the environment, so that the default path is
    // worked out anew.
    FileUtils::destroyInstance();
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir.path() + "/.local/share/donkey/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/.local/share/donkey"));  // created on demand

    // HOME is still set, so this shows that XDG_DATA_HOME comes first. Here only "donkey/" is
    // added, not the .local/share part.
    withEnv("XDG_DATA_HOME", dir.file("xdg").c_str());
    FileUtils::destroyInstance();
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir.file("xdg") + "/donkey/");

    // Set together with the other two, this variable wins, and its folder is used as it is, with
    // just a closing slash added.
    withEnv("DONKEY_WRITABLE_PATH", dir.file("override").c_str());
    FileUtils::destroyInstance();
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir.file("override") + "/");

    // An explicit call beats even the override variable, and it takes effect on the living
    // instance.
    FileUtils::getInstance()->setWritablePath(dir.file("set"));
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir.file("set") + "/");

    // All three are cleared before the saved ones are put back, so a variable that was unset at
    // the start ends up unset again.
    for (const char* name : {"DONKEY_WRITABLE_PATH", "XDG_DATA_HOME", "HOME"}) withEnv(name, nullptr);
    for (const auto& [name, value] : saved) withEnv(name, value.c_str());
    FileUtils::destroyInstance();
}

}  // namespace
}  // namespace engine
