/*
 * Makes and removes a test's scratch folder, and finds the source tree.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "donkey-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form does not throw on a failed removal, which would end the program from a
    // destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

std::string sourceDir() {
    // The environment variable, when set, wins over the path compiled in.
    if (const char* env = std::getenv("DONKEY_SOURCE_DIR")) return env;
    return DONKEY_SOURCE_DIR;
}

}  // namespace testsupport
