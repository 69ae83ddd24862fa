// The leaderboard and the blocked players through `donkey play`'s standard
// input, on a local game server of the test's own: the global list with its
// bands and own row, the friends' list behind the social login its gate
// asks for, unblocking from the list; the social login is still there after
// a restart.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <set>
#include <string>

#include "tests/host/OnlineDonkey.h"

using donkeytest::DonkeyProcess;
using testsupport::TempDir;

namespace {

const std::string kDot = " \xC2\xB7 ";

class DonkeyPlayerScreens : public donkeytest::OnlineDonkeyTest {
protected:
    void SetUp() override {
        OnlineDonkeyTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* player : {R"({"name":"Rich 0","coin":1000})", R"({"name":"Rich 1","coin":2000})",
                                   R"({"name":"Rich 2","coin":3000})", R"({"name":"Pesky","coin":5})",
                                   R"({"name":"Fay Friend","coin":700,"facebook_id":"904"})"}) {
            rapidjson::Document added = control().call("player", player);
            ASSERT_TRUE(added.IsObject() && added.HasMember("user_id"));
        }
        social().addUser("904", "Fay Friend");
        social().addUser("901", "Adam S", R"(["904"])");
    }
    // The one player the test did not add: the program's.
    std::pair<std::string, std::string> programsAccount() const {
        rapidjson::Document state = control().call("state");
        const std::set<std::string> added = {"Rich 0", "Rich 1", "Rich 2", "Pesky", "Fay Friend"};
        for (const auto& p : state["players"].GetArray())
            if (added.count(p["name"].GetString()) == 0) return account(p["name"].GetString());
        return {};
    }
    std::string blockedBy(const std::string& userId) const {
        rapidjson::Document state = control().call("state");
        std::string list;
        for (const auto& p : state["players"].GetArray()) {
            if (account(p["name"].GetString()).first != userId) continue;
            for (const auto& b : p["blocked"].GetArray()) list += std::string(b.GetString()) + " ";
        }
        return list;
    }
};

TEST_F(DonkeyPlayerScreens, TheLeaderboardsAndUnblockingFromTheTerminalAndTheSocialLoginKept) {
    TempDir dir;
    DonkeyProcess adam;
    start(adam, dir);
    ASSERT_NO_FATAL_FAILURE(enterName(adam, "Adam"));
    const auto me = programsAccount();
    ASSERT_FALSE(me.first.empty());
    const std::string pesky = account("Pesky").first;
    ASSERT_NE(request(me, "user.block", "&other_user_id=" + pesky + "&type=1").find("\"responseCode\":1"),
              std::string::npos);

    // The global list: its gold band, the richest first, the own row.
    std::size_t at = adam.out().size();
    adam.say("tap menu");
    adam.say("tap leaderboard");
    at = adam.await("== leaderboard ==", at);
    ASSERT_NE(at, std::string::npos) << adam.out();
    const std::size_t first = adam.await("serial number: 1." + kDot + "Rich 2" + kDot + "3.00K", at);
    ASSERT_NE(first, std::string::npos) << adam.out().substr(at);
    const std::string board = adam.out().substr(at);
    EXPECT_NE(board.find("] GOLD\n"), std::string::npos) << board;
    EXPECT_LT(board.find("Rich 2"), board.find("Rich 1")) << board;
    EXPECT_NE(board.find("serial number: 6.\nAdam\n"), std::string::npos) << board;  // the own row, sixth
    // The friends' list asks for the social login first.
    adam.say("tap friends");
    ASSERT_NE(adam.await("Facebook login required", first), std::string::npos) << adam.out().substr(first);
    social().loginAs("901");
    adam.say("tap login");
    const std::size_t friends = adam.await("Friends :\n", first);
    ASSERT_NE(friends, std::string::npos) << adam.out().substr(first);
    const std::size_t fay = adam.await(kDot + "Fay Friend" + kDot, friends);
    ASSERT_NE(fay, std::string::npos) << adam.out().substr(friends);
    const std::string friendsList = adam.out().substr(friends, adam.out().find("\n== ", fay) - friends);
    EXPECT_EQ(friendsList.find("Rich 2"), std::string::npos) << friendsList;

    // The blocked players from the settings: unblocking the only one
    // returns to the settings, whose button is then disabled.
    at = adam.out().size();
    for (const char* line : {"back", "tap menu", "tap settings"}) adam.say(line);
    at = adam.await("] BLOCKED PLAYERS\n", at);
    ASSERT_NE(at, std::string::npos) << adam.out();
    adam.say("tap blocked players");
    const std::size_t row = adam.await("serial number: 1." + kDot + "Pesky" + kDot, at);
    ASSERT_NE(row, std::string::npos) << adam.out().substr(at);
    adam.say("tap unblock");
    ASSERT_NE(adam.await("Are you want to unblock the Pesky", row), std::string::npos) << adam.out().substr(row);
    adam.say("tap yes");
    at = adam.await("] BLOCKED PLAYERS (disabled)", row);
    ASSERT_NE(at, std::string::npos) << adam.out().substr(row);
    EXPECT_EQ(blockedBy(me.first), "");
    EXPECT_NE(adam.out().find("switch Social network: on", at), std::string::npos) << adam.out().substr(at);
    quit(adam);

    // Again: still signed in to the social network, the friends' list at once.
    start(adam, dir);
    ASSERT_NE(adam.await("] INBOX"), std::string::npos) << adam.out();
    at = adam.out().size();
    for (const char* line : {"tap menu", "tap settings"}) adam.say(line);
    at = adam.await("== settings ==", at);
    ASSERT_NE(at, std::string::npos) << adam.out();
    ASSERT_NE(adam.await("switch Social network: on", at), std::string::npos) << adam.out().substr(at);
    for (const char* line : {"back", "tap menu", "tap leaderboard"}) adam.say(line);
    at = adam.await("== leaderboard ==", at);
    ASSERT_NE(at, std::string::npos) << adam.out();
    adam.say("tap friends");
    const std::size_t shown = adam.await("Friends :\n", at);
    ASSERT_NE(shown, std::string::npos) << adam.out().substr(at);
    ASSERT_NE(adam.await(kDot + "Fay Friend" + kDot, shown), std::string::npos) << adam.out().substr(shown);
    EXPECT_EQ(adam.out().find("Facebook login required", at), std::string::npos) << adam.out().substr(at);
    quit(adam);
}

}  // namespace
