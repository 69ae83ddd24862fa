/*
 * Starts a test server on its own certificates and points the app's clients at it. start() must
 * succeed first, because the port and the CA file used by the other methods come from it. The
 * three pointing methods change process-wide singletons, so their effect outlasts the call and
 * reaches whatever uses those clients next.
 */
#include "tests/support/LocalServer.h"

#include <fstream>

#include "online/ChannelServices.h"
#include "online/ServerHandler.h"
#include "platform/engine/FileUtils.h"
#include "platform/network/HttpClient.h"

namespace testsupport {

bool LocalServer::start(const std::vector<std::string>& extraArgs) {
    // The certificates come first because the server is started with them.
    if (!certs_.make(dir_.path())) {
        error_ = certs_.error;
        return false;
    }
    if (!server_.start(certs_, extraArgs)) {
        error_ = server_.error();
        return false;
    }
    return true;
}

bool LocalServer::copyCaFile(const std::string& file) const {
    std::ifstream in(certs_.caFile, std::ios::binary);
    std::ofstream out(file, std::ios::binary);
    out << in.rdbuf();
    // Inserting a stream buffer that yields no characters sets failbit on `out`, so an empty or
    // unopened source gives false as well.
    return in && out;
}

void LocalServer::pointHttpClientHere() const {
    engine::network::HttpClient::getInstance()->setCaFile(certs_.caFile);
}

void LocalServer::pointServerClientHere(const std::string& applicationKey) const {
    pointHttpClientHere();
    ServerHandler::getInstance()->configure("127.0.0.1", server_.port(), applicationKey);
}

bool LocalServer::pointChannelsHere(const TempDir& dir, const std::string& applicationKey,
                                    bool keepSearchPaths) const {
    pointHttpClientHere();
    ChannelServices* services = ChannelServices::getInstance();
    services->host = "127.0.0.1";
    services->socketPort = server_.port();
    services->restPort = server_.port();
    services->applicationKey = applicationKey;
    // On failure the search paths are untouched, but the HTTP client and the channel settings
    // above already point here.
    if (!copyCaFile(dir.file("cacert.pem"))) return false;
    if (keepSearchPaths) engine::FileUtils::getInstance()->addSearchPath(dir.path(), true);
    else engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
    return true;
}

}  // namespace testsupport
