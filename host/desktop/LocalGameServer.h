#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "host/desktop/SessionCertificates.h"

namespace desktop {

// The project's game server (tools/test-server, on Node.js) run on loopback
// for this process, reporting this game's build as the store's: certificates made for the session in a folder of its
// own, a free port (or the one asked for), its log in a file. It stops, and
// its folder goes, when the object goes, when this process is ended by
// SIGINT, SIGTERM or SIGHUP, and (the server) when this process dies.
class LocalGameServer {
public:
    // The application key the server knows its clients by.
    static constexpr const char* kApplicationKey = "60718";

    struct Options {
        int port = 0;            // 0: a free one
        bool seeded = false;     // every random room deals `seed`
        std::uint32_t seed = 1;
        // Short waits (a room's wait, the server's moves, a player's turn),
        // for scripted and fast-forwarded sessions.
        bool fast = false;
        // How long a random room waits for players before the server's own
        // take the empty seats (ms); 0: 5 s, or 1.5 s when fast.
        int roomWaitMs = 0;
        std::string logFile;     // the server's own lines; empty: discarded
        // Where its players and accounts are kept between runs, as a game
        // server keeps them; empty: nothing is kept.
        std::string stateFile;
    };

    LocalGameServer() = default;
    ~LocalGameServer();
    LocalGameServer(const LocalGameServer&) = delete;
    LocalGameServer& operator=(const LocalGameServer&) = delete;

    // False (with error()) when the certificates, Node.js or the server
    // cannot be had; says what to install or do. The same as launch(), then
    // waitUntilListening().
    bool start(const Options& options);
    // Makes the certificates and starts the server without waiting for it
    // (it takes a few hundred milliseconds), so that other work can go on.
    bool launch(const Options& options);
    // Until the launched server listens (its port known); false when it
    // did not come up.
    bool waitUntilListening();
    void stop();

    bool running() const { return pid_ > 0; }
    // Asks the system: false once the server has exited.
    bool stillRunning();
    int port() const { return port_; }
    // The session authority's certificate: what a client trusts.
    const std::string& caFile() const { return certificates_.caFile; }
    const std::string& folder() const { return folder_; }
    const std::string& error() const { return error_; }

    // Where the server's script is: $DONKEY_TEST_SERVER, else the checkout's.
    static std::string scriptPath();

private:
    void removeFolder();

    pid_t pid_ = -1;
    int port_ = 0;
    int output_ = -1;  // the server's standard output until its port is read
    std::string logFile_;
    std::string folder_;
    SessionCertificates certificates_;
    std::string error_;
};

}  // namespace desktop
