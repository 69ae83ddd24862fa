#pragma once

#include <cstdint>
#include <string>

#include "host/desktop/LocalGameServer.h"

namespace desktop {

// The game server `donkey play` talks to, and the settings that point the
// game at it: the game server's host, port and application key, the social
// network's provider and picture service, and the roots the HTTP client and
// the socket channels trust. With no server named, the local one is
// started for the session; --offline starts none and the device reports no
// network, as a phone without one would.
class GameServerChoice {
public:
    enum class Kind { Local, Named, Offline };

    struct Request {
        bool offline = false;
        std::string server;  // "HOST:PORT"; empty: the local server
        std::string caFile;  // roots for a named server; empty: the system's
        bool seeded = false;
        std::uint32_t seed = 1;
        bool fast = false;
        std::string dataDir;  // the local server's log and kept state go there
    };

    GameServerChoice() = default;
    ~GameServerChoice();
    GameServerChoice(const GameServerChoice&) = delete;
    GameServerChoice& operator=(const GameServerChoice&) = delete;

    // Before the application is made, in two steps: prepare() starts the
    // local server, complete() waits for it to listen and points the game
    // at the server chosen (work in between overlaps the server's start).
    // False (with error()) when the local server cannot start or the named
    // roots cannot be read.
    bool prepare(const Request& request);
    bool complete();

    Kind kind() const { return kind_; }
    const std::string& host() const { return host_; }
    int port() const { return port_; }
    const LocalGameServer& localServer() const { return local_; }
    const std::string& error() const { return error_; }

    // "HOST:PORT" split; false for anything else.
    static bool splitAddress(const std::string& address, std::string& host, int& port);

private:
    // `identity`: what the social network's kept session belongs to (empty:
    // the provider's address).
    void pointAt(const std::string& host, int port, const std::string& caFile, const std::string& identity);
    void pointNowhere();

    Kind kind_ = Kind::Offline;
    std::string host_;
    int port_ = 0;
    LocalGameServer local_;
    std::string namedRoots_;
    std::string localIdentity_;
    std::string error_;
};

}  // namespace desktop
