/*
 * Sends requests through the HTTP client to the local server and checks the response handed to the
 * callback. send() puts a request in a queue that runs one at a time, while sendImmediate() goes
 * past it; in both cases the test must pump the main loop for the callback to arrive. The server's
 * /echo describes the request it received as JSON, which lets tests check what really went out.
 * Other paths delay, hang or answer with an error status to bring about failures.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/network/HttpClient.h"
#include "platform/network/MultipartForm.h"
#include "tests/platform/network/NetworkFixture.h"

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;
using engine::network::MultipartForm;
using testsupport::pumpFor;
using testsupport::pumpUntil;

namespace {

class HttpClientTest : public networktest::NetworkTest {
protected:
    // Sends and waits for the one callback; records where it ran.
    std::optional<HttpResponse> roundTrip(HttpRequest request, bool immediate = true, double seconds = 10) {
        std::optional<HttpResponse> got;
        int calls = 0;
        request.callback = [&](const HttpResponse& r) {
            ++calls;
            calledOnMain = onMainThread();
            got = r;
        };
        if (immediate) http()->sendImmediate(std::move(request));
        else http()->send(std::move(request));
        pumpUntil([&] { return got.has_value(); }, seconds);
        // Leaves time for a wrongly repeated callback to arrive before the calls are counted.
        pumpFor(0.05);
        EXPECT_LE(calls, 1);
        return got;
    }
    static rapidjson::Document json(const std::string& body) {
        rapidjson::Document d;
        d.Parse(body.c_str());
        return d;
    }
    // Holds the answer for the latest callback and is not reset between round trips.
    bool calledOnMain = false;
};

TEST_F(HttpClientTest, GetOverTlsWithTheTestCa) {
    HttpRequest r;
    r.url = url("/echo?applicationKey=60718&user_id=7");
    r.headers = {"X-First: 1", "X-Second: two"};
    r.tag = "user.getDetail";
    const auto resp = roundTrip(r);
    ASSERT_TRUE(resp);
    EXPECT_TRUE(calledOnMain);
    EXPECT_TRUE(resp->succeeded) << resp->error;
    EXPECT_EQ(resp->status, 200);
    EXPECT_EQ(resp->tag, "user.getDetail");
    EXPECT_TRUE(resp->error.empty());
    const auto d = json(resp->body);
    // RapidJSON asserts when a value that isn't an object is indexed by name, so the lookups below
    // need this check first.
    ASSERT_TRUE(d.IsObject()) << resp->body;
    EXPECT_STREQ(d["method"].GetString(), "GET");
    EXPECT_STREQ(d["query"]["user_id"].GetString(), "7");
    // Node.js lists header names in lower case here, although the request sent "X-Second".
    EXPECT_STREQ(d["headers"]["x-second"].GetString(), "two");
}

TEST_F(HttpClientTest, MultipartPostWithAFilePart) {
    MultipartForm form;
    form.addField("room_id", "12");
    // Contains "+", "/" and "=", which URL encoding would change; the part must arrive exactly as
    // given.
    const std::string clip = "SUQzBAAAAAAA+/base64==";
    form.addFile("audio_file", "MyRecordedAudio.mp3", "audio/mpeg", clip);
    HttpRequest r;
    r.method = HttpRequest::Method::Post;
    r.url = url("/echo?methodName=room.sendAudioFile");
    // The test adds no Content-Type itself, so the boundary the server needs to split the body has
    // to come with the form.
    r.setMultipartForm(form);
    const auto resp = roundTrip(r);
    ASSERT_TRUE(resp);
    ASSERT_TRUE(resp->succeeded) << resp->error;
    const auto d = json(resp->body);
    ASSERT_TRUE(d["multipart"].IsArray()) << resp->body;
    ASSERT_EQ(d["multipart"].Size(), 2u);
    const auto& field = d["multipart"][0];
    EXPECT_STREQ(field["name"].GetString(), "room_id");
    EXPECT_STREQ(field["content"].GetString(), "12");
    const auto& file = d["multipart"][1];
    EXPECT_STREQ(file["name"].GetString(), "audio_file");
    EXPECT_STREQ(file["filename"].GetString(), "MyRecordedAudio.mp3");
    EXPECT_STREQ(file["contentType"].GetString(), "audio/mpeg");
    EXPECT_EQ(file["content"].GetString(), clip);
}

TEST_F(HttpClientTest, RawPostKeepsHeaderOrderAndBodyBytes) {
    // Built by hand, with a line break before the first boundary, to show that a raw body goes out
    // byte for byte. The matching boundary B is declared in the headers below.
    const std::string body = "\r\n--B\r\nContent-Disposition: form-data; name=\"audio_file\"\r\n\r\nAAAA\r\n\r\n--B--\r\n";
    HttpRequest r;
    r.method = HttpRequest::Method::Post;
    r.url = url("/echo");
    r.headers = {"Postman-Token: 3e1b5a2d-7f40-4c9e-a6d1-0b8f27c4e955", "Cache-Control: no-cache",
                 "Content-Type: multipart/form-data; boundary=B"};
    r.body = body;
    const auto resp = roundTrip(r);
    ASSERT_TRUE(resp && resp->succeeded);
    const auto d = json(resp->body);
    EXPECT_EQ(d["body"].GetString(), body);
    std::vector<std::string> names;
    // rawHeaders alternates names and values in the order received, with the sender's spelling,
    // hence the step of two.
    for (rapidjson::SizeType i = 0; i < d["rawHeaders"].Size(); i += 2) names.push_back(d["rawHeaders"][i].GetString());
    // A missing name gives names.size(). The three comparisons form a chain that ends below that
    // value, so they prove that the headers are present as well as in order.
    const auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("Postman-Token"), at("Cache-Control"));
    EXPECT_LT(at("Cache-Control"), at("Content-Type"));
    EXPECT_LT(at("Content-Type"), static_cast<long>(names.size()));
}

TEST_F(HttpClientTest, ACertificateThatDoesNotChainToTheCaFileIsRefused) {
    // One CA file did not sign the server's certificate and the other does not exist. The second
    // case shows that a missing file must not make the client fall back to accepting the server.
    for (const std::string& ca : {certs().otherCaFile, work.file("missing.pem")}) {
        http()->setCaFile(ca);
        HttpRequest r;
        r.url = url("/echo");
        const auto resp = roundTrip(r);
        ASSERT_TRUE(resp) << ca;
        EXPECT_TRUE(calledOnMain);
        EXPECT_FALSE(resp->succeeded) << ca;
        // The connection fails before any HTTP answer, so there is no status to report.
        EXPECT_EQ(resp->status, 0) << ca;
        EXPECT_FALSE(resp->error.empty()) << ca;
    }
}

TEST_F(HttpClientTest, AServerThatNeverAnswersEndsInATimeOut) {
    http()->setTimeout(0.5);
    HttpRequest r;
    r.url = url("/hang");
    const auto start = std::chrono::steady_clock::now();
    const auto resp = roundTrip(r, true, 5);
    ASSERT_TRUE(resp) << "no callback";
    EXPECT_FALSE(resp->succeeded);
    EXPECT_EQ(resp->status, 0);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(resp->error.find("imed out"), std::string::npos) << resp->error;
    // Well above the 0.5 s limit but below the 5 s that roundTrip() waits, so the answer must come
    // from the client's own time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(HttpClientTest, StatusOutsideTwoHundredsIsAFailureWithTheBody) {
    // An error status still delivers the body, and the error text is built from the code: 404
    // gives "HTTP 404".
    for (long code : {404L, 503L}) {
        HttpRequest r;
        r.url = url("/status/" + std::to_string(code));
        const auto resp = roundTrip(r);
        ASSERT_TRUE(resp);
        EXPECT_FALSE(resp->succeeded);
        EXPECT_EQ(resp->status, code);
        EXPECT_EQ(resp->body, "status " + std::to_string(code));
        EXPECT_EQ(resp->error, "HTTP " + std::to_string(code));
    }
}

TEST_F(HttpClientTest, AnUnusableAddressStillEndsInACallback) {
    HttpRequest r;
    r.url = "not an address";
    const auto resp = roundTrip(r);
    ASSERT_TRUE(resp);
    EXPECT_TRUE(calledOnMain);
    EXPECT_FALSE(resp->succeeded);
}

// Plain http would carry the query, the access token among it, in clear:
// no request goes out, whatever its method.
TEST_F(HttpClientTest, APlainHttpAddressIsRefusedWithoutAConnection) {
    http()->setTimeout(0.5);  // what a request that did go out would end with
    networktest::SilentPort port;
    for (const auto method : {HttpRequest::Method::Get, HttpRequest::Method::Post}) {
        HttpRequest r;
        r.method = method;
        r.url = port.httpUrl("/V3/PHP/rest.php?user_id=7&access_token=SECRET");
        const auto resp = roundTrip(r);
        ASSERT_TRUE(resp);
        EXPECT_TRUE(calledOnMain);
        EXPECT_FALSE(resp->succeeded);
        EXPECT_EQ(resp->error, HttpClient::kPlainHttpRefused);
    }
    // Nothing accepts on this port, so a connection from either method would still be waiting; one
    // check after the loop covers both.
    EXPECT_FALSE(port.wasConnected());
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
    int cancelledCalls = 0;
    int otherCalls = 0;
    // Only the addresses matter: an owner is identified by pointer, so two objects with equal
    // values are still different owners.
    const int owner = 0;
    const int otherOwner = 0;
    HttpRequest slow;
    slow.url = url("/bytes/4000?chunk=100&delay=10");
    slow.owner = &owner;
    slow.callback = [&](const HttpResponse&) { ++cancelledCalls; };
    // The copy keeps the owner and callback, so a stray call from any of the cancelled requests
    // raises the same counter.
    HttpRequest hanging = slow;
    hanging.url = url("/hang");
    HttpRequest waiting = slow;  // still in the queue when cancelled
    // The immediate request is cancelled by its id. The hanging one and the two queued ones are
    // left to the cancel by owner, which thus has to deal with running and waiting requests alike.
    const auto byId = http()->sendImmediate(slow);
    http()->sendImmediate(hanging);
    http()->send(slow);
    http()->send(waiting);
    HttpRequest other;
    other.url = url("/echo");
    other.owner = &otherOwner;
    other.callback = [&](const HttpResponse& r) {
        EXPECT_TRUE(r.succeeded);
        ++otherCalls;
    };
    // Queued behind the cancelled requests, this one gets its turn only if cancelling lets the
    // queue move on and spares other owners.
    http()->send(other);
    http()->cancel(byId);
    http()->cancelAllFor(&owner);
    EXPECT_TRUE(pumpUntil([&] { return otherCalls == 1; }));
    // The slow body takes 40 chunks at 10 ms, about 0.4 s.
    pumpFor(0.6);  // longer than the slow body takes
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_EQ(otherCalls, 1);
    // Cancelled requests must not stay counted, not even the one whose server never answers.
    EXPECT_EQ(http()->pendingCount(), 0u);
}

TEST_F(HttpClientTest, QueuedRequestsRunInOrderOneAtATime) {
    std::vector<std::string> order;
    auto make = [&](const std::string& path, const std::string& name) {
        HttpRequest r;
        r.url = url(path);
        r.callback = [&order, name](const HttpResponse& resp) {
            EXPECT_TRUE(resp.succeeded) << name;
            order.push_back(name);
        };
        return r;
    };
    // Four chunks at 40 ms keep the queue busy for about 160 ms. If two queued requests ran at
    // once, the fast one would finish first; the immediate one is sent last and must still
    // overtake both.
    http()->send(make("/bytes/2000?chunk=500&delay=40", "queued slow"));
    http()->send(make("/echo", "queued fast"));
    http()->sendImmediate(make("/echo", "immediate"));
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"immediate", "queued slow", "queued fast"}));
}

TEST_F(HttpClientTest, LogLinesNeverHoldTheQuery) {
    std::mutex m;
    std::vector<std::string> lines;
    engine::setLogObserver([&](const std::string& line) {
        // Lines may be logged from a thread other than the test's, so access to the list is
        // locked.
        std::lock_guard<std::mutex> lock(m);
        lines.push_back(line);
    });
    HttpRequest r;
    r.url = url("/status/500?user_id=3&access_token=SECRET-TOKEN");
    roundTrip(r);
    // The second request fails on the certificate, so the log of a failed connection is checked as
    // well as that of an error status.
    http()->setCaFile(certs().otherCaFile);
    roundTrip(r);
    // The observer refers to the local mutex and list, so it must be removed before they go out of
    // scope.
    engine::setLogObserver(nullptr);
    std::lock_guard<std::mutex> lock(m);
    ASSERT_FALSE(lines.empty());
    bool pathSeen = false;
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("SECRET-TOKEN"), std::string::npos) << line;
        EXPECT_EQ(line.find("user_id"), std::string::npos) << line;
        pathSeen = pathSeen || line.find("/status/500") != std::string::npos;
    }
    // Finding the path proves that the request was logged at all; otherwise a silent log would
    // pass the checks above.
    EXPECT_TRUE(pathSeen);
}

TEST_F(HttpClientTest, SettingsComeFromTheSettingsStore) {
    // The client picks up its settings when it is created, so the old one goes first and the store
    // is filled before http() makes the next.
    engine::network::HttpClient::destroyInstance();
    auto* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(HttpClient::kCaFileKey, certs().caFile);
    settings->setDoubleForKey(HttpClient::kConnectTimeoutKey, 3.5);
    settings->setDoubleForKey(HttpClient::kTimeoutKey, 0.25);
    EXPECT_EQ(http()->getCaFile(), certs().caFile);
    EXPECT_DOUBLE_EQ(http()->getConnectTimeout(), 3.5);
    EXPECT_DOUBLE_EQ(http()->getTimeout(), 0.25);
    HttpRequest r;
    r.url = url("/echo");
    // Shows that the stored CA file is used for the connection and not merely returned by the
    // getter.
    const auto resp = roundTrip(r);
    ASSERT_TRUE(resp);
    EXPECT_TRUE(resp->succeeded) << resp->error;
}

}  // namespace
