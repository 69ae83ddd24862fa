#pragma once

#include <string>

namespace donkeytest {

struct Run {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the built `donkey` with `args` (shell words), `input` on its standard
// input and `env` (NAME=VALUE words) before it; files go in `workDir`.
Run runDonkey(const std::string& args, const std::string& input, const std::string& workDir,
              const std::string& env = "");
std::string programPath();

}  // namespace donkeytest
