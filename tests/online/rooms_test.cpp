/*
 * Runs ServerHandler's room requests against the local test server: joining a room, reading a
 * waiting room's status, leaving it, and starting or answering a buddy room. The tests pump the
 * main loop until callbacks have run, then check their order, the query sent and the state kept in
 * the handler. That state links the calls: a join or start stores roomId, and the status request
 * sends it.
 */
#include <gtest/gtest.h>

#include "core/UserDefaultManager.h"
#include "online/ServerHandler.h"
#include "tests/online/OnlineFixture.h"
#include "ui/ScreenLogLayer.h"

using onlinetest::OnlineTest;

namespace {

class RoomTest : public OnlineTest {
protected:
    // A room of `size` that the signed-in player joined.
    int joinedRoom(int size) {
        // Three states: -1 for no reply yet, 0 for refused and 1 for joined, so a refusal ends the
        // wait too. A refusal or a time-out gives room 0.
        int got = -1;
        server()->joinRoom(size, [&](bool ok) { got = ok; });
        EXPECT_TRUE(waitFor([&] { return got != -1; }));
        return got == 1 ? server()->roomId : 0;
    }
};

TEST_F(RoomTest, JoinSendsTheSizeAsTypeAndKeepsTheRoomId) {
    addPlayer();
    const int room = joinedRoom(5);
    EXPECT_NE(room, 0);
    // The size itself is not sent: 5 goes out as type 3.
    EXPECT_EQ(afterPrefix(queries("room.join")[0]), "&methodName=room.join&type=3");

    // A reply without a room id counts as a failed join.
    script(R"({"method":"room.join","msg":{}})");
    int got = -1;
    server()->joinRoom(4, [&](bool ok) { got = ok; });
    ASSERT_TRUE(waitFor([&] { return got != -1; }));
    EXPECT_EQ(got, 0);
    EXPECT_EQ(server()->roomId, room) << "unchanged without a room id";
}

// Players are kept apart from the other events, so the order of status, count and time is compared
// without them.
struct StatusLog {
    std::vector<std::string> events;
    std::vector<ServerHandler::BuddyPtr> players;
};

TEST_F(RoomTest, StatusReplyDeliversInOrderWithRecordsOfTheirOwn) {
    auto me = addPlayer(R"({"name":"Me"})");
    const int room = joinedRoom(3);
    // Not signed in, so the requests below still go out as "Me".
    auto friendOne = addPlayer(R"({"name":"Pal"})", false);
    auto stranger = addPlayer(R"({"user_id":"5000000000","name":"Stranger","gender":2,"profile_category":2,
                                  "facebook_id":"77"})", false);
    // One id goes as a number and one as a string. With the player who joined, the room then holds
    // three.
    control("room", "{\"room_id\":" + std::to_string(room) + ",\"status\":1,\"remaining_time\":12,\"add_users\":[" +
                        std::to_string(friendOne.userId) + ",\"5000000000\"]}");
    // The name differs from the server's "Pal", so the test can tell which record the delivered
    // one was made from.
    auto shared = std::make_shared<BuddyDetail>();
    shared->userId = friendOne.userId;
    shared->name = "Pal (friend record)";
    // Knows only Pal. For the stranger it gives null, and that player's record has to be filled
    // from the reply.
    server()->links.friendByUserId = [&](std::uint64_t id) { return id == friendOne.userId ? shared : nullptr; };
    BuddyDetail* own = UserDefaultManager::getInstance()->getMyBuddyDetail();
    // Taken before the request, to show later that the reply did not write the room id into the
    // shared record.
    const int ownRoomIdBefore = own->roomPlayerId;

