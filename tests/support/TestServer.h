#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

struct TestCertificates;

// The Node.js test server (tools/test-server/server.js) as a child process
// on a free loopback port. It goes when the object goes, and with the test
// process if that dies first.
class TestServer {
public:
    TestServer() = default;
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Starts it with the certificates and any further options
    // ("--ping-interval", "300", ...); waits until it listens. False (with
    // error()) when it does not come up.
    bool start(const TestCertificates& certs, const std::vector<std::string>& extraArgs = {});
    // The same with a certificate and key of the caller's choice.
    bool start(const std::string& cert, const std::string& key, const std::vector<std::string>& extraArgs = {});
    void stop();

    int port() const { return port_; }
    // "https://127.0.0.1:PORT" + path
    std::string url(const std::string& path = "/") const;
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string error_;
};

}  // namespace testsupport
