/*
 * Runs SocketIOClient against a local test server and checks what reaches its delegate and event
 * handlers, in which order and on which thread. Results come through callbacks, so a test starts
 * an action, pumps the main thread until a Recorder holds the expected entry or the connection has
 * ended, and then compares the entries. The event test_command makes the server act: send a
 * certain event, hang up, fall silent or break the protocol. Several tests pump a little longer
 * before they check that something did not come. The recorder is handed over as a bare pointer, so
 * it must stay alive while the client can still call it.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/UserDefault.h"
#include "platform/network/SocketIOClient.h"
#include "tests/platform/network/NetworkFixture.h"

using engine::network::SocketIOClient;
using testsupport::pumpFor;
using testsupport::pumpUntil;

namespace {

// Writes down every delegate call and event, and whether it came on the
// main thread.
class Recorder : public SocketIOClient::Delegate {
public:
    explicit Recorder(std::thread::id main) : main_(main) {}

    void onConnect(SocketIOClient*) override { note("connect"); }
    void onMessage(SocketIOClient*, const std::string& data) override { note("message:" + data); }
    void onClose(SocketIOClient*) override { note("close"); }
    void onError(SocketIOClient*, const std::string& error) override {
        lastError = error;
        note("error");
    }
    // A handler that records "name:data".
    SocketIOClient::EventHandler handler(const std::string& name) {
        // The lambda keeps a pointer to the recorder but its own copy of the name. Empty data
        // still leaves the colon, so an event without an argument is recorded as "no_argument:".
        return [this, name](SocketIOClient*, const std::string& data) { note(name + ":" + data); };
    }
    void note(const std::string& what) {
        // One call on another thread turns the flag false for good, so a single check at the end
        // of a test covers all the calls before it.
        onMain = onMain && std::this_thread::get_id() == main_;
        calls.push_back(what);
    }
    bool saw(const std::string& what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }
    int count(const std::string& what) const { return static_cast<int>(std::count(calls.begin(), calls.end(), what)); }
    // Waits include this beside the entry they hope for, so that a failed connection ends the wait
    // at once and not at the time-out.
    bool ended() const { return saw("close") || saw("error"); }

    std::vector<std::string> calls;
    std::string lastError;
    bool onMain = true;

private:
    std::thread::id main_;
};

class SocketIOTest : public networktest::NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        rec = std::make_unique<Recorder>(mainThread);
    }
    // Connects to the test server's namespace and waits for the connection.
    std::unique_ptr<SocketIOClient> connected(const std::string& nsp = "/", testsupport::TestServer* peer = nullptr) {
        // Handlers can be added after connect() has returned because nothing is delivered from
        // inside it; both are in place before the first pump, so the server's early welcome is not
        // missed.
        auto c = SocketIOClient::connect((peer ? peer : &server())->url(nsp), rec.get(), certs().caFile);
        c->on("welcome", rec->handler("welcome"));
        c->on("echo", rec->handler("echo"));
        // EXPECT and not ASSERT: the fatal macros return without a value, which a function that
        // returns a client cannot do.
        EXPECT_TRUE(pumpUntil([&] { return rec->saw("connect") || rec->ended(); })) << "no connection";
        EXPECT_TRUE(rec->saw("connect")) << rec->lastError;
        return c;
    }
    std::unique_ptr<Recorder> rec;
};

TEST_F(SocketIOTest, ConnectEmitAndReceiveOnTheMainThread) {
    auto c = connected("/");
    EXPECT_TRUE(c->isConnected());
    EXPECT_EQ(c->getNamespace(), "/");
    const std::string text = R"({"room_id":12,"user_id":7,"access_token":"tok"})";
    EXPECT_TRUE(c->emit("echo", text));
    ASSERT_TRUE(pumpUntil([&] { return rec->saw("echo:" + text); }));
    // The server greets before it answers the echo, so once the echo is here the welcome must be
    // in the list too.
    EXPECT_TRUE(rec->saw(R"(welcome:{"namespace":"/","query":{"EIO":"4","transport":"websocket"}})"));
    EXPECT_TRUE(rec->onMain);
    EXPECT_EQ(rec->calls.front(), "connect");
}

TEST_F(SocketIOTest, ChatNamespaceAndTheAddressQuery) {
    auto c = SocketIOClient::connect(url("/chat?client=7"), rec.get(), certs().caFile);
    c->on("welcome", rec->handler("welcome"));
    c->on("echo", rec->handler("echo"));
    ASSERT_TRUE(pumpUntil([&] { return rec->saw("connect") || rec->ended(); }));
    EXPECT_EQ(c->getNamespace(), "/chat");
    // The logged form keeps scheme, host and path but hides the query, which may carry an access
    // token.
    EXPECT_EQ(c->getLoggedUrl(), url("/chat?<hidden>"));
    c->emit("echo", "hello chat");
    ASSERT_TRUE(pumpUntil([&] { return rec->saw("echo:hello chat"); }));
    // The query of the address is added after the two parameters the client itself sends, and it
    // does not become part of the namespace.
    EXPECT_TRUE(rec->saw(R"(welcome:{"namespace":"/chat","query":{"EIO":"4","transport":"websocket","client":"7"}})"))
        << ::testing::PrintToString(rec->calls);
}

TEST_F(SocketIOTest, ArgumentsAsHandlersSeeThem) {
    auto c = connected();
    c->on("object", rec->handler("object"));
    c->on("no_argument", rec->handler("no_argument"));
    c->on("connect", rec->handler("connect handler"));  // too late: already connected
    // The handler gets the argument as JSON text written anew, which is why the spaces sent here
    // are gone in the text expected below.
    c->emit("test_command", R"(object:{"user_id": 3, "message": "hi"})");
    c->emit("test_command", "no_argument");
    // A plain message goes to the delegate's onMessage and not to a named handler, hence the
    // "message:" prefix below.
    c->emit("test_command", "send:plain text");
    // The five entries are connect, welcome, object, no_argument and message. The late connect
    // handler must not add one of its own.
    ASSERT_TRUE(pumpUntil([&] { return rec->calls.size() >= 5; }));
    EXPECT_TRUE(rec->saw(R"(object:{"user_id":3,"message":"hi"})"));
    EXPECT_TRUE(rec->saw("no_argument:"));
    EXPECT_TRUE(rec->saw("message:plain text"));
    EXPECT_FALSE(rec->saw("connect handler:"));
}

TEST_F(SocketIOTest, TheConnectHandlerRunsAfterTheDelegate) {
    auto c = SocketIOClient::connect(url("/"), rec.get(), certs().caFile);
    c->on("connect", rec->handler("connect handler"));
    ASSERT_TRUE(pumpUntil([&] { return rec->saw("connect handler:"); }));
    // No welcome handler is registered here, so the first two entries can only be the delegate's
    // call and then the handler's, which gets empty data.
    EXPECT_EQ(rec->calls[0], "connect");
    EXPECT_EQ(rec->calls[1], "connect handler:");
}

TEST_F(SocketIOTest, ServerSideDisconnectIsACleanClose) {
    auto c = connected("/chat");
    c->emit("test_command", "disconnect");
    ASSERT_TRUE(pumpUntil([&] { return rec->ended(); }));
    // Leaves time for a second close or a late error to show up; the count below would otherwise
    // be taken too early.
    pumpFor(0.2);
    EXPECT_EQ(rec->count("close"), 1);
    EXPECT_FALSE(rec->saw("error"));
    EXPECT_FALSE(c->isConnected());
    EXPECT_FALSE(c->emit("echo", "after"));
    EXPECT_TRUE(rec->onMain);
}

TEST_F(SocketIOTest, ClientDisconnectShakesHandsAndDropsLaterEmits) {
    auto c = connected();
    c->disconnect();
    // disconnect() only begins the closing handshake. The state is Closing until the server has
    // answered, and emits are already refused in that time.
    EXPECT_EQ(c->getState(), SocketIOClient::State::Closing);
    EXPECT_FALSE(c->emit("echo", "late"));
    ASSERT_TRUE(pumpUntil([&] { return rec->ended(); }));
    pumpFor(0.2);
    EXPECT_EQ(rec->count("close"), 1);
    EXPECT_FALSE(rec->saw("error"));
    EXPECT_FALSE(rec->saw("echo:late"));
    EXPECT_EQ(c->getState(), SocketIOClient::State::Closed);
    c->disconnect();  // a second time: nothing
    pumpFor(0.1);
    EXPECT_EQ(rec->count("close"), 1);
}

TEST_F(SocketIOTest, AnEmitWhileNotConnectedIsDropped) {
    auto c = SocketIOClient::connect(url("/"), rec.get(), certs().caFile);
    // connect() has only started the connection. An emit now returns false and is dropped, not
    // queued until the connection is up.
    EXPECT_FALSE(c->emit("echo", "too early"));
    c->on("echo", rec->handler("echo"));
    ASSERT_TRUE(pumpUntil([&] { return rec->saw("connect"); }));
    c->emit("echo", "now");
    ASSERT_TRUE(pumpUntil([&] { return rec->saw("echo:now"); }));
    pumpFor(0.1);
    EXPECT_FALSE(rec->saw("echo:too early"));
}

TEST_F(SocketIOTest, HeartbeatKeepsTheConnectionAndItsLossIsDetectedInTime) {
    // Pings every 600 ms, 400 ms to answer: the client must answer them to
    // stay, and must notice silence within 1000 ms of the last ping, which
    // came at most 600 ms before the silence began.
    testsupport::TestServer fast;
    ASSERT_TRUE(fast.start(certs(), {"--ping-interval", "600", "--ping-timeout", "400"})) << fast.error();
    auto c = connected("/", &fast);
    // If the client left the first ping at 600 ms unanswered, the server would give up at about
    // 1000 ms, well inside this wait.
    pumpFor(1.5);  // pings answered, or the server would have dropped us
    ASSERT_TRUE(c->isConnected()) << rec->lastError;
    ASSERT_FALSE(rec->ended());
    c->emit("test_command", "silence");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(pumpUntil([&] { return rec->ended(); }, 3));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(rec->saw("error"));
    EXPECT_EQ(rec->lastError, "ping timeout");
    // With the last ping up to 600 ms old when the silence begins, at least 400 ms of the 1000
    // remain; 50 ms are allowed for imprecise timing. The upper bound is the full 1000 ms, for a
    // ping just received, plus 300 ms.
    EXPECT_GT(elapsed, std::chrono::milliseconds(1000 - 600 - 50));
    EXPECT_LT(elapsed, std::chrono::milliseconds(1000 + 300));
    EXPECT_FALSE(c->isConnected());
}

TEST_F(SocketIOTest, ACertificateThatDoesNotChainOrNameTheHostIsRefused) {
    testsupport::TestServer elsewhere;
    ASSERT_TRUE(elsewhere.start(certs().wrongNameCert, certs().wrongNameKey)) << elsewhere.error();
    // The three cases are an authority that did not issue the server's certificate, a certificate
    // made for another host, and an authority file that does not exist.
    struct Case {
        std::string url;
        std::string ca;
        std::string expect;
    } cases[] = {
        {url("/"), certs().otherCaFile, "certificate"},
        {elsewhere.url("/"), certs().caFile, "certificate"},
        {url("/"), work.file("missing.pem"), "not found"},
    };
    for (const auto& k : cases) {
        Recorder r(mainThread);
        auto c = SocketIOClient::connect(k.url, &r, k.ca);
        ASSERT_TRUE(pumpUntil([&] { return r.ended(); })) << k.url << " " << k.ca;
        // Comparing the whole list also proves that onConnect was not called before the refusal.
        EXPECT_EQ(r.calls, std::vector<std::string>{"error"}) << k.ca;
        EXPECT_NE(r.lastError.find(k.expect), std::string::npos) << r.lastError;
        EXPECT_TRUE(r.onMain);
    }
}

TEST_F(SocketIOTest, MalformedFramesCloseTheConnectionWithAnError) {
    for (const char* command : {"malformed_event", "malformed_packet"}) {
        // A fresh recorder for each round: with the old entries still there, ended() would be true
        // before the second command had any effect.
        rec = std::make_unique<Recorder>(mainThread);
        auto c = connected();
        c->emit("test_command", command);
        // Sent behind the bad frame to show that the client stops at it and does not skip it and
        // read on.
        c->emit("echo", "after the bad frame");
        ASSERT_TRUE(pumpUntil([&] { return rec->ended(); })) << command;
        pumpFor(0.2);
        EXPECT_EQ(rec->count("error"), 1) << command;
        EXPECT_FALSE(rec->saw("close")) << command;
        EXPECT_NE(rec->lastError.find("malformed packet"), std::string::npos) << rec->lastError;
        EXPECT_FALSE(rec->saw("echo:after the bad frame")) << command;
    }
}

// The server may send more than it takes (its own limit is on what comes
// in): a 5 MB event arrives whole under the default limit; beyond a smaller
// limit set in the settings the connection ends with an error that says so.
TEST_F(SocketIOTest, LargeEventsArriveUpToTheFrameLimitAndBeyondItEndWithAClearError) {
    // Empty means not arrived yet, so it has to be cleared before the second event is awaited.
    std::string big;
    auto c = connected();
    c->on("big", [&big](SocketIOClient*, const std::string& data) { big = data; });
    c->emit("test_command", "big:5000000");
    ASSERT_TRUE(pumpUntil([&] { return !big.empty() || rec->ended(); }));
    EXPECT_EQ(big, std::string(5000000, 'x')) << rec->lastError;
    c->emit("echo", "still connected");
    ASSERT_TRUE(pumpUntil([&] { return rec->saw("echo:still connected") || rec->ended(); }));
    EXPECT_FALSE(rec->ended()) << rec->lastError;

    // Stored before the second client is made, which then works under a limit of 1048576 bytes.
    engine::UserDefault::getInstance()->setIntegerForKey(SocketIOClient::kMaxFrameKey, 1 << 20);
    rec = std::make_unique<Recorder>(mainThread);
    big.clear();
    auto limited = connected();
    limited->on("big", [&big](SocketIOClient*, const std::string& data) { big = data; });
    // 1048000 leaves 576 bytes below the limit for the event's name, quotes and brackets.
    limited->emit("test_command", "big:1048000");  // fits, with the packet's own bytes
    ASSERT_TRUE(pumpUntil([&] { return !big.empty() || rec->ended(); }));
    EXPECT_EQ(big.size(), 1048000u) << rec->lastError;
    limited->emit("test_command", "big:2000000");
    ASSERT_TRUE(pumpUntil([&] { return rec->ended(); }));
    EXPECT_EQ(rec->calls.back(), "error");
    EXPECT_NE(rec->lastError.find("larger than the limit of 1048576 bytes"), std::string::npos) << rec->lastError;
    // The message names the settings key, so that a reader of the error knows which value to
    // raise.
    EXPECT_NE(rec->lastError.find(SocketIOClient::kMaxFrameKey), std::string::npos) << rec->lastError;
}

// JavaScript cuts a text inside an emoji and sends the lone half; the text
// arrives with U+FFFD in its place and the session lives on.
TEST_F(SocketIOTest, ALoneSurrogateArrivesAsTheReplacementCharacter) {
    auto c = connected();
    c->on("lone_surrogates", rec->handler("lone"));
    c->emit("test_command", "lone_surrogates");
    c->emit("echo", "after");
    ASSERT_TRUE(pumpUntil([&] { return rec->saw("echo:after") || rec->ended(); }));
    EXPECT_FALSE(rec->ended()) << rec->lastError;
    // The literals are split because a hex escape takes every hex digit that follows: "\xBDb"
    // would be read as one escape. The last four bytes are a whole emoji, which must survive
    // unchanged.
    const std::string text = "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xF0\x9F\x98\x80";
    EXPECT_TRUE(rec->saw("lone:" + text)) << ::testing::PrintToString(rec->calls);
    // The event comes a second time with an object, to show that the replacement also happens in
    // nested values.
    EXPECT_TRUE(rec->saw("lone:{\"text\":\"" + text + "\",\"inner\":[\"\xEF\xBF\xBD\"]}"))
        << ::testing::PrintToString(rec->calls);
}

// Every number the server sends arrives as the same double: read back from
// the delivered text, each of a few thousand random doubles is bit for bit
// the one sent.
TEST_F(SocketIOTest, NumbersArriveWithFullPrecision) {
    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937_64 random(2024);
    std::vector<double> sent;
    std::string list = "[";
    for (int i = 0; i < 3000; ++i) {
        // Random bits read as a double reach all exponents, tiny and huge. Infinities and NaN are
        // skipped because JSON cannot express them.
        std::uint64_t bits = random();
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d)) continue;
        // The shift leaves 53 bits, as many as a double's precision; scaled by 2^-53 they lie in
        // [0, 1), and then in the range from 0 to 1000.
        if (i % 3 == 0) d = std::ldexp(static_cast<double>(bits >> 11), -53) * 1000;  // everyday sizes too
        char text[40];
        // Seventeen significant digits are enough to identify any double. The longest such text,
        // as "-1.7976931348623157e+308", has 24 characters and fits.
        std::snprintf(text, sizeof text, "%.17g", d);
        list += (sent.empty() ? "" : ",") + std::string(text);
        sent.push_back(d);
    }
    list += "]";
    std::string got;
    auto c = connected();
    c->on("object", [&got](SocketIOClient*, const std::string& data) { got = data; });
    c->emit("test_command", "object:" + list);
    ASSERT_TRUE(pumpUntil([&] { return !got.empty() || rec->ended(); })) << rec->lastError;
    rapidjson::Document back;
    // RapidJSON's default number parsing may be off in the last bits; without this flag the test
    // could blame the client for its own rounding.
    back.Parse<rapidjson::kParseFullPrecisionFlag>(got.c_str(), got.size());
    ASSERT_TRUE(back.IsArray()) << got.substr(0, 200);
    ASSERT_EQ(back.Size(), sent.size());
    int differ = 0;
    // Mismatches are counted, so a failure prints one line and not thousands.
    for (rapidjson::SizeType i = 0; i < back.Size(); ++i) differ += back[i].GetDouble() != sent[i];
    EXPECT_EQ(differ, 0) << "of " << sent.size();
}

// The counterpart of the server's orderly disconnect: without a closing handshake the delegate
// gets onError and not onClose.
TEST_F(SocketIOTest, AConnectionDroppedWithoutAHandshakeIsAnError) {
    auto c = connected();
    c->emit("test_command", "close_abruptly");
    ASSERT_TRUE(pumpUntil([&] { return rec->ended(); }));
    EXPECT_TRUE(rec->saw("error"));
    EXPECT_NE(rec->lastError.find("connection lost"), std::string::npos) << rec->lastError;
}

TEST_F(SocketIOTest, FailuresToConnectAreReportedLater) {
    testsupport::TestServer gone;
    ASSERT_TRUE(gone.start(certs()));
    const std::string closedPort = gone.url("/");
    // Starting and stopping a server yields a port on which nobody listens any more.
    gone.stop();
    for (const std::string& address : {std::string("no address"), std::string("http://127.0.0.1:1/"), closedPort,
                                       url("/no_such_namespace")}) {
        Recorder r(mainThread);
        auto c = SocketIOClient::connect(address, &r, certs().caFile);
        EXPECT_TRUE(r.calls.empty());  // never from inside connect()
        ASSERT_TRUE(pumpUntil([&] { return r.ended(); })) << address;
        EXPECT_EQ(r.calls, std::vector<std::string>{"error"}) << address;
        EXPECT_FALSE(r.lastError.empty());
        EXPECT_TRUE(r.onMain);
    }
}

TEST_F(SocketIOTest, AReleasedClientDeliversNothingWhileMessagesAreInFlight) {
    auto c = connected();
    auto counted = std::make_shared<int>(0);
    // The counter is shared with the handler, so it can still be read after the client and its
    // handlers are gone.
    c->on("burst", [counted](SocketIOClient*, const std::string&) { ++*counted; });
    c->emit("test_command", "burst:2000");
    ASSERT_TRUE(pumpUntil([&] { return *counted > 0; }));
    c.reset();      // mid-burst, no handshake
    rec.reset();    // the delegate goes too: a late call would touch freed memory
    const int seen = *counted;
    pumpFor(0.5);
    EXPECT_EQ(*counted, seen);
    // Had all 2000 arrived before the release, nothing would have been in flight and the check
    // above would prove nothing.
    EXPECT_LT(seen, 2000);
}

TEST_F(SocketIOTest, ReleasingBeforeTheConnectionIsUpDeliversNothing) {
    for (int i = 0; i < 5; ++i) {
        auto c = SocketIOClient::connect(url("/"), rec.get(), certs().caFile);
        // Rounds 1 and 3 pump for 2 ms and 6 ms, the others not at all, so the release meets the
        // connection attempt at different stages.
        if (i % 2) pumpFor(0.002 * i);
        c->release();
        // After release() the object still exists and may be called, but it refuses to send.
        EXPECT_FALSE(c->emit("echo", "x"));
    }
    pumpFor(0.3);
    EXPECT_TRUE(rec->calls.empty()) << ::testing::PrintToString(rec->calls);
}

TEST_F(SocketIOTest, AClientMayBeDestroyedFromItsOwnCallbacks) {
    std::unique_ptr<SocketIOClient> c;
    struct Forgetful : Recorder {
        using Recorder::Recorder;
        std::unique_ptr<SocketIOClient>* owner = nullptr;
        void onClose(SocketIOClient* client) override {
            Recorder::onClose(client);
            // Destroys the client while its own call to onClose is still running; the client must
            // not touch its members after that call returns.
            owner->reset();
        }
    } forgetful(mainThread);
    forgetful.owner = &c;
    c = SocketIOClient::connect(url("/"), &forgetful, certs().caFile);
    c->on("echo", [&c](SocketIOClient* self, const std::string&) {
        // The client passes itself to handlers, so they need not capture the owner in order to act
        // on it.
        EXPECT_EQ(self, c.get());
        self->disconnect();
    });
    ASSERT_TRUE(pumpUntil([&] { return forgetful.saw("connect"); }));
    c->emit("echo", "bye");
    ASSERT_TRUE(pumpUntil([&] { return forgetful.saw("close"); }));
    EXPECT_EQ(c, nullptr);
    // Gives anything still queued for the destroyed client a chance to run and do harm.
    pumpFor(0.1);
}

TEST_F(SocketIOTest, WithoutADelegateHandlersKeepRunning) {
    auto c = connected();
    // Only the delegate is detached. The echo handler also writes to the recorder, which is why
    // the echo is still seen while the close is not.
    c->setDelegate(nullptr);
    c->emit("echo", "still here");
    ASSERT_TRUE(pumpUntil([&] { return rec->saw("echo:still here"); }));
    c->emit("test_command", "disconnect");
    // A fixed wait, as no callback will tell of the closing; isConnected() below shows that it
    // took place.
    pumpFor(0.3);
    EXPECT_FALSE(rec->ended());
    EXPECT_FALSE(c->isConnected());
}

}  // namespace
