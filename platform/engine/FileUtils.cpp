/*
 * Finds files by name through search paths and resolution folders, reads them whole, and replaces
 * files on disk through a synced temporary. Reads pass through fullPathForFilename(), which takes
 * a remembered answer or calls searchFor(), and then getSharedStringFromFile(), which the copying
 * readers and plist loaders build on. Changes to the search lists end in lookupsChanged(), which
 * decides afresh whether answers may be remembered and drops the old ones. The mutable caches are
 * guarded by keptLock_, which is released during disk access; the search lists themselves have no
 * lock. Plist writers go through writeToFile() like the other writers.
 */
#include "platform/engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/engine/NoDestructor.h"
#include "platform/engine/Plist.h"

namespace engine {
namespace {

// Holds the one instance; the reference lets getInstance() fill the same pointer that
// destroyInstance() empties.
std::unique_ptr<FileUtils>& slot() {
    static engine::NoDestructor<std::unique_ptr<FileUtils>> instance;
    return *instance;
}

// An empty path stays empty rather than turning into "/", which would mean the filesystem root.
// "HD" becomes "HD/" and "HD/" is unchanged, so results can be compared as strings.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// stat() follows symbolic links, so a link to a regular file counts, while a folder or a path that
// cannot be examined does not.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Writes all bytes, retrying short writes and interruptions.
bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, bytes, size);
        if (n < 0) {
            // Interrupted before anything was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // A short write moves on by what was taken: after 4096 of 10000 bytes, the next call
        // offers the remaining 5904.
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Flushes the folder entry, so that a rename survives a crash and not just the file's contents.
// This is best effort: a folder that cannot be opened is skipped, and a bare file name means the
// current folder.
void syncDirectoryOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    auto& instance = slot();
    // Built on first use, and again after destroyInstance(), which leaves pointers handed out
    // earlier dangling.
    if (!instance) instance.reset(new FileUtils());
    return instance.get();
}

void FileUtils::destroyInstance() { slot().reset(); }

FileUtils::FileUtils()
    : rootPath_(withSlash(DONKEY_ASSETS_DIR)),
      resolutions_{""},
      writablePath_(defaultWritablePath()),
      builtInAssets_(withSlash(DONKEY_ASSETS_DIR)) {
    // The root must be listed first, because lookupsChanged() judges the search paths as they
    // stand.
    ensureRootListed();
    lookupsChanged();
}

std::string FileUtils::defaultWritablePath() {
    const char* env = std::getenv("DONKEY_WRITABLE_PATH");
    // Taken as given, without "donkey/" added; an empty variable counts as unset.
    if (env && *env) return withSlash(env);
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over, so the choice falls through to HOME.
    if (xdg && *xdg == '/') return withSlash(xdg) + "donkey/";
    const char* home = std::getenv("HOME");
    if (home && *home) return withSlash(home) + ".local/share/donkey/";
    // Last resort when no variable helps: a "donkey/" folder under the system's temporary
    // directory.
    return withSlash(std::filesystem::temp_directory_path().string()) + "donkey/";
}

// --- lookup ---

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    // Search paths made from the old root keep pointing there; callers set
    // the root first and the search paths after it.
    searchPaths_.erase(std::remove(searchPaths_.begin(), searchPaths_.end(), rootPath_), searchPaths_.end());
    // The old root has to leave the list before this assignment, since it is found there by its
    // value.
    rootPath_ = withSlash(path);
    ensureRootListed();
    lookupsChanged();
}

// With the root "/r/", "img" becomes "/r/img/" and "" becomes the root itself. Comparing these
// full forms is what lets the callers spot duplicates.
std::string FileUtils::normaliseSearchPath(const std::string& path) const {
    if (isAbsolutePath(path)) return withSlash(path);
    return withSlash(rootPath_ + path);
}

