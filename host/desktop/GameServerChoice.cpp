/*
 * Settles which game server the session uses and writes its address into the settings and the
 * channel services. prepare comes first: it picks offline, a named server or a local one, and
 * checks the request or launches the server. complete then publishes the address, for a local
 * server only after it listens and its port can be read. When either returns false, error_ holds
 * the reason.
 */
#include "host/desktop/GameServerChoice.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "online/ChannelServices.h"
#include "online/ServerHandler.h"
#include "platform/engine/UserDefault.h"
#include "platform/kit/DesktopSocialNetwork.h"
#include "platform/network/HttpClient.h"
#include "ui/SocialPictureAddress.h"

namespace desktop {

namespace {

// The roots of a system without a named authority (Debian's bundle).
constexpr const char* kSystemRoots = "/etc/ssl/certs/ca-certificates.crt";

}  // namespace

GameServerChoice::~GameServerChoice() = default;

// Splits at the last colon and needs something on both sides: "localhost:8443" gives localhost and
// 8443, while ":8443" and "localhost:" are refused. The last check runs after host and port are
// written, so their values count only when the result is true.
bool GameServerChoice::splitAddress(const std::string& address, std::string& host, int& port) {
    const std::size_t colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= address.size()) return false;
    const std::string digits = address.substr(colon + 1);
    // Digits only, which also rules out a sign, and at most five of them, so atoi cannot overflow.
    // "70000" passes here and is refused by the range test.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 5) return false;
    const int number = std::atoi(digits.c_str());
    if (number < 1 || number > 65535) return false;
    host = address.substr(0, colon);
    port = number;
    // The host goes unchanged into an https address in pointAt, so one that carries a path, a
    // query, a user name or a space is refused.
    return host.find_first_of("/?#@ ") == std::string::npos;
}

// Offline wins over a named server, and a named server over the local one. kind_ is set only once
// the chosen branch has succeeded, and complete relies on it.
bool GameServerChoice::prepare(const Request& request) {
    if (request.offline) {
        kind_ = Kind::Offline;
        pointNowhere();
        // The host classes then tell the game there is no network.
        setenv("DONKEY_HOST_NETWORK", "false", 1);
        return true;
    }
    if (!request.server.empty()) {
        if (!splitAddress(request.server, host_, port_)) {
            error_ = "--server takes HOST:PORT, not '" + request.server + "'";
            return false;
        }
        std::error_code ec;
        const std::string roots = request.caFile.empty() ? std::string(kSystemRoots) : request.caFile;
        // The first test rules out a folder, the second shows that the file can be opened. Passing
        // ec turns a file system error into a plain false instead of an exception.
        if (!std::filesystem::is_regular_file(roots, ec) || !std::ifstream(roots)) {
            error_ = "the certificate authority file " + roots + " cannot be read";
            return false;
        }
        kind_ = Kind::Named;
        // Stored as an absolute path so that a later change of the working directory does not
        // change which file is meant.
        namedRoots_ = std::filesystem::absolute(roots, ec).string();
        return true;
    }
    LocalGameServer::Options options;
    options.seeded = request.seeded;
    options.seed = request.seed;
    options.fast = request.fast;
    if (!request.dataDir.empty()) {
        options.logFile = (std::filesystem::path(request.dataDir) / "game-server.log").string();
        options.stateFile = (std::filesystem::path(request.dataDir) / "game-server.json").string();
        // Its port is new each launch, its social network's sessions are
        // kept in that file: a kept login belongs to the file.
        localIdentity_ = "local game server " + options.stateFile;
    }
    if (!local_.launch(options)) {
        error_ = local_.error();
        return false;
    }
    kind_ = Kind::Local;
    host_ = "127.0.0.1";
    return true;
}

bool GameServerChoice::complete() {
    // Offline was finished in prepare and a named server's address is already known, so only the
    // local server goes on to the wait below.
    switch (kind_) {
        case Kind::Offline: return true;
        case Kind::Named: pointAt(host_, port_, namedRoots_, ""); return true;
        case Kind::Local: break;
    }
    if (!local_.waitUntilListening()) {
        error_ = local_.error();
        return false;
    }
    port_ = local_.port();
    pointAt(host_, port_, local_.caFile(), localIdentity_);
    return true;
}

void GameServerChoice::pointAt(const std::string& host, int port, const std::string& caFile,
                               const std::string& identity) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    const std::string base = "https://" + host + ":" + std::to_string(port);
    settings->setStringForKey(ServerHandler::kHostKey, host);
    settings->setIntegerForKey(ServerHandler::kPortKey, port);
    // The server's key: one the player set, else the local server's.
    if (settings->getStringForKey(ServerHandler::kApplicationKeyKey, "").empty())
        settings->setStringForKey(ServerHandler::kApplicationKeyKey, LocalGameServer::kApplicationKey);
    settings->setStringForKey(engine::network::HttpClient::kCaFileKey, caFile);
    settings->setStringForKey(kit::DesktopSocialNetwork::kProviderSetting, base + "/social");
    settings->setStringForKey(kit::DesktopSocialNetwork::kProviderIdentitySetting, identity);
    settings->setStringForKey(kSocialPictureAddressSetting, base + "/pictures");
    // The game server serves its socket channels on the same port.
    ChannelServices* channels = ChannelServices::getInstance();
    channels->socketPort = port;
    channels->caFile = caFile;
}

// Overwrites the host and the social provider with empty values, so that an address already in the
// settings is not kept for an offline session.
void GameServerChoice::pointNowhere() {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(ServerHandler::kHostKey, "");
    settings->setStringForKey(kit::DesktopSocialNetwork::kProviderSetting, "");
    settings->setStringForKey(kit::DesktopSocialNetwork::kProviderIdentitySetting, "");
}

}  // namespace desktop
