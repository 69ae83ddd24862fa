#include "tests/host/DonkeyRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace donkeytest {

std::string programPath() {
    const char* dir = std::getenv("DONKEY_BINARY_DIR");
    return std::string(dir ? dir : ".") + "/host/desktop/donkey";
}

namespace {

std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

Run runDonkey(const std::string& args, const std::string& input, const std::string& workDir,
              const std::string& env) {
    const std::string in = workDir + "/stdin.txt";
    const std::string err = workDir + "/stderr.txt";
    std::ofstream(in) << input;
    const std::string command =
        env + " " + quote(programPath()) + " " + args + " <" + quote(in) + " 2>" + quote(err);
    Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(err);
    run.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
    return run;
}

}  // namespace donkeytest
