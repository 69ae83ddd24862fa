/*
 * Gives a network test a clean engine state and a local server to talk to. Set-up stops when the
 * server is down; otherwise it moves settings and files into a temporary folder and replaces the
 * HTTP client, and tests then reach both ends through short accessors. A separate helper listens
 * on a loopback port without accepting, so a test can ask afterwards whether a client connected.
 */
#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "platform/network/HttpClient.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/TempDir.h"
#include "tests/support/LocalServerSuite.h"

namespace networktest {

// A test CA, the Node.js peer serving with it (one per test program), a
// fresh director, writable folder and settings store per test.
class NetworkTest : public testsupport::LocalServerSuite<> {
protected:
    void SetUp() override {
        ASSERT_TRUE(serverRunning()) << "no test server";
        mainThread = std::this_thread::get_id();
        engine::Director::getInstance()->reset();
        engine::UserDefault::setDatabasePath(work.file("settings.sqlite"));
        writable = work.path() + "/writable/";
        engine::FileUtils::getInstance()->createDirectory(writable);
        engine::FileUtils::getInstance()->setWritablePath(writable);
        // The client takes its settings from the store, so the old one is dropped only after the
        // store's path has changed.
        engine::network::HttpClient::destroyInstance();
        local().pointHttpClientHere();
    }
    void TearDown() override {
        engine::network::HttpClient::destroyInstance();
        engine::Director::getInstance()->reset();
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setDatabasePath("");
    }

    static engine::network::HttpClient* http() { return engine::network::HttpClient::getInstance(); }
    static const testsupport::TestCertificates& certs() { return local().certs(); }
    static testsupport::TestServer& server() { return local().server(); }
    static std::string url(const std::string& path) { return local().server().url(path); }
    bool onMainThread() const { return std::this_thread::get_id() == mainThread; }

    testsupport::TempDir work;
    std::string writable;
    // Taken in SetUp(), which gtest runs on the same thread as the test body; callbacks compare
    // their own thread with it.
    std::thread::id mainThread;
};

// A bare TCP port on loopback that never answers: tells whether anything
// connected to it (a refused plain-http request must not).
class SilentPort {
public:
    SilentPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port makes bind() take a free one from the kernel. getsockname() then
        // overwrites this address with the port chosen.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), size) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
            ADD_FAILURE() << "no loopback port";
            return;
        }
        port_ = ntohs(a.sin_port);
    }
    ~SilentPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    // The destructor closes the descriptor, so a copy would close it twice.
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    std::string httpUrl(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // A connection waits to be accepted.
    bool wasConnected() const {
        // The zero timeout makes poll() return at once. A finished handshake makes a listening
        // socket readable without accept(); a negative descriptor is skipped and gives 0.
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) == 1;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace networktest