// Keeps the rule that the root is in the list. A root the caller has already placed keeps its
// position; otherwise it goes last.
void FileUtils::ensureRootListed() {
    for (const auto& p : searchPaths_)
        if (p == rootPath_) return;
    searchPaths_.push_back(rootPath_);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths) {
        std::string full = normaliseSearchPath(p);
        // A duplicate keeps its first, higher-priority position.
        if (std::find(searchPaths_.begin(), searchPaths_.end(), full) == searchPaths_.end())
            searchPaths_.push_back(full);
    }
    ensureRootListed();
    lookupsChanged();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string full = normaliseSearchPath(path);
    // A path already listed is not moved, even when `front` is set.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), full) != searchPaths_.end()) return;
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), full);
    } else {
        // Before the root, which stays the last resort.
        auto root = std::find(searchPaths_.begin(), searchPaths_.end(), rootPath_);
        searchPaths_.insert(root, full);
    }
    lookupsChanged();
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) {
    resolutions_.clear();
    for (const auto& r : order) {
        std::string folder = withSlash(r);
        if (std::find(resolutions_.begin(), resolutions_.end(), folder) == resolutions_.end())
            resolutions_.push_back(folder);
    }
    // "" must be present, or files lying directly in a search path would not be found. The list is
    // therefore never empty, which addSearchResolutionsOrder() relies on when it calls back().
    if (std::find(resolutions_.begin(), resolutions_.end(), "") == resolutions_.end()) resolutions_.push_back("");
    lookupsChanged();
}

void FileUtils::addSearchResolutionsOrder(const std::string& order, bool front) {
    std::string folder = withSlash(order);
    if (std::find(resolutions_.begin(), resolutions_.end(), folder) != resolutions_.end()) return;
    // Without `front`, the folder goes just before a trailing "", which stays the last choice:
    // {"HD/", ""} plus "SD" gives {"HD/", "SD/", ""}. If "" is not last, the folder goes at the
    // end.
    if (front) resolutions_.insert(resolutions_.begin(), folder);
    else resolutions_.insert(resolutions_.end() - 1 + (resolutions_.back().empty() ? 0 : 1), folder);
    lookupsChanged();
}

namespace {
// Bounds on what is remembered of the built-in asset folder.
constexpr std::size_t kMaxKeptPaths = 4096;
// Per file, 1 MiB; larger files are read from disk on each request.
constexpr std::size_t kMaxKeptFile = 1u << 20;
// For all kept files together, 16 MiB.
constexpr std::size_t kMaxKeptFileBytes = 16u << 20;

// Deliberately coarse: a name such as "a..b.png" matches too, which only costs it the cache.
bool climbsOut(const std::string& path) {
    return path.find("..") != std::string::npos;
}

// Unique among all instances: a cache that outlives one never takes its
// successor's look-ups for the ones it knew.
std::uint64_t newLookupGeneration() {
    static std::atomic<std::uint64_t> last{0};
    // The first number is 1, which leaves 0 free to mean "not kept".
    return ++last;
}
}  // namespace

bool FileUtils::insideBuiltInAssets(const std::string& path) const {
    // The trailing '/' of the prefix matters: with "/app/assets/", the path "/app/assets2/x" is
    // not inside.
    return path.compare(0, builtInAssets_.size(), builtInAssets_) == 0 && !climbsOut(path);
}

void FileUtils::lookupsChanged() {
    // One path outside the asset folder turns remembering off for every name, because a file
    // appearing there could change the answer.
    lookupsKept_ = std::all_of(searchPaths_.begin(), searchPaths_.end(),
                               [this](const std::string& path) { return insideBuiltInAssets(path); });
    std::lock_guard<std::mutex> hold(keptLock_);
    // keptFiles_ is left alone: it is keyed by full path, so its bytes stay right whatever the
    // search order.
    keptPaths_.clear();
    keptPathsGeneration_ = newLookupGeneration();
}

