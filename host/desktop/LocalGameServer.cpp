/*
 * Runs the Node.js game server as a child process and learns its port from the first line it
 * prints. launch() makes a temporary folder with certificates, forks and keeps the read end of a
 * pipe; waitUntilListening() then reads that pipe once and closes it. stop() ends and reaps the
 * child and removes the folder, and launch() calls it first, so an object runs one server at a
 * time. Beside the object's own fields, one process-wide record holds the child's pid and file
 * paths for the signal handler, so it must be filled and emptied along with them.
 */
#include "host/desktop/LocalGameServer.h"

#include "online/ServerHandler.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

namespace desktop {

namespace {

constexpr int kStartSeconds = 20;
const int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};

// What a signal that ends this process must still undo: kept in plain
// storage, since only async-signal-safe calls may use it.
struct Cleanup {
    volatile pid_t pid = -1;
    char files[4][4096] = {};
    char folder[4096] = {};
    struct sigaction previous[3];
    bool installed = false;
};
Cleanup cleanup;

// strncpy adds no terminator when the source fills the space, so the last byte is set by hand. An
// empty path leaves an empty slot, which the handler skips.
void copyPath(char* to, const std::string& from) {
    std::strncpy(to, from.c_str(), 4095);
    to[4095] = '\0';
}

// The files go before the folder because rmdir removes only an empty one. The earlier action is
// then put back and the signal raised again: it is blocked while its handler runs, so it arrives
// on return and meets that earlier action, by default the end of the process.
void onEndSignal(int sig) {
    if (cleanup.pid > 0) kill(cleanup.pid, SIGTERM);
    for (const char* file : cleanup.files)
        if (file[0] != '\0') unlink(file);
    if (cleanup.folder[0] != '\0') rmdir(cleanup.folder);
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
        if (kEndSignals[i] == sig) sigaction(sig, &cleanup.previous[i], nullptr);
    raise(sig);
}

void installCleanup(pid_t pid, const SessionCertificates& certificates, const std::string& folder) {
    copyPath(cleanup.files[0], certificates.caFile);
    copyPath(cleanup.files[1], certificates.serverCert);
    copyPath(cleanup.files[2], certificates.serverKey);
    copyPath(cleanup.files[3], folder + "/cacert.pem");
    copyPath(cleanup.folder, folder);
    cleanup.pid = pid;
    // A later launch only renews the paths and the pid. Installing again would store this handler
    // as the previous action, and the raised signal would come back to it for ever.
    if (cleanup.installed) return;
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndSignals); ++i) sigaction(kEndSignals[i], &action, &cleanup.previous[i]);
    cleanup.installed = true;
}

void clearCleanup() {
    cleanup.pid = -1;
    for (char* file : cleanup.files) file[0] = '\0';
    cleanup.folder[0] = '\0';
}

std::string tempRoot() {
    const char* dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : "/tmp";
}

}  // namespace

std::string LocalGameServer::scriptPath() {
    const char* chosen = std::getenv("DONKEY_TEST_SERVER");
    if (chosen && *chosen) return chosen;
    return std::string(DONKEY_SOURCE_DIR) + "/tools/test-server/server.js";
}

LocalGameServer::~LocalGameServer() { stop(); }

bool LocalGameServer::start(const Options& options) { return launch(options) && waitUntilListening(); }

