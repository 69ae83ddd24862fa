/*
 * These tests run the request layer of ServerHandler against a test server and check what it
 * sends, how it judges a reply and which callback hears the result. Each network test sets server
 * state with control or script, issues a request, then pumps with waitFor until a sentinel
 * changes, or with settle when the point is that nothing should happen. What went out is read back
 * through queries. Scripts are queued before the request they are meant to answer, and the player
 * is added before requests that need an identity.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "online/ServerHandler.h"
#include "online/UrlEncode.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/network/HttpClient.h"
#include "platform/network/HttpResponse.h"
#include "tests/online/OnlineFixture.h"

using engine::network::HttpResponse;
using onlinetest::OnlineTest;

namespace {

// Wall-clock seconds since the epoch, with fractions. The network gate test subtracts from it to
// place a change in the past instead of sleeping.
double now() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

TEST(UrlEncode, KeepsOnlyTheUnreservedSetAndWritesLowerCaseHex) {
    // The hyphen, underscore and dot are escaped although many encoders leave them alone, while
    // ~!'()* pass through. Escaping works on bytes: the two UTF-8 bytes c3 a9 give two escapes,
    // and the percent sign itself becomes %25.
    const struct { const char* in; const char* out; } cases[] = {
        {"", ""},
        {"AZaz09~!'()*", "AZaz09~!'()*"},
        {"a b-c", "a%20b%2dc"},
        {"_.", "%5f%2e"},
        {"\xc3\xa9", "%c3%a9"},
        {"a&b=c+d%", "a%26b%3dc%2bd%25"},
        {"12,34", "12%2c34"},
    };
    for (const auto& c : cases) EXPECT_EQ(urlencode(c.in), c.out) << c.in;
}

// Builds a response without any network. The success flag follows from the status, so 200 to 299
// count as succeeded and 0, -1, 404 and 503 do not.
HttpResponse reply(long status, const std::string& body) {
    HttpResponse r;
    r.status = status;
    r.succeeded = status >= 200 && status < 300;
    r.body = body;
    return r;
}

TEST_F(OnlineTest, ValidityJudgeReadsTheEnvelopeInOrder) {
    // The first four rows carry a good body, so only the status can reject them; from there on the
    // status is 200 and the body decides. A missing responseMsg is accepted but a false one is
    // not, and among the responseInfo values only the token sentence rejects.
    const struct { long status; const char* body; bool valid; } cases[] = {
        {0, R"({"responseCode":1})", false},
        {-1, R"({"responseCode":1})", false},
        {404, R"({"responseCode":1})", false},
        {503, R"({"responseCode":1})", false},
        {200, R"([1,2])", false},
        {200, "not json", false},
        {200, "", false},
        {200, R"({"responseMsg":{}})", false},
        {200, R"({"responseCode":1})", true},
        {200, R"({"responseCode":1,"responseMsg":false})", false},
        {200, R"({"responseCode":1,"responseMsg":{"a":1}})", true},
        {200, R"({"responseCode":500,"responseMsg":{"a":1}})", false},
        {200, R"({"responseCode":207,"responseMsg":{"a":1}})", false},
        {200, R"({"responseCode":204,"responseMsg":{"a":1}})", false},
        {200, R"({"responseCode":1,"responseInfo":"The auth token in invalid"})", false},
        {200, R"({"responseCode":1,"responseInfo":"something else"})", true},
        {200, R"({"responseCode":1,"responseInfo":false})", true},
        {200, R"({"responseCode":"1"})", true},  // present, if oddly typed
    };
    for (const auto& c : cases) {
        const HttpResponse r = reply(c.status, c.body);
        EXPECT_EQ(server()->isValidResponse(&r), c.valid) << c.status << " " << c.body;
    }
    // A null response must be judged invalid rather than dereferenced.
    EXPECT_FALSE(server()->isValidResponse(nullptr));
}

TEST_F(OnlineTest, ServerAlertCodesIdleBothRequestSlots) {
    for (const int code : {207, 204}) {
        // Both slots are set to running again for each code, because the previous pass leaves them
        // idle and the second code would otherwise pass without doing anything.
        server()->requestStatus[0] = ServerRequestStatusRunning;
        server()->requestStatus[1] = ServerRequestStatusRunning;
        const HttpResponse r = reply(200, "{\"responseCode\":" + std::to_string(code) + "}");
        EXPECT_FALSE(server()->isValidResponse(&r));
        EXPECT_EQ(server()->requestStatus[0], ServerRequestStatusIdle) << code;
        EXPECT_EQ(server()->requestStatus[1], ServerRequestStatusIdle) << code;
    }
}

TEST_F(OnlineTest, AddressCarriesKeyIdAndEncodedTokenAndTheServerAcceptsIt) {
    // The suffix has to be configured before the player is added, since it is expected inside the
    // token that player receives.
    control("config", R"({"tokenSuffix":"&+=%"})");
    const onlinetest::Player me = addPlayer();
    // Guards the test itself: with a plain token, the address would look the same with or without
    // encoding. Encoded, the suffix reads %26%2b%3d%25.
    ASSERT_NE(me.accessToken.find("&+=%"), std::string::npos);
    EXPECT_EQ(server()->getBasicUrl(), "https://127.0.0.1:" + std::to_string(server()->getPort()) +
                                           "/V3/PHP/rest.php?applicationKey=60718&user_id=" +
                                           std::to_string(me.userId) + "&access_token=" + urlencode(me.accessToken));
    // Three states: -1 means no callback yet, 0 a failure, 1 a success. Waiting for anything but
    // -1 keeps silence apart from a refusal.
    int got = -1;
    server()->joinRoom(4, [&](bool ok) { got = ok ? 1 : 0; });
    ASSERT_TRUE(waitFor([&] { return got != -1; }));
    EXPECT_EQ(got, 1) << "the server rejected the encoded token";
    const auto q = queries("room.join");
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(afterPrefix(q[0]), "&methodName=room.join&type=2");
}

TEST_F(OnlineTest, WrongTokenIsAnInvalidReply) {
    addPlayer();
    // Only the client's copy of the token changes, after the player was added, so the request goes
    // out normally and is turned down by the reply.
    server()->accessToken = "wrong";
    int got = -1;
    server()->joinRoom(4, [&](bool ok) { got = ok ? 1 : 0; });
    ASSERT_TRUE(waitFor([&] { return got != -1; }));
    EXPECT_EQ(got, 0);
}

TEST_F(OnlineTest, EachReplyReachesTheCallbackOfItsOwnRequest) {
    const onlinetest::Player me = addPlayer(R"({"name":"Me"})");
    const onlinetest::Player friendOne = addPlayer(R"({"name":"Friend"})", false);
    // The own record's reply comes last: with one shared slot the friend's
    // record would reach the own-record caller.
    script(R"({"method":"user.getDetail","delay":400})");
    std::string own, other;
    // A null record is stored as the text "null", so the wait still ends and the comparison below
    // reports the failure instead of a timeout.
    server()->getPlayerDetails(me.userId, [&](ServerHandler::BuddyPtr b) { own = b ? b->name : "null"; });
    server()->getPlayerDetails(friendOne.userId, [&](ServerHandler::BuddyPtr b) { other = b ? b->name : "null"; });
    ASSERT_TRUE(waitFor([&] { return !own.empty() && !other.empty(); }));
    EXPECT_EQ(own, "Me");
    EXPECT_EQ(other, "Friend");

    int first = -1, second = -1;
    // Delaying the first join lets the second be answered before it. Both callbacks must still
    // fire, which a single stored callback could not manage.
    script(R"({"method":"room.join","delay":300})");
    server()->joinRoom(4, [&](bool ok) { first = ok; });
    server()->joinRoom(4, [&](bool ok) { second = ok; });
    ASSERT_TRUE(waitFor([&] { return first != -1 && second != -1; }));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(OnlineTest, EmptyingAKindCancelsItsPendingDeliveries) {
    addPlayer();
    script(R"({"method":"room.join","delay":200})");
    int calls = 0;
    server()->joinRoom(4, [&](bool) { ++calls; });
    server()->joinRoom(4, [&](bool) { ++calls; });
    // Cleared while both joins are still in flight. This drops the callbacks only; the requests
    // themselves are not withdrawn, hence the three queries counted at the end.
    server()->roomJoinCallback.clear();
    // A later request of the same kind still gets its own reply.
    int later = -1;
    server()->joinRoom(4, [&](bool ok) { later = ok; });
    ASSERT_TRUE(waitFor([&] { return later != -1; }));
    // The later reply can overtake the delayed one, so pumping goes on past the 200 ms delay to
    // catch a delivery to a dropped callback.
    settle(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(queries("room.join").size(), 3u);
}

TEST_F(OnlineTest, MalformedBodiesAndHttpErrorsReachTheFailureValue) {
    addPlayer();
    // In order: truncated JSON, an array where an object is needed, an HTTP error, a room id sent
    // as text, and a room id above the 32-bit limit of 2147483647. The last two have a readable
    // envelope and must fail on the id alone.
    const char* scripts[] = {
        R"({"method":"room.join","body":"{\"responseCode\":1,\"responseMsg\":{\"room_id\":"})",
        R"({"method":"room.join","body":"[]"})",
        R"({"method":"room.join","status":503,"body":"busy"})",
        R"({"method":"room.join","msg":{"room_id":"12"}})",
        R"({"method":"room.join","msg":{"room_id":99999999999}})",
    };
    for (const char* s : scripts) {
        script(s);
        int got = -1;
        server()->joinRoom(4, [&](bool ok) { got = ok; });
        ASSERT_TRUE(waitFor([&] { return got != -1; })) << s;
        EXPECT_EQ(got, 0) << s;
    }
    // None of the five failures may leave a room id behind.
    EXPECT_EQ(server()->roomId, 0);
}

TEST_F(OnlineTest, NetworkChangedGateRefusesUntilItsWindowEnds) {
    addPlayer();
    server()->networkStatus = NetworkCurrentStatusChanged;
    // Ten seconds into a 45 second window leaves 35, or 34 once a fraction of a second has passed
    // and is cut off.
    server()->networkChangedAt = now() - 10;
    EXPECT_TRUE(server()->isNetworkChanged(false));
    const int left = server()->getRemainDurationForNetworkChanged();
    EXPECT_GE(left, 34);
    EXPECT_LE(left, 35);

    int got = -1;
    server()->joinRoom(4, [&](bool ok) { got = ok; });
    // Nothing has been pumped since the call, so the callback must have run inside joinRoom
    // itself.
    EXPECT_EQ(got, 0) << "refused at once";
    int update = -1;
    server()->updatePlayerDetail([&](int code) { update = code; }, "x", 0, 0, 0, 0, 0, false);
    EXPECT_EQ(update, ServerHandler::kUpdateFailed) << "a refusal is not the success code";
    bool started = false;
    // Unlike the two calls above, a refused start stays silent, so the test has to wait a little
    // and check that nothing came.
    server()->buddyRoomStart(StartBuddyRoomTypeNew, "1", 0, [&] { started = true; });
    settle(0.3);
    EXPECT_FALSE(started);
    EXPECT_TRUE(queries("room.join").empty());

    server()->networkChangedAt = now() - 46;
    // Asking after the window has ended is also what puts the status back to normal, so the status
    // is read after this call.
    EXPECT_FALSE(server()->isNetworkChanged(false));
    EXPECT_EQ(server()->networkStatus, NetworkCurrentStatusNormal);
    EXPECT_EQ(server()->getRemainDurationForNetworkChanged(), 0);
    got = -1;
    server()->joinRoom(4, [&](bool ok) { got = ok; });
    ASSERT_TRUE(waitFor([&] { return got != -1; }));
    EXPECT_EQ(got, 1);
}

TEST_F(OnlineTest, NoConfiguredHostRefusesEveryRequest) {
    server()->configure("", 0, "");
    int got = -1;
    server()->joinRoom(4, [&](bool ok) { got = ok; });
    EXPECT_EQ(got, 0);
    // Starts as true so that a callback that never runs fails the check too.
    bool login = true;
    server()->loginToServer("g", [&](bool ok) { login = ok; }, "");
    EXPECT_FALSE(login);
}

// The timing is read from the requests still in the HTTP client. Stepping
// frames also delivers replies, so the server holds both replies back until
// the test has counted.
TEST_F(OnlineTest, PollingKeepsOneTimerAndTicksEveryFourSeconds) {
    addPlayer();
    script(R"({"method":"notification.get","delay":10000})");
    script(R"({"method":"notification.get","delay":10000})");
    auto* director = engine::Director::getInstance();
    auto* scheduler = director->getScheduler();
    auto* http = engine::network::HttpClient::getInstance();
    server()->lastNotificationId = 0;
    server()->startListeningForNotification();
    // The second start must not add a second timer; if it did, the first tick would leave two
    // requests pending.
    server()->startListeningForNotification();
    EXPECT_TRUE(scheduler->isScheduled(ServerHandler::kPollKey, server()));
    EXPECT_EQ(server()->requestStatus[0], ServerRequestStatusRunning);
    // The clock runs to 3.9, 4.1 and 8.1 s, crossing the ticks at 4 and 8. The steps to 12.1 and
    // 16.1 cross two more, which are skipped for lack of a network and then of an id.
    director->advance(3.9f);
    EXPECT_EQ(http->pendingCount(), 0u) << "not before 4 s";
    director->advance(0.2f);
    EXPECT_EQ(http->pendingCount(), 1u) << "one timer, one request";
    director->advance(4.0f);
    EXPECT_EQ(http->pendingCount(), 2u) << "every 4 s";

    host.connected = false;
    director->advance(4.0f);
    EXPECT_EQ(http->pendingCount(), 2u) << "no network, no poll";
    host.connected = true;
    server()->lastNotificationId = -1;
    director->advance(4.0f);
    EXPECT_EQ(http->pendingCount(), 2u) << "no id yet, no poll";

    server()->stopListeningForNotification();
    EXPECT_FALSE(scheduler->isScheduled(ServerHandler::kPollKey, server()));
    EXPECT_EQ(server()->requestStatus[0], ServerRequestStatusIdle);
    // The held-back replies are not needed here: a query is listed once the server has received
    // it. Exactly two confirms that the skipped ticks sent nothing.
    ASSERT_TRUE(waitFor([&] { return queries("notification.get").size() == 2; }, 3));
}

TEST_F(OnlineTest, LoggedInWhenEitherIdOrTokenIsSet) {
    const struct { std::uint64_t id; const char* token; bool in; } cases[] = {
        {0, "", false}, {0, "t", true}, {5, "", true}, {5, "t", true}};
    for (const auto& c : cases) {
        server()->userId = c.id;
        server()->accessToken = c.token;
        EXPECT_EQ(server()->getIsPlayerLoggedIn(), c.in) << c.id << " " << c.token;
    }
}

}  // namespace
