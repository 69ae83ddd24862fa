/*
 * These tests cover the ServerHandler requests that save, list, rank, block or report, plus the
 * build version comparison behind the update prompt. Each one checks both directions: the exact
 * address sent, read back through queries, and the values the callback gets from a real or
 * scripted reply. Results go into optionals or counters that are reset before each request, so an
 * old answer cannot satisfy the next wait. Where a failed request should stay silent, the test
 * pumps for a fixed time and checks that no call came.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/UserDefaultManager.h"
#include "online/BuildVersion.h"
#include "online/ServerHandler.h"
#include "tests/online/OnlineFixture.h"

using onlinetest::OnlineTest;

namespace {

class ListsTest : public OnlineTest {};

TEST_F(ListsTest, SaveAddressesAndKeepsTheRefusalApartFromTheId) {
    addPlayer();
    SavedRoom room;
    room.name = "My Room";
    for (std::uint64_t id : {12ULL, 34ULL, 56ULL}) {
        auto b = std::make_shared<BuddyDetail>();
        b->userId = id;
        room.invitedPlayers.push_back(b);
    }
    // An empty optional means no answer yet, which a plain pair could not tell from the legitimate
    // answer of id 0, not refused.
    std::optional<std::pair<int, bool>> got;
    auto keep = [&](int id, bool refused) { got = std::make_pair(id, refused); };
    server()->buddyRoomSave(room, keep);
    ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
    EXPECT_GT(got->first, 0);
    EXPECT_FALSE(got->second);
    // With a room id set, the address gains buddy_room_id at its end; the first save, without one,
    // had no such parameter.
    room.roomId = 7;
    got.reset();
    server()->buddyRoomSave(room, keep);
    ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
    auto q = queries("buddyRoom.save");
    EXPECT_EQ(afterPrefix(q[0]), "&methodName=buddyRoom.save&buddy_room_name=My%20Room&user_id_list=12%2c34%2c56");
    EXPECT_EQ(afterPrefix(q[1]),
              "&methodName=buddyRoom.save&buddy_room_name=My%20Room&user_id_list=12%2c34%2c56&buddy_room_id=7");

    // The refusal is read from the response code and never from the id. Code 237 drops the id 9
    // and reports refused, while a room whose id happens to be 237 is an ordinary success. A
    // missing id gives 0 without a refusal.
    const struct { const char* script; int id; bool refused; } cases[] = {
        {R"({"method":"buddyRoom.save","code":237,"msg":{"buddy_room_id":9}})", 0, true},
        {R"({"method":"buddyRoom.save","msg":{"buddy_room_id":237}})", 237, false},
        {R"({"method":"buddyRoom.save","msg":{}})", 0, false},
    };
    for (const auto& c : cases) {
        script(c.script);
        got.reset();
        server()->buddyRoomSave(room, keep);
        ASSERT_TRUE(waitFor([&] { return got.has_value(); })) << c.script;
        EXPECT_EQ(got->first, c.id) << c.script;
        EXPECT_EQ(got->second, c.refused) << c.script;
    }
}

TEST_F(ListsTest, SavedListFindsFriendsByTheir64BitIds) {
    addPlayer();
    auto big = std::make_shared<BuddyDetail>();
    // Above the signed 32-bit limit of 2147483647, so an id narrowed on the way to the lookup
    // would not find this friend.
    big->userId = 3000000000ULL;
    auto small = std::make_shared<BuddyDetail>();
    small->userId = 12;
    server()->links.friendByUserId = [&](std::uint64_t id) -> ServerHandler::BuddyPtr {
        if (id == big->userId) return big;
        if (id == small->userId) return small;
        return nullptr;
    };
    SavedRoom room;
    room.name = "Two";
    // Three players are saved but the lookup knows only two of them. The entry for 99 must vanish
    // from the list read back, not appear as a null.
    room.invitedPlayers = {big, small, std::make_shared<BuddyDetail>()};
    room.invitedPlayers[2]->userId = 99;  // no longer a friend
    bool saved = false;
    server()->buddyRoomSave(room, [&](int, bool) { saved = true; });
    ASSERT_TRUE(waitFor([&] { return saved; }));
    room.name = "Second";
    room.invitedPlayers = {small};
    saved = false;
    server()->buddyRoomSave(room, [&](int, bool) { saved = true; });
    ASSERT_TRUE(waitFor([&] { return saved; }));

    std::optional<std::vector<SavedRoomPtr>> got;
    server()->getSavedBuddyRoomList([&](std::vector<SavedRoomPtr> rooms) { got = rooms; });
    ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
    ASSERT_EQ(got->size(), 2u);
    EXPECT_EQ((*got)[0]->name, "Two");
    ASSERT_EQ((*got)[0]->invitedPlayers.size(), 2u);
    // Compares shared pointers, so an equal copy would fail: the list has to hold the very object
    // the lookup returned.
    EXPECT_EQ((*got)[0]->invitedPlayers[0], big) << "the manager's own record";
    EXPECT_EQ((*got)[1]->name, "Second");

    int deleted = 0;
    server()->buddyRoomDelete((*got)[0]->roomId, [&] { ++deleted; });
    ASSERT_TRUE(waitFor([&] { return deleted == 1; }));
    EXPECT_EQ(afterPrefix(queries("buddyRoom.delete")[0]),
              "&methodName=buddyRoom.delete&buddy_room_id=" + std::to_string((*got)[0]->roomId));
    server()->buddyRoomDelete(4242, [&] { ++deleted; });  // not ours: "responseMsg" false
    settle(0.4);
    EXPECT_EQ(deleted, 1);

    // A missing list and a list of the wrong type still reach the callback, with no rooms, so a
    // caller waiting for the list is not left hanging.
    for (const char* s : {R"({"method":"buddyRoom.savedList","msg":{}})",
                          R"({"method":"buddyRoom.savedList","msg":{"buddy_room_list":"x"}})"}) {
        script(s);
        got.reset();
        server()->getSavedBuddyRoomList([&](std::vector<SavedRoomPtr> rooms) { got = rooms; });
        ASSERT_TRUE(waitFor([&] { return got.has_value(); })) << s;
        EXPECT_TRUE(got->empty()) << s;
    }
}

TEST_F(ListsTest, LeaderboardsReadRowsAndAddressFriends) {
    addPlayer(R"({"coin":5})");
    UserDefaultManager::getInstance()->setFacebookPlayerId("999");
    std::optional<ServerHandler::BuddyList> got;
    auto keep = [&](ServerHandler::BuddyList rows) { got = rows; };

    server()->getLeaderboardData(LeaderboardTypeFriends, keep, 100);
    ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
    EXPECT_EQ(afterPrefix(queries("leaderboard.global")[0]), "&methodName=leaderboard.global&limit=100")
        << "no fetched friends: the global list";

    // With friends known, the same call switches to the friends method. The player's own id goes
    // first, so 999 and "111,222" are sent as 999%2c111%2c222.
    server()->friendIdList = "111,222";
    got.reset();
    server()->getLeaderboardData(LeaderboardTypeFriends, keep, 100);
    ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
    EXPECT_EQ(afterPrefix(queries("leaderboard.friends")[0]),
              "&methodName=leaderboard.friends&fb_friends_id=999%2c111%2c222&limit=100");

    // Row A has both totals and the score of 50 wins over the coins. B has no score and falls back
    // to its 80 coins. C's score is text, so it counts as 0. The bare 3 is not an object and is
    // skipped, leaving three rows of four.
    script(R"({"method":"leaderboard.global","msg":{"leaderboard":[
        {"user_id":5000000000,"facebook_id":7,"name":"A","normal_rank":1,"total_score":50,"total_coin":80,
         "gender":2,"profile_category":2},
        {"name":"B","total_coin":80,"gender":1,"profile_category":1},
        {"name":"C","total_score":"50"}, 3]}})");
    got.reset();
    // The limit of 1 does not trim the result: all three usable rows are delivered.
    server()->getLeaderboardData(LeaderboardTypeGlobal, keep, 1);
    ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
    ASSERT_EQ(got->size(), 3u);
    EXPECT_EQ((*got)[0]->userId, 5000000000ULL);
    EXPECT_EQ((*got)[0]->statistics[3], 50);
    EXPECT_FALSE((*got)[0]->isMale);
    EXPECT_FALSE((*got)[0]->isPictureVisible);
    EXPECT_EQ((*got)[1]->statistics[3], 80);
    EXPECT_TRUE((*got)[1]->isMale);
    EXPECT_EQ((*got)[2]->statistics[3], 0);

    // An invalid reply makes no call at all, unlike the saved room list, which answers a malformed
    // message with an empty list.
    script(R"({"method":"leaderboard.global","code":500})");
    bool called = false;
    server()->getLeaderboardData(LeaderboardTypeGlobal, [&](ServerHandler::BuddyList) { called = true; }, 1);
    settle(0.4);
    EXPECT_FALSE(called);
}

TEST(BuildVersion, ComparesPartByPart) {
    // Parts compare as numbers: 1.10.0 beats 1.9.3 because 10 > 9, though as text it would lose.
    // The first difference decides, so 1.0.11 stays behind 1.1.0. A missing part counts as zero,
    // leading zeros do not matter, and an unreadable offer is never newer.
    const struct { const char* offered; const char* installed; bool newer; } cases[] = {
        {"1.1.1", "1.1.0", true}, {"1.1.0", "1.1.0", false}, {"1.0.11", "1.1.0", false},
        {"1.10.0", "1.9.3", true}, {"2.0.0", "1.10.0", true}, {"1.1", "1.1.0", false},
        {"1.1.0.1", "1.1.0", true}, {"x.y", "0.0.1", false}, {"", "00.03.85", false}, {"0.3.86", "00.03.85", true},
    };
    for (const auto& c : cases) EXPECT_EQ(isNewerBuildVersion(c.offered, c.installed), c.newer) << c.offered;
}

TEST_F(ListsTest, VersionCheckAsksToUpdateOnlyForANewerBuild) {
    server()->installedBuildVersion = "1.1.0";
    const struct { const char* config; bool update; } cases[] = {
        {R"({"androidBuildVersion":"1.1.1"})", true},
        {R"({"androidBuildVersion":"1.1.0"})", false},
        {R"({"androidBuildVersion":"1.0.11"})", false},
        {R"({"androidBuildVersion":"1.10.0"})", true},
    };
    for (const auto& c : cases) {
        control("config", c.config);
        bool called = false;
        server()->getServerVersion([&](bool v) { called = v; });
        // When no update is due there may be no call to wait for, so each case pumps for the same
        // fixed time.
        settle(0.4);
        EXPECT_EQ(called, c.update) << c.config;
    }
    // Compared in full, without stripping a prefix: this request carries no user id and no token,
    // and it works with no player added.
    EXPECT_EQ(queries("config.get")[0], "applicationKey=60718&methodName=config.get");
    script(R"({"method":"config.get","msg":{"android_build_version":"9.9.9"}})");
    bool called = false;
    server()->getServerVersion([&](bool) { called = true; });
    settle(0.4);
    EXPECT_FALSE(called) << "no iOS version: no update";
}

TEST_F(ListsTest, BlockReportAndBlockedListEachAnswerTheirOwnCaller) {
    addPlayer();
    const auto other = addPlayer(R"({"user_id":"4000000001","name":"Rude","facebook_id":"55"})", false);
    // The first block is refused (late); the second succeeds: each caller
    // hears about its own.
    script(R"({"method":"user.block","code":3,"delay":300})");
    int first = 0, second = 0;
    // This reply is delayed past the second one. If callbacks were matched by arrival, the success
    // of the second block would be credited to this caller.
    server()->blockUser(other.userId, [&](bool) { ++first; }, 1);
    // Adding ok counts successes only, so a call with false would leave the wait below to time
    // out.
    server()->blockUser(other.userId, [&](bool ok) { second += ok; }, 1);
    ASSERT_TRUE(waitFor([&] { return second == 1; }));
    settle(0.5);
    EXPECT_EQ(first, 0) << "a refused block is not reported as done";
    EXPECT_EQ(afterPrefix(queries("user.block")[0]), "&methodName=user.block&other_user_id=4000000001&type=1");

    std::optional<ServerHandler::BuddyList> list;
    server()->getBlockedUserData([&](ServerHandler::BuddyList rows) { list = rows; });
    ASSERT_TRUE(waitFor([&] { return list.has_value(); }));
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0]->userId, 4000000001ULL);
    EXPECT_EQ((*list)[0]->facebookId, 55u);
    EXPECT_EQ((*list)[0]->name, "Rude");

    int blockCalls = 0;
    server()->blockUser(other.userId, [&](bool) { ++blockCalls; }, 2);
    server()->reportUserMessage(other.userId, "m#1", "a&b=c", 1);
    // The report has no callback, so its arrival at the server is what can be waited for. The
    // pause further down leaves time for its reply, which must not set off a block callback again.
    ASSERT_TRUE(waitFor([&] { return blockCalls == 1 && queries("user.report").size() == 1; }));
    EXPECT_EQ(afterPrefix(queries("user.report")[0]),
              "&methodName=user.report&chat_type=1&message_id=m%231&message=a%26b%3dc");
    settle(0.3);
    EXPECT_EQ(blockCalls, 1) << "the report touches no block callback";
}

TEST_F(ListsTest, ProblemReportIsEncodedAndReturnsItsTransaction) {
    addPlayer();
    // A long body with an ampersand at the very end shows that nothing is cut off and that
    // escaping reaches the last characters.
    const std::string data(20000, 'k');
    int transaction = 0;
    server()->sendDebugData(data + "&x", [&](int id) { transaction = id; });
    ASSERT_TRUE(waitFor([&] { return transaction != 0; }));
    EXPECT_GE(transaction, 4000);
    EXPECT_EQ(afterPrefix(queries("user.addDebugData")[0]), "&methodName=user.addDebugData&data=" + data + "%26x");

    // A valid reply without an id answers 0; one that fails the check, nothing.
    script(R"({"method":"user.addDebugData","msg":{}})");
    // Zero is a real answer here, so the marker for no answer yet has to be -1 and not the 0 used
    // above.
    int answered = -1;
    server()->sendDebugData("x", [&](int id) { answered = id; });
    ASSERT_TRUE(waitFor([&] { return answered != -1; }));
    EXPECT_EQ(answered, 0);
    script(R"({"method":"user.addDebugData","code":500})");
    bool called = false;
    server()->sendDebugData("x", [&](int) { called = true; });
    settle(0.4);
    EXPECT_FALSE(called) << "a refused reply gets no call";
}

}  // namespace
