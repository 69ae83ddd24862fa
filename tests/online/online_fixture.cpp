/*
 * Builds and clears the surroundings of one online test: app state on temporary files, the server
 * client pointed at the local server, and online services reset at both ends. The waiting helpers
 * pump the main loop, and the control helpers script the server's replies and read back the
 * queries it received.
 */
#include "tests/online/OnlineFixture.h"

#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "tests/support/AppReset.h"
#include "tests/support/GameServerControl.h"
#include "tests/support/MainLoopPump.h"
#include "tests/support/OnlineReset.h"

namespace onlinetest {

void OnlineTest::SetUp() {
    ASSERT_TRUE(serverRunning()) << "no test server";
    testsupport::beginAppTest(work.file("settings.sqlite"), work.path() + "/writable/", &host);
    local().pointServerClientHere("60718");
    control("reset", "{}");

    testsupport::resetOnlineServices();
}

void OnlineTest::TearDown() {
    server()->stopListeningForNotification();
    // The next test, whichever it is, finds no link or listener into this one.
    testsupport::resetOnlineServices();
    server()->configure("", 0, "");
    testsupport::endAppTest();
}

bool OnlineTest::waitFor(const std::function<bool()>& done, double seconds) {
    return testsupport::pumpUntil(done, seconds);
}

void OnlineTest::settle(double seconds) { testsupport::pumpFor(seconds); }

rapidjson::Document OnlineTest::control(const std::string& what, const std::string& body) {
    return testsupport::GameServerControl(local().server()).call(what, body);
}

// With signIn the client takes the new player's id and token, so later requests go out as that
// player; without it the player exists on the server only. A reply that is not an object gives a
// default Player and leaves the client as it was.
Player OnlineTest::addPlayer(const std::string& json, bool signIn) {
    rapidjson::Document d = control("player", json);
    Player p;
    if (!d.IsObject()) return p;
    p.userId = d["user_id"].GetUint64();
    p.accessToken = d["access_token"].GetString();
    p.googleId = d["google_id"].GetString();
    if (signIn) {
        server()->userId = p.userId;
        server()->accessToken = p.accessToken;
    }
    return p;
}

std::vector<std::string> OnlineTest::queries(const std::string& method) {
    return testsupport::GameServerControl(local().server()).queries(method);
}

std::vector<std::string> OnlineTest::bodies(const std::string& method) {
    return testsupport::GameServerControl(local().server()).bodies(method);
}

void OnlineTest::script(const std::string& json) { control("script", json); }

// Builds the prefix from the client's current id and token, so a query sent as an earlier player
// comes back whole behind "<no prefix>".
std::string OnlineTest::afterPrefix(const std::string& query) const {
    const std::string prefix = "applicationKey=60718&user_id=" + std::to_string(server()->userId) +
                               "&access_token=" + ServerHandler::urlencode(server()->accessToken);
    if (query.compare(0, prefix.size(), prefix) != 0) return "<no prefix>" + query;
    return query.substr(prefix.size());
}

}  // namespace onlinetest
