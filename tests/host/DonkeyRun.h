#pragma once

#include <string>

namespace donkeytest {

struct Run {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs a shell command with `input` on its standard input; files go in
// `workDir`.
Run runCommand(const std::string& command, const std::string& input, const std::string& workDir);
// A text as one shell word.
std::string quote(const std::string& text);

// Runs the built `donkey` with `args` (shell words), `input` on its standard
// input and `env` (NAME=VALUE words, or a shell prefix such as "cd DIR &&")
// before it; files go in `workDir`.
Run runDonkey(const std::string& args, const std::string& input, const std::string& workDir,
              const std::string& env = "");
// Starts `donkey` with `args` and no input, reads its output until it holds
// `awaited` (or the program ends), then stops it; the output read.
std::string readUntil(const std::string& args, const std::string& awaited);
std::string programPath();

}  // namespace donkeytest
