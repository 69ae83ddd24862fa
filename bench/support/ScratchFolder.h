#pragma once

#include <string>

namespace benchsupport {

// A fresh folder inside the benchmark program's own writable folder
// (bench/own_data_folder.cpp), emptied when made and removed when it goes,
// so a benchmark's settings and files start clean and never reach the
// player's folder. Not ok() outside a benchmark program.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    // No trailing slash; empty when not ok().
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace benchsupport
