/*
 * Works under the directory named by DONKEY_WRITABLE_PATH; path_ is set only as the last step, so
 * an early return leaves the destructor nothing to remove.
 */
#include "bench/support/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace benchsupport {

ScratchFolder::ScratchFolder(const std::string& name) {
    const char* own = std::getenv("DONKEY_WRITABLE_PATH");
    // With an empty name, remove_all would clear the writable folder itself.
    if (own == nullptr || *own == '\0' || name.empty()) return;
    const std::filesystem::path dir = std::filesystem::path(own) / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (!std::filesystem::create_directories(dir, ec)) return;
    path_ = dir.string();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace benchsupport