    StatusLog log;
    bool finished = false;
    server()->getRoomStatus([&](int n) { log.events.push_back("count " + std::to_string(n)); },
                            [&](WaitingRoomStatus s) { log.events.push_back("status " + std::to_string(s)); },
                            [&](int t) { log.events.push_back("time " + std::to_string(t)); },
                            [&](ServerHandler::BuddyPtr b) {
                                log.players.push_back(b);
                                // Players are delivered last, one call each, so the third one ends
                                // the wait.
                                finished = log.players.size() == 3;
                            });
    ASSERT_TRUE(waitFor([&] { return finished; }));
    EXPECT_EQ(log.events, (std::vector<std::string>{"status 1", "count 3", "time 12"}));
    EXPECT_EQ(afterPrefix(queries("room.getStatus")[0]),
              "&methodName=room.getStatus&room_id=" + std::to_string(room) + "&access_token=" + server()->accessToken);
    // The remaining time of 12 goes with a socket wait of 10.5, which is 1.5 less.
    EXPECT_FLOAT_EQ(server()->socketWaitTime, 10.5f);
    EXPECT_FLOAT_EQ(server()->socketRoundOverWaitTime, 2.5f);
    EXPECT_EQ(server()->totalPlayers, 3);

    ASSERT_EQ(log.players.size(), 3u);
    EXPECT_EQ(log.players[0]->userId, me.userId);
    EXPECT_NE(log.players[0].get(), own) << "a copy of the own record";
    // The player's id within the room is put in the handler and in the delivered copy.
    EXPECT_EQ(server()->roomUserId, log.players[0]->roomPlayerId);
    EXPECT_EQ(own->roomPlayerId, ownRoomIdBefore) << "the shared own record is not written";
    EXPECT_EQ(log.players[1]->name, "Pal (friend record)");
    EXPECT_NE(log.players[1], shared);
    EXPECT_EQ(shared->roomPlayerId, 0) << "the friend record is not written";
    EXPECT_NE(log.players[1]->roomPlayerId, 0);
    EXPECT_EQ(log.players[2]->userId, 5000000000ULL);
    EXPECT_EQ(log.players[2]->name, "Stranger");
    // Gender 2 reads as not male and profile category 2 as a hidden picture. The Facebook id was
    // sent as a string and arrives as a number.
    EXPECT_FALSE(log.players[2]->isMale);
    EXPECT_FALSE(log.players[2]->isPictureVisible);
    EXPECT_EQ(log.players[2]->facebookId, 77u);
}

TEST_F(RoomTest, ClosedRoomReportsOnlyTheStatusWhenAStatusCallbackIsGiven) {
    addPlayer();
    const int room = joinedRoom(4);
    control("room", "{\"room_id\":" + std::to_string(room) + ",\"status\":2,\"remaining_time\":9}");
    std::vector<std::string> events;
    auto count = [&](int) { events.push_back("count"); };
    auto time = [&](int) { events.push_back("time"); };
    auto player = [&](ServerHandler::BuddyPtr) { events.push_back("player"); };
    server()->getRoomStatus(count, [&](WaitingRoomStatus s) { events.push_back("status " + std::to_string(s)); },
                            time, player);
    ASSERT_TRUE(waitFor([&] { return !events.empty(); }));
    // The wait above ends with the first event, so this leaves time for a count, time or player
    // that should not come.
    settle(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"status 2"}));
    // The remaining time of 9 is not turned into a socket wait once the room is closed.
    EXPECT_EQ(server()->socketWaitTime, 0.0f);

    events.clear();
    // Without a status callback the closed room's other values are delivered after all. Only the
    // signed-in player is in it, hence a single player event.
    server()->getRoomStatus(count, nullptr, time, player);
    ASSERT_TRUE(waitFor([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string>{"count", "time", "player"}));
}

