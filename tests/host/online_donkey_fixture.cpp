/*
 * Drives a player process against a local server and looks at what the server then holds. SetUp
 * must have started the server before start() hands its port and certificate file to the player.
 * The steps on the player write command lines to its input, then search its growing output for the
 * text that shows them done. account() and request() go past the player and ask the server
 * directly.
 */
#include "tests/host/OnlineDonkey.h"

#include <rapidjson/document.h>

#include <vector>

#include "online/ServerHandler.h"

namespace donkeytest {

namespace {
// The JVM handles some SIGSEGVs itself in normal running, so AddressSanitizer must leave that
// signal to it.
const std::vector<std::string> kJvmEnv = {"ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"};
}  // namespace

void OnlineDonkeyTest::SetUp() {
    ASSERT_TRUE(local.start()) << local.error();
    local.pointHttpClientHere();
    control().call("reset", "{}");
    // The installed build: the menu asks for no update.
    control().call("config", std::string(R"({"androidBuildVersion":")") + ServerHandler::kDefaultBuildVersion +
                                 R"(","iosBuildVersion":")" + ServerHandler::kDefaultBuildVersion + "\"}");
    social().reset();
}

void OnlineDonkeyTest::start(DonkeyProcess& player, const testsupport::TempDir& dir) {
    ASSERT_TRUE(player.startTalking({"play", "--fast", "--server", "127.0.0.1:" + std::to_string(local.server().port()),
                                     "--ca", local.certs().caFile, "--data-dir", dir.path()},
                                    dir.path(), kJvmEnv));
}

void enterName(DonkeyProcess& player, const std::string& name) {
    for (const std::string& line :
         std::vector<std::string>{"wait 3", "clear 1", "type 1 " + name, "done", "tap eula", "tap save", "wait 2"})
        player.say(line);
    // The inbox is looked for from the save onwards, since a menu printed earlier could match too
    // soon.
    const std::size_t saved = player.await("tap SAVE");
    ASSERT_NE(saved, std::string::npos) << player.out();
    ASSERT_NE(player.await("] INBOX", saved), std::string::npos) << player.out();
}

std::size_t socialLoginFromTheSettings(DonkeyProcess& player) {
    // Taken before the first command is written, so that a login message from an earlier call
    // cannot pass for this one.
    const std::size_t from = player.out().size();
    for (const char* line : {"tap menu", "tap settings", "tap social network"}) player.say(line);
    // ASSERT_ macros need a void function, so the failure is recorded here and npos tells the
    // caller.
    if (player.await("You have logged in with facebook", from) == std::string::npos) {
        ADD_FAILURE() << "no social login: " << player.out();
        return std::string::npos;
    }
    player.say("tap okay");
    player.say("back");
    const std::size_t back = player.await("press the back key", from);
    if (back == std::string::npos || player.await("] INBOX", back) == std::string::npos) {
        ADD_FAILURE() << "not back on the menu: " << player.out();
        return std::string::npos;
    }
    return back;
}

void OnlineDonkeyTest::enterName(DonkeyProcess& player, const std::string& name) {
    donkeytest::enterName(player, name);
}

void OnlineDonkeyTest::socialLogin(DonkeyProcess& player, const std::string& socialId) {
    social().loginAs(socialId);
    ASSERT_NE(socialLoginFromTheSettings(player), std::string::npos);
}

void OnlineDonkeyTest::quit(DonkeyProcess& player) {
    player.say("quit");
    EXPECT_EQ(player.wait(60.0), 0) << player.err();
}

std::pair<std::string, std::string> OnlineDonkeyTest::account(const std::string& name) const {
    rapidjson::Document state = control().call("state");
    if (!state.IsObject() || !state.HasMember("players")) return {};
    for (const auto& p : state["players"].GetArray()) {
        if (!p["name"].IsString() || p["name"].GetString() != name) continue;
        // The id is a string or a number, bare or under "raw": 42 and {"raw":"42"} both give "42".
        // Another type gives an empty id.
        const rapidjson::Value& raw = p["user_id"].IsObject() ? p["user_id"]["raw"] : p["user_id"];
        const std::string id = raw.IsString() ? raw.GetString() : raw.IsUint64() ? std::to_string(raw.GetUint64()) : "";
        return {id, p["access_token"].IsString() ? p["access_token"].GetString() : ""};
    }
    return {};
}

std::string OnlineDonkeyTest::request(const std::pair<std::string, std::string>& player, const std::string& method,
                                      const std::string& parameters) const {
    // Only the token is encoded here. The parameters are appended as they stand, so they must
    // begin with & and have their values encoded already.
    return controlAt(local.server().port(), local.certs().caFile,
                     std::string(ServerHandler::kPath) + "?applicationKey=60718&user_id=" + player.first +
                         "&access_token=" + ServerHandler::urlencode(player.second) + "&methodName=" + method +
                         parameters);
}

}  // namespace donkeytest
