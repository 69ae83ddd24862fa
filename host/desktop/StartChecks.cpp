/*
 * Tests the folders the program depends on and turns each problem into a message for the player.
 * The three checks are independent and share one contract: true when the folder is usable, false
 * with `error` filled in. Assets are only read, by parsing every layout found, while the data and
 * picture folders are created when absent. Filesystem calls report through error codes, so an
 * ordinary missing folder does not throw.
 */
#include "host/desktop/StartChecks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/engine/LayoutLoader.h"
#include "platform/engine/layout/LayoutParser.h"
#include "ui/LoadingScene.h"

namespace desktop {
namespace start {

namespace {

namespace fs = std::filesystem;

const char* const kRestore =
    "run the program from a full checkout (git checkout -- assets) and build it again with ./run play, or name "
    "the folder with --assets-dir DIR";

// The bytes a write check puts down: a settings write and a log line fit.
constexpr std::size_t kProbeBytes = 64 * 1024;

// An empty file reads successfully as empty text, leaving the verdict to the parser.
bool readAll(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return !in.bad();
}

}  // namespace

// An empty `chosen` means the folder fixed at build time. `folder` receives the absolute, tidied
// path even on failure: "/a/b/../assets" becomes "/a/assets".
bool checkAssets(const std::string& chosen, std::string& folder, std::string& error) {
    std::error_code ec;
    const fs::path root = fs::absolute(chosen.empty() ? fs::path(DONKEY_ASSETS_DIR) : fs::path(chosen), ec);
    folder = root.lexically_normal().string();
    if (ec || !fs::is_directory(root, ec)) {
        // The message repeats the folder as the player typed it; the full path appears only for
        // the built-in default.
        error = "the game's asset folder " + (chosen.empty() ? folder : chosen) + " is missing: " + kRestore;
        return false;
    }
    // The first screen's layout marks a folder that holds the game.
    const fs::path layouts = root / "layouts";
    const std::string splash = engine::LayoutLoader::fileForLayout(LoadingScene::kLayout);
    if (!fs::is_regular_file(root / splash, ec)) {
        error = "the game's asset folder " + (chosen.empty() ? folder : chosen) + " is missing the game's files (" +
                splash + "): " + kRestore;
        return false;
    }
    // Paths are collected before any file is parsed, so an error while walking the tree, including
    // a missing layouts folder, is reported as such and not as a damaged layout.
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(layouts, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) {
        error = "the game's layouts in " + layouts.string() + " cannot be read: " + ec.message();
        return false;
    }
    // Stops at the first layout that cannot be read or parsed and names it relative to the asset
    // folder.
    for (const fs::path& file : files) {
        std::string text, why;
        engine::layout::LayoutDesc desc;
        if (!readAll(file, text)) {
            why = "it cannot be read";
        } else if (!engine::layout::LayoutParser::parse(text, desc, why)) {
            if (why.empty()) why = "it is not a layout";
        } else {
            continue;
        }
        error = "the layout " + fs::relative(file, root, ec).string() + " in the asset folder " + folder +
                " is damaged (" + why + "): restore it with git checkout -- assets, or name another folder with "
                "--assets-dir DIR";
        return false;
    }
    return true;
}

// An existing folder is fine, and missing parents are created too.
bool prepareDataFolder(const std::string& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        error = "cannot use the data folder " + dir + ": " + (ec ? ec.message() : std::string("not a folder")) +
                "; name another with --data-dir DIR";
        return false;
    }
    // Settings and the log are written there all along: try a write now,
    // through to the disk.
    const std::string probe = (fs::path(dir) / (".donkey-write-check-" + std::to_string(getpid()))).string();
    int failure = 0;
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        failure = errno;
    } else {
        const std::vector<char> bytes(kProbeBytes, 'x');
        std::size_t done = 0;
        while (done < bytes.size() && failure == 0) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            // A signal may interrupt the write before any byte is written; that is no failure, so
            // it is tried again.
            if (n < 0 && errno == EINTR) continue;
            // A write of zero bytes sets no errno and is reported as a full disk; without this the
            // loop would not end.
            if (n <= 0) failure = n < 0 ? errno : ENOSPC;
            else done += static_cast<std::size_t>(n);
        }
        // Some file systems report a full disk or quota only when data is flushed or the file
        // closed, so both results count. The first failure is the one kept.
        if (failure == 0 && ::fsync(fd) != 0) failure = errno;
        if (::close(fd) != 0 && failure == 0) failure = errno;
        ::unlink(probe.c_str());
    }
    if (failure != 0) {
        error = "cannot write in the data folder " + dir + ": " + std::strerror(failure) +
                (failure == ENOSPC ? " (the disk is full: make room" : " (name a folder you may write in") +
                " or choose another with --data-dir DIR)";
        return false;
    }
    return true;
}

// Lighter than the data folder's check: it asks for write permission but writes nothing, so a full
// disk is not noticed here.
bool prepareSnapFolder(const std::string& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec) || ::access(dir.c_str(), W_OK) != 0) {
        error = "cannot save pictures in " + dir + ": " +
                (ec ? ec.message() : !fs::is_directory(dir, ec) ? std::string("not a folder") : std::strerror(errno)) +
                "; name another with --snap-dir DIR";
        return false;
    }
    return true;
}

}  // namespace start
}  // namespace desktop
