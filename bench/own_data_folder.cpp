// Built into every benchmark program (and the strength table): the game's writable folder (settings,
// analytics, cached pictures) defaults to a fresh folder of the program's
// own, removed at its end, so a benchmark that sets no folder never writes
// the player's.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class OwnDataFolder {
public:
    // Made before main, so before the file utilities read the default.
    OwnDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "donkey-bench-data-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        ::setenv("DONKEY_WRITABLE_PATH", path_.c_str(), 1);
    }
    ~OwnDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    OwnDataFolder(const OwnDataFolder&) = delete;
    OwnDataFolder& operator=(const OwnDataFolder&) = delete;

private:
    std::string path_;
};

const OwnDataFolder ownDataFolder;

}  // namespace
