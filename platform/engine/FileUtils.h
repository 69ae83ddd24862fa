#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Data.h"
#include "platform/engine/Value.h"

namespace engine {

// Finding, reading and writing files. Names are looked up through an ordered
// list of search paths, and inside each through an ordered list of
// resolution folders (for example "HD/" before ""), so the same name can
// pick a screen-specific variant. Relative search paths hang off the
// resource root (the app's assets), which is always searched last.
// Main thread; the reads are also safe from other threads as long as the
// search paths are not changed meanwhile.
//
// The asset folder the program was built with does not change while it
// runs: while every search path lies inside it, lookups and the files read
// from it are remembered (a table resolves the same pictures and reads the
// same layouts for every seat of every game).
class FileUtils {
public:
    static FileUtils* getInstance();
    // Drops the singleton; the next getInstance() starts from the defaults
    // (tests).
    static void destroyInstance();

    // --- lookup ---
    void setDefaultResourceRootPath(const std::string& path);
    const std::string& getDefaultResourceRootPath() const { return rootPath_; }

    // Replaces the search paths. Each is kept with a trailing '/', relative
    // ones prefixed by the resource root; the root itself is appended last
    // unless already listed.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Folder names tried inside each search path, in order; "" is the path
    // itself. Default: {""}.
    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    void addSearchResolutionsOrder(const std::string& order, bool front = false);
    const std::vector<std::string>& getSearchResolutionsOrder() const { return resolutions_; }

    // The first existing file for the name: an absolute name is taken as is;
    // otherwise for each search path, for each resolution folder:
    // path + dir(name) + resolution + base(name). "" when nothing matches.
    std::string fullPathForFilename(const std::string& filename) const;

    // While this stays the same non-zero number, the name resolves as it did
    // (its look-up is kept); 0 when the name is searched for each time.
    std::uint64_t keptLookupGeneration(const std::string& filename) const;

    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }
    bool isFileExist(const std::string& filename) const;  // through the search paths
    bool isDirectoryExist(const std::string& path) const;
    long getFileSize(const std::string& filename) const;  // -1 when missing

    // Whole-file reads through the search paths; empty when missing.
    std::string getStringFromFile(const std::string& filename) const;
    // The same bytes, shared: a file kept from the built-in asset folder is
    // handed out without a copy. Null when missing.
    std::shared_ptr<const std::string> getSharedStringFromFile(const std::string& filename) const;
    Data getDataFromFile(const std::string& filename) const;

    // --- the writable folder ---
    // Per-user data folder, ending in '/': $DONKEY_WRITABLE_PATH, else
    // $XDG_DATA_HOME/donkey/, else ~/.local/share/donkey/. Created on demand.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Atomic replacement: the data goes to a temporary file beside the
    // target, is synced and then renamed over it, so a reader sees either the
    // old file or the whole new one. The folder must exist.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const Data& data, const std::string& fullPath) const;
    bool writeToFile(const void* bytes, size_t size, const std::string& fullPath) const;

    bool createDirectory(const std::string& path) const;  // with parents; true if it exists
    bool removeFile(const std::string& path) const;
    bool removeDirectory(const std::string& path) const;  // with its contents
    bool renameFile(const std::string& oldPath, const std::string& newPath) const;

    // --- XML property lists ---
    // The root dictionary / array of a plist file; empty (and logged) when
    // the file is missing or malformed.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    ValueMap getValueMapFromData(const char* data, size_t size) const;
    ValueVector getValueVectorFromData(const char* data, size_t size) const;
    // Writes a plist (atomically) whose root is the map / list.
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const;

private:
    FileUtils();
    static std::string defaultWritablePath();
    std::string normaliseSearchPath(const std::string& path) const;
    void ensureRootListed();
    bool readFile(const std::string& filename, std::string& out) const;
    std::string searchFor(const std::string& filename) const;
    // The search paths or their order changed: what was found may not be.
    void lookupsChanged();
    bool insideBuiltInAssets(const std::string& path) const;

    std::string rootPath_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutions_;
    std::string writablePath_;

    // What was found and read inside the built-in asset folder.
    const std::string builtInAssets_;
    bool lookupsKept_ = false;  // every search path lies inside it
    mutable std::mutex keptLock_;
    mutable std::unordered_map<std::string, std::string> keptPaths_;  // name -> full path or ""
    mutable std::atomic<std::uint64_t> keptPathsGeneration_{0};  // new each time keptPaths_ is emptied
    mutable std::unordered_map<std::string, std::shared_ptr<const std::string>> keptFiles_;  // full path -> bytes
    mutable std::size_t keptFileBytes_ = 0;
};

}  // namespace engine