std::uint64_t FileUtils::keptLookupGeneration(const std::string& filename) const {
    // These are the cases fullPathForFilename() does not remember, so the two conditions must be
    // changed together.
    if (!lookupsKept_ || filename.empty() || isAbsolutePath(filename) || climbsOut(filename)) return 0;
    return keptPathsGeneration_.load();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return std::string();
    // Absolute names bypass the search lists and are checked on disk each time.
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : std::string();
    const bool keep = lookupsKept_ && !climbsOut(filename);
    if (keep) {
        std::lock_guard<std::mutex> hold(keptLock_);
        const auto known = keptPaths_.find(filename);
        // The remembered answer may be "", so a name that was not found is not searched for again
        // either.
        if (known != keptPaths_.end()) return known->second;
    }
    // Searched without the lock, so slow disk checks don't hold up other threads. Two threads may
    // search for the same name at once; emplace() below then keeps the first answer.
    std::string found = searchFor(filename);
    if (keep) {
        std::lock_guard<std::mutex> hold(keptLock_);
        // The table is emptied whole when full. The new generation tells holders of the old number
        // that their name may no longer be kept.
        if (keptPaths_.size() >= kMaxKeptPaths) {
            keptPaths_.clear();
            keptPathsGeneration_ = newLookupGeneration();
        }
        keptPaths_.emplace(filename, found);
    }
    return found;
}

