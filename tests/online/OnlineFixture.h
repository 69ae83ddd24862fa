#pragma once

#include "tests/support/SilentHost.h"
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

#include "core/HostBridge.h"
#include "online/ServerHandler.h"
#include "tests/support/TempDir.h"
#include "tests/support/LocalServerSuite.h"

namespace onlinetest {

// A host that only answers whether the device is online.
class NetworkHost : public testsupport::SilentHost {
public:
    bool connected = true;
    bool isConnetToNetwork() override { return connected; }
    int startAudioRecording() override { return 3; }
};

struct Player {
    std::uint64_t userId = 0;
    std::string accessToken;
    std::string googleId;
};

// The local game server (one per test program), a fresh director, settings
// store and server state per test, and the server client pointed at it.
class OnlineTest : public testsupport::LocalServerSuite<> {
protected:
    void SetUp() override;
    void TearDown() override;

    static ServerHandler* server() { return ServerHandler::getInstance(); }

    // A control call to the local server (POST with a JSON body, or GET
    // when body is empty); the parsed answer.
    rapidjson::Document control(const std::string& what, const std::string& body = "");
    // A player held by the server; the client is signed in as it when
    // `signIn`.
    Player addPlayer(const std::string& json = "{}", bool signIn = true);
    // The raw queries (after '?') the server received for a method.
    std::vector<std::string> queries(const std::string& method);
    std::vector<std::string> bodies(const std::string& method);
    // The next call of the method answers so (a JSON object of script keys).
    void script(const std::string& json);
    // Pumps frames until `done` or the time-out.
    static bool waitFor(const std::function<bool()>& done, double seconds = 10.0);
    static void settle(double seconds = 0.3);
    // The query the client sent after the common prefix ("&methodName=...").
    std::string afterPrefix(const std::string& query) const;

    static const testsupport::TestServer& testServer() { return local().server(); }

    NetworkHost host;
    testsupport::TempDir work;
};

}  // namespace onlinetest
