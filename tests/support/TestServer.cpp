/*
 * Runs the Node.js server as a child process and learns its port from the first line it prints.
 * start() ends any earlier child, forks, and reads the child's standard output through a pipe
 * until the line is complete; stop() asks the child to end, then forces it.
 */
#include "tests/support/TestServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "tests/support/TempDir.h"
#include "tests/support/TestCertificates.h"

namespace testsupport {

TestServer::~TestServer() { stop(); }

std::string TestServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

bool TestServer::start(const TestCertificates& certs, const std::vector<std::string>& extraArgs) {
    return start(certs.serverCert, certs.serverKey, extraArgs);
}

bool TestServer::start(const std::string& cert, const std::string& key, const std::vector<std::string>& extraArgs) {
    stop();
    const std::string script = sourceDir() + "/tools/test-server/server.js";
    if (access((sourceDir() + "/tools/test-server/node_modules").c_str(), F_OK) != 0) {
        error_ = "tools/test-server/node_modules is missing: run tools/install-deps.sh";
        return false;
    }
    // Port 0 lets the system pick a free port, so test programs can run side by side; the server
    // reports which one it got.
    std::vector<std::string> args = {"node", script, "--cert", cert, "--key", key,
                                      "--port", "0"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());

    int out[2];
    // Close-on-exec keeps both pipe ends out of the started program; the copy that dup2 makes on
    // standard output does not inherit the flag and stays open.
    if (pipe2(out, O_CLOEXEC) != 0) {
        error_ = "pipe failed";
        return false;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        error_ = "fork failed";
        close(out[0]);
        close(out[1]);
        return false;
    }
    if (pid == 0) {
        // Dies with the test, even when the test is killed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before prctl took effect, and then no signal would come; a
        // changed parent id shows that case.
        if (getppid() != parent) _exit(1);
        dup2(out[1], STDOUT_FILENO);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp("node", argv.data());
        // Reached when execvp fails, for instance with no node on the path. _exit skips the exit
        // handlers copied from the test process.
        _exit(127);
    }
    // The parent must drop its write end, or read would never report end of file when the child
    // dies early.
    close(out[1]);
    pid_ = pid;

    // The first line is {"port": N}.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        // Short waits of 100 ms let the loop look at the 15 s deadline again.
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    const auto at = line.find("\"port\":");
    if (at == std::string::npos) {
        error_ = "test server did not start: " + line;
        stop();
        return false;
    }
    // The 7 skips the characters of "port": with its quotes and colon; atoi then passes over the
    // space, so {"port": 4321} gives 4321.
    port_ = std::atoi(line.c_str() + at + 7);
    return port_ > 0;
}

// Does nothing without a child, so calling it twice is harmless. The child has about 2 s (200
// waits of 10 ms) to end after SIGTERM before SIGKILL; waitpid also reaps it, so no zombie is
// left.
void TestServer::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace testsupport
