/*
 * Starts a local game server, prints the commands two players need to join it, then waits until a
 * signal arrives or the server dies. The wait doubles as a poll: each timeout is used to check
 * that the server still runs. Start options, printed text and the closing message all belong to
 * this one blocking call.
 */
#include "host/desktop/ServerCommand.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

#include "host/desktop/LocalGameServer.h"

namespace desktop {

namespace {

constexpr int kCannotStart = 3;
constexpr int kRoomWaitMs = 5000;

// Gives the running executable's own path, so the printed commands can be pasted from another
// folder; if the link cannot be read, the bare name is used and must be on the PATH.
std::string programPath() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("donkey") : self.string();
}

}  // namespace

int ServerCommand::run(const Options& options, std::FILE* out) {
    // The ending signals are taken here, one at a time, not by a handler.
    sigset_t ending;
    sigemptyset(&ending);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, sig);
    // Blocking comes before the start, so a Ctrl-C during startup stays pending until sigtimedwait
    // collects it, instead of ending the process with no call to stop().
    sigprocmask(SIG_BLOCK, &ending, nullptr);

    LocalGameServer server;
    LocalGameServer::Options start;
    start.port = options.port;
    start.seeded = options.seeded;
    start.seed = options.seed;
    start.fast = options.fast;
    // Long enough for players of one machine to meet.
    start.roomWaitMs = kRoomWaitMs;
    if (!options.dataDir.empty()) {
        start.logFile = (std::filesystem::path(options.dataDir) / "game-server.log").string();
        start.stateFile = (std::filesystem::path(options.dataDir) / "game-server.json").string();
    }
    if (!server.start(start)) {
        std::fprintf(stderr, "donkey: %s\n", server.error().c_str());
        return kCannotStart;
    }
    // The port is asked of the server once it has started, not copied from the options, where it
    // defaults to 0.
    const std::string address = "127.0.0.1:" + std::to_string(server.port());
    const std::string play = programPath() + " play --server " + address + " --ca " + server.caFile();
    std::fprintf(out,
                 "the local game server listens on %s\n"
                 "its certificate authority: %s\n"
                 "two players on this machine meet there, each in a terminal and a data folder of their own:\n"
                 "  %s --data-dir ~/donkey-player-1\n"
                 "  %s --data-dir ~/donkey-player-2\n"
                 "Random Play on both main menus within %d s of each other seats them in one room.\n"
                 "stop the server with Ctrl-C\n",
                 address.c_str(), server.caFile().c_str(), play.c_str(), play.c_str(), kRoomWaitMs / 1000);
    if (!start.logFile.empty()) std::fprintf(out, "its log: %s\n", start.logFile.c_str());
    std::fflush(out);

    const timespec tick{0, 250 * 1000 * 1000};
    for (;;) {
        siginfo_t info;
        const int sig = sigtimedwait(&ending, &info, &tick);
        if (sig > 0) {
            std::fprintf(out, "stopping the game server\n");
            std::fflush(out);
            server.stop();
            return 0;
        }
        // EAGAIN means a quarter second passed with no signal, and EINTR that some other signal
        // interrupted the wait; both go on to the check below, and other errors end the loop with
        // 1.
        if (sig < 0 && errno != EAGAIN && errno != EINTR) break;
        if (!server.stillRunning()) {
            std::fprintf(stderr, "donkey: the game server stopped by itself\n");
            return 1;
        }
    }
    return 1;
}

}  // namespace desktop
