/*
 * Runs the built program for tests in two ways: to its end through the shell, with input and error
 * output in files, or only until an awaited text appears, after which it is stopped.
 */
#include "tests/host/DonkeyRun.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace donkeytest {

std::string programPath() {
    // Absolute: a run may start in another folder.
    const char* dir = std::getenv("DONKEY_BINARY_DIR");
    return std::filesystem::absolute(std::string(dir ? dir : ".") + "/host/desktop/donkey").string();
}

std::string quote(const std::string& s) {
    std::string out = "'";
    // A quote inside closes the word, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

Run runCommand(const std::string& command, const std::string& input, const std::string& workDir) {
    const std::string in = workDir + "/stdin.txt";
    const std::string err = workDir + "/stderr.txt";
    // The temporary stream closes at the end of this statement, so the input is on disk before the
    // command opens it.
    std::ofstream(in) << input;
    Run run;
    FILE* pipe = popen((command + " <" + quote(in) + " 2>" + quote(err)).c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    // Waits for the command to end, so the error file is complete when read below.
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(err);
    run.err.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
    return run;
}

Run runDonkey(const std::string& args, const std::string& input, const std::string& workDir,
              const std::string& env) {
    return runCommand(env + " " + quote(programPath()) + " " + args, input, workDir);
}

std::string readUntil(const std::string& args, const std::string& awaited) {
    int out[2];
    if (pipe(out) != 0) return std::string();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // `exec` replaces the shell, so `pid` is the program itself and receives the signal.
        execl("/bin/sh", "sh", "-c", ("exec " + quote(programPath()) + " " + args + " </dev/null").c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held this end open, read() would never report the end of output.
    close(out[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    // Searches the whole text each time, as the awaited words may be split between two reads.
    while (text.find(awaited) == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    // After a failed fork `pid` is -1, and kill(-1) would signal every process it may reach.
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    return text;
}

}  // namespace donkeytest
