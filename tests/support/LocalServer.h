#pragma once

#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestServer.h"

namespace testsupport {

// The test server with throw-away certificates of its own, as a test
// program's fixtures start it once for all their tests (SetUpTestSuite).
class LocalServer {
public:
    // Makes the certificates and starts the server with them and any further
    // options; false (with error()) when either fails.
    bool start(const std::vector<std::string>& extraArgs = {});
    bool running() const { return server_.port() > 0; }

    const TestServer& server() const { return server_; }
    TestServer& server() { return server_; }
    const TestCertificates& certs() const { return certs_; }
    const std::string& error() const { return error_; }

    // Copies the CA's certificate to `file` (where the client looks for
    // "cacert.pem"); false when it cannot be written.
    bool copyCaFile(const std::string& file) const;

    // Point the clients at this server. The HTTP client trusts its CA alone.
    void pointHttpClientHere() const;
    // That, and the game-server client sends here under `applicationKey`.
    void pointServerClientHere(const std::string& applicationKey) const;
    // That, and the socket channels connect here (host, socket and REST
    // port, `applicationKey`), finding the CA as "cacert.pem" in `dir`,
    // which becomes the only search path (or, with `keepSearchPaths`, the
    // first of those set); false when it cannot be written.
    bool pointChannelsHere(const TempDir& dir, const std::string& applicationKey, bool keepSearchPaths = false) const;

private:
    // Declared in this order so that the server goes before its files.
    TempDir dir_;
    TestCertificates certs_;
    TestServer server_;
    std::string error_;
};

}  // namespace testsupport