TEST_F(RoomTest, InvalidStatusReplyLogsAndReportsFour) {
    addPlayer();
    ScreenLogLayer* log = ScreenLogLayer::create();
    ASSERT_NE(log, nullptr);
    // Keeps the layer alive while the main loop is pumped; the release at the end pairs with it,
    // after the shared pointer has been cleared.
    log->retain();
    log->setLevelMask(0xff);
    ScreenLogLayer::setShared(log);
    // The body is cut-off JSON, so there is no status to read from it.
    script(R"({"method":"room.getStatus","body":"{"})");
    int status = -1;
    // The other three callbacks are null, which the failure path has to accept.
    server()->getRoomStatus(nullptr, [&](WaitingRoomStatus s) { status = s; }, nullptr, nullptr);
    ASSERT_TRUE(waitFor([&] { return status != -1; }));
    EXPECT_EQ(status, WaitingRoomStatusFailed);
    const auto lines = log->getLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("ServerHandler getRoomStatus Failed"), std::string::npos);
    // The status query carries the access token, so a log line that quoted the request would give
    // it away.
    for (const auto& line : lines) EXPECT_EQ(line.find(server()->accessToken), std::string::npos);
    ScreenLogLayer::setShared(nullptr);
    log->release();
}

TEST_F(RoomTest, LeavingTheWaitingRoomStopsStatusDeliveriesEvenMidList) {
    addPlayer();
    const int room = joinedRoom(4);
    // Together with the player who joined this makes four, so three players are still to come when
    // the first one is delivered.
    control("room", "{\"room_id\":" + std::to_string(room) + ",\"add_users\":[1,2,3]}");
    int players = 0;
    int counts = 0;
    // Keeps the first request's reply on its way while the callbacks are deleted. The second
    // request is made after that, so its callback is a new one.
    script(R"({"method":"room.getStatus","delay":200})");
    server()->getRoomStatus([&](int) { ++counts; }, nullptr, nullptr, nullptr);
    server()->deleteAllWaitingRoomCallbacks();
    server()->getRoomStatus(nullptr, nullptr, nullptr, [&](ServerHandler::BuddyPtr) {
        // The first player seen makes the screen leave.
        ++players;
        // Deletes the callback from inside its own call, while the handler is still going through
        // the players. The remaining three must then not be delivered.
        ServerHandler::getInstance()->deleteAllWaitingRoomCallbacks();
    });
    // A fixed time, since the test is about calls that do not come.
    settle(0.8);
    EXPECT_EQ(counts, 0);
    EXPECT_EQ(players, 1);
}

TEST_F(RoomTest, BuddyRoomStartAddressesAndReply) {
    addPlayer(R"({"name":"Host"})");
    const auto pal = addPlayer(R"({"name":"Pal"})", false);
    bool started = false;
    // A new room sends the id list, with its comma encoded as %2c, and leaves out the buddy room
    // id.
    server()->buddyRoomStart(StartBuddyRoomTypeNew, std::to_string(pal.userId) + ",5", 0, [&] { started = true; });
    ASSERT_TRUE(waitFor([&] { return started; }));
    EXPECT_EQ(afterPrefix(queries("buddyRoom.start")[0]),
              "&methodName=buddyRoom.start&buddyRoomType=1&user_id_list=" + std::to_string(pal.userId) + "%2c5");
    EXPECT_NE(server()->roomId, 0);

    script(R"({"method":"buddyRoom.start","msg":{}})");
    started = false;
    // A saved room is the other way round: buddy_room_id=57 is sent and the list is left out.
    server()->buddyRoomStart(StartBuddyRoomTypeSaved, "ignored", 57, [&] { started = true; });
    settle(0.5);
    EXPECT_FALSE(started) << "no room, no call";
    EXPECT_EQ(afterPrefix(queries("buddyRoom.start")[1]), "&methodName=buddyRoom.start&buddyRoomType=2&buddy_room_id=57");
}