bool LocalGameServer::launch(const Options& options) {
    stop();
    logFile_ = options.logFile;
    const std::string script = scriptPath();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(script, ec)) {
        error_ = "the local game server " + script + " is missing: run the program from a full checkout";
        return false;
    }
    const std::string modules = std::filesystem::path(script).parent_path().string() + "/node_modules";
    if (!std::filesystem::is_directory(modules, ec)) {
        error_ = "the local game server's packages (" + modules + ") are missing: run tools/install-deps.sh";
        return false;
    }
    // mkdtemp writes the chosen name over the X's in place, so the string holds the real path
    // afterwards.
    std::string folder = tempRoot() + "/donkey-server-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        error_ = "no folder for the session's certificates in " + tempRoot() + ": " + std::strerror(errno);
        return false;
    }
    folder_ = folder;
    if (!certificates_.make(folder_)) {
        error_ = certificates_.error;
        removeFolder();
        return false;
    }

    std::vector<std::string> args = {"node", script, "--cert", certificates_.serverCert, "--key",
                                     certificates_.serverKey, "--port", std::to_string(options.port),
                                     "--open-social", "1", "--build-version", ServerHandler::kDefaultBuildVersion};
    if (options.seeded) args.insert(args.end(), {"--seed", std::to_string(options.seed)});
    if (!options.stateFile.empty()) args.insert(args.end(), {"--state", options.stateFile});
    // An explicit wait wins over the fast setting: roomWaitMs 800 with fast gives 800, 0 with fast
    // gives 1500, and 0 without it gives 5000.
    const int roomWait = options.roomWaitMs > 0 ? options.roomWaitMs : options.fast ? 1500 : 5000;
    args.insert(args.end(), {"--room-wait", std::to_string(roomWait)});
    if (options.fast)
        args.insert(args.end(),
                    {"--join-wait", "5000", "--filler-delay", "30", "--turn-wait", "300", "--lead-wait", "0",
                     "--deal-wait", "0"});

    int out[2];
    // Close-on-exec keeps both pipe ends out of the server. The copy that dup2 makes on standard
    // output does not carry the flag and so stays open.
    if (pipe2(out, O_CLOEXEC) != 0) {
        error_ = "no pipe for the local game server";
        removeFolder();
        return false;
    }
    // Taken before the fork, so that the child can tell whether its parent died before the death
    // signal was armed; in that case getppid() gives another process and the child leaves at once.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        error_ = "the local game server could not be started (fork)";
        close(out[0]);
        close(out[1]);
        removeFolder();
        return false;
    }
    if (pid == 0) {
        // It goes with this process, however this process ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);
        // A signal mask survives exec, so signals blocked here would stay blocked in the server,
        // SIGTERM from stop() among them.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        dup2(out[1], STDOUT_FILENO);
        const int in = open("/dev/null", O_RDONLY);
        if (in >= 0) dup2(in, STDIN_FILENO);
        const int log = options.logFile.empty() ? open("/dev/null", O_WRONLY)
                                                : open(options.logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (log >= 0) dup2(log, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp("node", argv.data());
        // Reached only when exec failed. The words go down the pipe in place of the port line, and
        // waitUntilListening() knows them by their start, so the two texts must stay alike.
        const char said[] = "no node\n";
        (void)!write(STDOUT_FILENO, said, sizeof said - 1);
        _exit(127);
    }
    close(out[1]);
    pid_ = pid;
    output_ = out[0];
    installCleanup(pid, certificates_, folder_);
    return true;
}

bool LocalGameServer::waitUntilListening() {
    // Without a pipe to read, the answer is whether a port is known already, so a second call
    // after a success returns true at once.
    if (pid_ <= 0 || output_ < 0) return port_ > 0;
    const int fd = output_;
    output_ = -1;
    // Its first line is {"port": N} once it listens.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        // The short poll lets the loop look at the deadline about ten times a second even when the
        // server prints nothing.
        if (poll(&p, 1, 100) <= 0) continue;
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // End of file means that the server closed its output, as it does by exiting, so there is
        // no use in waiting out the deadline.
        if (n <= 0) break;
        line.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    const std::size_t at = line.find("\"port\":");
    if (at == std::string::npos) {
        error_ = line.rfind("no node", 0) == 0
                     ? "Node.js is not installed (the local game server needs `node`): run tools/install-deps.sh, "
                       "or play with --offline"
                     : "the local game server did not start" +
                           (logFile_.empty() ? std::string() : " (see " + logFile_ + ")");
        stop();
        return false;
    }
    // Seven is the length of the key with its quotes and colon. For {"port": 41234} the key is at
    // 1, and atoi reads from 8, skips the blank and stops at the brace.
    port_ = std::atoi(line.c_str() + at + 7);
    return port_ > 0;
}

bool LocalGameServer::stillRunning() {
    if (pid_ <= 0) return false;
    // With WNOHANG, waitpid gives 0 while the child runs and its pid once it has exited, which
    // also reaps it. The pid is then dropped, since the system may give it to another process that
    // stop() would signal.
    if (waitpid(pid_, nullptr, WNOHANG) != pid_) return true;
    pid_ = -1;
    port_ = 0;
    removeFolder();
    return false;
}

void LocalGameServer::stop() {
    if (output_ >= 0) close(output_);
    output_ = -1;
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        bool gone = false;
        // Up to 300 looks 10 ms apart give the server about three seconds to end by itself before
        // SIGKILL, which it cannot ignore; the wait after that reaps it.
        for (int i = 0; i < 300 && !gone; ++i) {
            gone = waitpid(pid_, nullptr, WNOHANG) == pid_;
            if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!gone) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        port_ = 0;
    }
    removeFolder();
}

// Does nothing when no folder is held, so the failure paths, stop() and the destructor may all
// call it. The signal record is emptied last, and until then the handler still knows the paths.
void LocalGameServer::removeFolder() {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    folder_.clear();
    clearCleanup();
}

}  // namespace desktop
