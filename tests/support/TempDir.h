#pragma once

#include <string>

namespace testsupport {

// A fresh folder under the system's temp folder, removed with everything in
// it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(const std::string& name) const;

private:
    std::string path_;
};

// The repository's root, as the build recorded it.
std::string sourceDir();

}  // namespace testsupport