TEST_F(RoomTest, RespondAcceptsDeclinesAndKeepsItsOwnSlots) {
    const auto hostPlayer = addPlayer(R"({"name":"Host"})");
    const auto guest = addPlayer(R"({"name":"Guest"})", false);
    const auto third = addPlayer(R"({"name":"Third"})", false);
    bool started = false;
    // The order of this list matters below: the third player's invitation is taken to be numbered
    // right after the guest's.
    server()->buddyRoomStart(StartBuddyRoomTypeNew,
                             std::to_string(guest.userId) + "," + std::to_string(third.userId), 0,
                             [&] { started = true; });
    ASSERT_TRUE(waitFor([&] { return started; }));
    // Kept now, because the handler's roomId is changed further down.
    const int hostRoom = server()->roomId;
    rapidjson::Document state = control("state");
    (void)state;
    // The invitations are the notifications the server queued for them.
    server()->userId = guest.userId;
    server()->accessToken = guest.accessToken;
    // Read the guest's invitation through polling's request directly.
    int inviteRoomUserId = 0;
    {
        rapidjson::Document reqs = control("requests?method=none");
        (void)reqs;
        // Nothing started listening in this test, so the status and the last id are set by hand
        // before the single request.
        server()->requestStatus[0] = ServerRequestStatusRunning;
        server()->lastNotificationId = 0;
        ChatMessagePtr got;
        server()->gameRequestListener = [&](ChatMessagePtr m) { got = m; };
        server()->getNotifications(0);
        ASSERT_TRUE(waitFor([&] { return got != nullptr; }));
        // This id names the invitation in every answer below.
        inviteRoomUserId = got->request.roomUserId;
        EXPECT_EQ(got->request.roomId, hostRoom);
        EXPECT_EQ(got->senderId, hostPlayer.userId);
    }

    // A decline keeps nothing and calls nothing; a pending start keeps its own
    // callback.
    script(R"({"method":"buddyRoom.start","delay":300})");
    // The start is still waiting for its delayed reply when the decline is sent, so both requests
    // are open together and the start's callback must outlast the decline.
    int startCalls = 0;
    server()->buddyRoomStart(StartBuddyRoomTypeNew, "1", 0, [&] { ++startCalls; });
    int calls = 0;
    // Type 2 declines. All three callbacks raise the same counter, so a zero shows that none of
    // them ran.
    server()->sendGameRequestResponse(inviteRoomUserId, 2, [&] { ++calls; }, [&] { ++calls; }, [&] { ++calls; });
    ASSERT_TRUE(waitFor([&] { return startCalls == 1; }));
    settle(0.2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(afterPrefix(queries("buddyRoom.respond")[0]),
              "&methodName=buddyRoom.respond&room_user_id=" + std::to_string(inviteRoomUserId) + "&type=2");

    // Answered already: 229 reaches the second callback.
    std::string which;
    // Type 1 accepts, but this invitation was declined above.
    server()->sendGameRequestResponse(inviteRoomUserId, 1, [&] { which = "first"; }, [&] { which = "second"; },
                                      [&] { which = "third"; });
    ASSERT_TRUE(waitFor([&] { return !which.empty(); }));
    EXPECT_EQ(which, "second");
    which.clear();
    server()->sendGameRequestResponse(123456, 1, [&] { which = "first"; }, [&] { which = "second"; },
                                      [&] { which = "third"; });
    ASSERT_TRUE(waitFor([&] { return !which.empty(); }));
    EXPECT_EQ(which, "third") << "unknown request: expired (235)";

    server()->userId = third.userId;
    server()->accessToken = third.accessToken;
    // Cleared so that the host's room, expected below, can only come from the accepted reply.
    server()->roomId = 0;
    script(R"({"method":"buddyRoom.respond","delay":0})");
    which.clear();
    const int thirdInvite = inviteRoomUserId + 1;
    // Only the first callback is given; the others may be null when the answer is accepted.
    server()->sendGameRequestResponse(thirdInvite, 1, [&] { which = "first"; }, nullptr, nullptr);
    ASSERT_TRUE(waitFor([&] { return !which.empty(); }));
    EXPECT_EQ(which, "first");
    EXPECT_EQ(server()->roomId, hostRoom);
}

}  // namespace