std::string FileUtils::searchFor(const std::string& filename) const {
    const size_t slash = filename.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : filename.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? filename : filename.substr(slash + 1);
    for (const auto& path : searchPaths_) {
        for (const auto& resolution : resolutions_) {
            // The resolution folder goes between the name's folder and its base: "ui/ok.png" with
            // "/r/" and "HD/" tries "/r/ui/HD/ok.png". The path loop is outermost, so a plain file
            // in an earlier path wins over an "HD/" one in a later path.
            std::string candidate = path + dir + resolution + base;
            if (isRegularFile(candidate)) return candidate;
        }
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
    // A relative folder is looked for under the resource root only, not through the search paths.
    std::string full = isAbsolutePath(path) ? path : rootPath_ + path;
    struct stat st {};
    return ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

long FileUtils::getFileSize(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    struct stat st {};
    if (full.empty() || ::stat(full.c_str(), &st) != 0) return -1;
    return static_cast<long>(st.st_size);
}

bool FileUtils::readFile(const std::string& filename, std::string& out) const {
    // Cleared first, so a failed read leaves `out` empty; getStringFromFile() relies on this to
    // ignore the result.
    out.clear();
    const std::shared_ptr<const std::string> bytes = getSharedStringFromFile(filename);
    if (!bytes) return false;
    out = *bytes;
    return true;
}

std::shared_ptr<const std::string> FileUtils::getSharedStringFromFile(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    if (full.empty()) return nullptr;
    // Judged by the resolved path, so an asset file is kept even when other search paths lie
    // outside the asset folder.
    const bool keep = insideBuiltInAssets(full);
    if (keep) {
        std::lock_guard<std::mutex> hold(keptLock_);
        const auto known = keptFiles_.find(full);
        if (known != keptFiles_.end()) return known->second;
    }
    FILE* f = std::fopen(full.c_str(), "rb");
    if (!f) {
        log("FileUtils: cannot open %s: %s", full.c_str(), std::strerror(errno));
        return nullptr;
    }
    auto out = std::make_shared<std::string>();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
    // fread() returns 0 both at the end and on an error; only ferror() tells them apart, and it
    // must be asked before fclose().
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) {
        log("FileUtils: read error on %s", full.c_str());
        return nullptr;
    }
    if (keep && out->size() <= kMaxKeptFile) {
        std::lock_guard<std::mutex> hold(keptLock_);
        // With 15.5 MiB kept, a 0.75 MiB file would make 16.25 MiB, so everything is dropped and
        // only the new file is counted. Callers still holding dropped bytes keep them alive
        // through their shared_ptr.
        if (keptFileBytes_ + out->size() > kMaxKeptFileBytes) {
            keptFiles_.clear();
            keptFileBytes_ = 0;
        }
        // Counted only if inserted, since another thread may have stored the same file during the
        // read.
        if (keptFiles_.emplace(full, out).second) keptFileBytes_ += out->size();
    }
    return out;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string out;
    readFile(filename, out);
    return out;
}

Data FileUtils::getDataFromFile(const std::string& filename) const {
    std::string out;
    if (!readFile(filename, out)) return Data();
    return Data(reinterpret_cast<const unsigned char*>(out.data()), out.size());
}

// --- the writable folder ---

std::string FileUtils::getWritablePath() const {
    // A failure here is only logged; the path is returned all the same.
    createDirectory(writablePath_);
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    // An empty path goes back to the default, worked out again from the environment.
    writablePath_ = path.empty() ? defaultWritablePath() : withSlash(path);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return writeToFile(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) const {
    return writeToFile(data.getBytes(), data.getSize(), fullPath);
}

bool FileUtils::writeToFile(const void* bytes, size_t size, const std::string& fullPath) const {
    if (fullPath.empty() || fullPath.back() == '/') {
        log("FileUtils: cannot write to \"%s\": not a file path", fullPath.c_str());
        return false;
    }
    std::string temp = fullPath + ".tmp-XXXXXX";
    // mkstemp() overwrites the X's in place, so `temp` then holds the real name for rename() or
    // unlink(). Being in the target's folder lets rename() replace the target in one step.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        log("FileUtils: cannot create a temporary file for %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    // mkstemp makes the file 0600; written files are ordinary data files.
    ::fchmod(fd, 0644);
    // Synced before the rename, so that a crash cannot leave the target's name on a file whose
    // data never reached the disk.
    bool ok = writeAll(fd, static_cast<const char*>(bytes), size) && ::fsync(fd) == 0;
    // Saved now, because close() and unlink() may overwrite errno before it is logged.
    int err = errno;
    // close() can report a late write error; an earlier error takes precedence in the log.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), fullPath.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(err));
        return false;
    }
    syncDirectoryOf(fullPath);
    return true;
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // This test decides, not the error from creating: a folder that already exists, or that
    // another process has just made, is a success.
    if (std::filesystem::is_directory(path, ec)) return true;
    log("FileUtils: cannot create folder %s", path.c_str());
    return false;
}

bool FileUtils::removeFile(const std::string& path) const {
    if (::unlink(path.c_str()) == 0) return true;
    log("FileUtils: cannot remove %s: %s", path.c_str(), std::strerror(errno));
    return false;
}

bool FileUtils::removeDirectory(const std::string& path) const {
    std::error_code ec;
    // A missing folder is no error here and gives true, unlike removeFile(), which logs a missing
    // file and gives false.
    std::filesystem::remove_all(path, ec);
    if (!ec) return true;
    log("FileUtils: cannot remove folder %s: %s", path.c_str(), ec.message().c_str());
    return false;
}

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const {
    if (::rename(oldPath.c_str(), newPath.c_str()) == 0) return true;
    log("FileUtils: cannot rename %s to %s: %s", oldPath.c_str(), newPath.c_str(), std::strerror(errno));
    return false;
}

// --- XML property lists ---

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    std::string text;
    // An empty file is read successfully and goes on to the parser; only a failed read ends here.
    if (!readFile(filename, text)) {
        log("FileUtils: plist %s not found", filename.c_str());
        return ValueMap();
    }
    return plist::parseMap(text.data(), text.size(), filename);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    std::string text;
    if (!readFile(filename, text)) {
        log("FileUtils: plist %s not found", filename.c_str());
        return ValueVector();
    }
    return plist::parseVector(text.data(), text.size(), filename);
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) const {
    return plist::parseMap(data, size, "(data)");
}

ValueVector FileUtils::getValueVectorFromData(const char* data, size_t size) const {
    return plist::parseVector(data, size, "(data)");
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
    return writeStringToFile(plist::write(Value(map)), fullPath);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const {
    return writeStringToFile(plist::write(Value(vector)), fullPath);
}

}  // namespace engine
