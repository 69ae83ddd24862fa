// socket.io event round trips per second on loopback: our client against
// the reference JavaScript client (socket.io-client), both doing the same
// work against the same Node server over TLS: emit "echo" with a small JSON
// text, wait for the answer, repeat.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/Director.h"
#include "platform/network/SocketIOClient.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/TestServer.h"

namespace {

using engine::network::SocketIOClient;

// One server for the whole run.
struct Peer {
    testsupport::TempDir dir;
    testsupport::TestCertificates certs;
    testsupport::TestServer server;
    bool ok = false;

    Peer() { ok = certs.make(dir.path()) && server.start(certs); }
    static Peer& get() {
        static Peer peer;
        return peer;
    }
};

const std::string kPayload = "{\"text\":\"" + std::string(64, 'x') + "\"}";

void BM_SocketIoRoundTrip(benchmark::State& state) {
    Peer& peer = Peer::get();
    if (!peer.ok) {
        state.SkipWithError("test server did not start");
        return;
    }
    auto* director = engine::Director::getInstance();
    bool connected = false;
    bool failed = false;
    long answers = 0;
    struct Watch : SocketIOClient::Delegate {
        bool* connected;
        bool* failed;
        void onConnect(SocketIOClient*) override { *connected = true; }
        void onError(SocketIOClient*, const std::string&) override { *failed = true; }
        void onClose(SocketIOClient*) override { *failed = true; }
    } watch;
    watch.connected = &connected;
    watch.failed = &failed;
    auto client = SocketIOClient::connect(peer.server.url("/"), &watch, peer.certs.caFile);
    client->on("echo", [&answers](SocketIOClient*, const std::string&) { ++answers; });
    while (!connected && !failed) director->mainLoop();
    if (failed) {
        state.SkipWithError("could not connect");
        return;
    }
    // One round trip: the emit, then frames until its answer is in, giving
    // the processor away between them (the server shares the machine).
    const auto roundTrip = [&] {
        const long before = answers;
        client->emit("echo", kPayload);
        while (answers == before && !failed) {
            director->mainLoop();
            std::this_thread::yield();
        }
    };
    // The same warm-up as the reference client's, so both meet a server
    // whose code is already compiled.
    for (int i = 0; i < 1000; ++i) roundTrip();
    for (auto _ : state) roundTrip();
    state.counters["round_trips_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SocketIoRoundTrip)->UseRealTime()->MinTime(2.0);

void BM_ReferenceClientRoundTrip(benchmark::State& state) {
    Peer& peer = Peer::get();
    if (!peer.ok) {
        state.SkipWithError("test server did not start");
        return;
    }
    const long count = 20000;
    const std::string command = "node '" + testsupport::sourceDir() + "/tools/test-server/bench-client.js' --url " +
                                peer.server.url("/") + " --ca '" + peer.certs.caFile + "' --count " +
                                std::to_string(count) + " --payload 64";
    double perSecond = 0;
    for (auto _ : state) {
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        char line[512] = {0};
        if (!pipe || !fgets(line, sizeof line, pipe.get())) {
            state.SkipWithError("reference client failed");
            return;
        }
        const char* at = std::strstr(line, "\"perSecond\":");
        if (!at) {
            state.SkipWithError("reference client printed no rate");
            return;
        }
        perSecond = std::atof(at + 12);
        state.SetIterationTime(static_cast<double>(count) / perSecond);
    }
    state.counters["round_trips_per_s"] = perSecond;
}
BENCHMARK(BM_ReferenceClientRoundTrip)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
