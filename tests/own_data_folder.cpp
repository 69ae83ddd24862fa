// Built into every test program: the game's writable folder (settings, cached
// pictures, downloads) defaults to a fresh folder of the program's own,
// removed at its end, so a test that sets no folder never reaches the
// player's. ctest runs each test in a process of its own, so each test has a
// folder of its own. Its HOME and XDG_DATA_HOME point at a guarded folder that
// must stay empty (tests/data_folder_guard.cmake).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class OwnDataFolder : public ::testing::Environment {
public:
    // Made before the first test (and before the environments a program's
    // own main adds), not when the tests are only listed.
    void SetUp() override {
        // Under ctest, in the build tree, where the next run's first test
        // clears what a killed test left; else in the temp folder.
        const char* build = std::getenv("DONKEY_BINARY_DIR");
        std::filesystem::path base = std::filesystem::temp_directory_path();
        if (build != nullptr && *build != '\0') base = std::filesystem::path(build) / "tests" / "data-folders";
        std::error_code ec;
        std::filesystem::create_directories(base, ec);
        std::string pattern = (base / "donkey-test-data-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        // The default is read when the file utilities are made.
        ::setenv("DONKEY_WRITABLE_PATH", path_.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::string path_;
};

[[maybe_unused]] ::testing::Environment* const ownDataFolder = ::testing::AddGlobalTestEnvironment(new OwnDataFolder);

}  // namespace
