// A host that floods the library with calls from several threads while its
// main thread steps the frames of a bot game on the table screen: every
// native method of the host classes (the text ones with no text) and the
// engine's input entry points, as fast as nine threads can call them. Each
// frame's step is timed; the longest frame is what a player would feel.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <functional>
#include <thread>
#include <vector>

#include "app/GameApplication.h"
#include "bench/support/ScratchFolder.h"
#include "core/HostExports.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/UserDefault.h"
#include "platform/host/HostEngine.h"
#include "platform/host/Shutdown.h"
#include "table/AutoplayGame.h"

namespace {

using engine::HostEngine;

constexpr int kThreads = 9;

// The calling thread's time on a core, in ms.
double workMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double percentile(std::vector<double>& values, double q) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}
constexpr int kFrames = 60 * 20;

// The calls of one flooding thread, in turn.
const std::vector<std::function<void()>>& hostCalls() {
    static const std::vector<std::function<void()>> calls = {
        [] { Java_game_donkey_host_HostNatives_LoadNotificationScene(nullptr, nullptr); },
        [] { Java_game_donkey_host_HostNatives_SendFirebaseToken(nullptr, nullptr, nullptr); },
        [] { Java_game_donkey_host_HostNatives_sendRecordedAudioPath(nullptr, nullptr, nullptr); },
        [] { Java_game_donkey_host_HostNatives_updateSongData(nullptr, nullptr, nullptr, JNI_FALSE); },
        [] { Java_game_donkey_host_HostNatives_getNextSong(nullptr, nullptr); },
        [] { Java_game_donkey_host_HostNatives_updateSongTitle(nullptr, nullptr); },
        [] { Java_game_donkey_host_HostNatives_decreaseBGMForBroadCastingAudio(nullptr, nullptr); },
        [] { Java_game_donkey_host_HostNatives_increaseBGMForBroadCastingAudioCompleted(nullptr, nullptr); },
        [] { Java_game_donkey_host_HostNatives_isInterstitialReady(nullptr, nullptr); },
        [] { Java_game_donkey_host_HostNatives_isBannerAdIsReady(nullptr, nullptr); },
        [] { HostEngine::touches(HostEngine::Touch::Began, {9}, {480.f}, {320.f}); },
        [] { HostEngine::touches(HostEngine::Touch::Moved, {9}, {490.f}, {330.f}); },
        [] { HostEngine::touches(HostEngine::Touch::Ended, {9}, {490.f}, {330.f}); },
        [] { HostEngine::key(engine::KeyCode::Menu, true); },
        [] { HostEngine::key(engine::KeyCode::Menu, false); },
        [] { HostEngine::insertText("flood"); },
        [] { HostEngine::deleteBackward(); },
        [] { HostEngine::surfaceChanged(960, 640); },
        [] { HostEngine::pause(); },
        [] { HostEngine::resume(); },
    };
    return calls;
}

// 20 s of a level-3 table at 60 frames a second, each step timed (in ms),
// with `flooding` threads calling meanwhile.
void stepTheTable(benchmark::State& state, int flooding, double budget) {
    engine::setLogFile("/dev/null");
    const benchsupport::ScratchFolder scratch("host");
    if (!scratch.ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::string& folder = scratch.path();
    engine::UserDefault::setDatabasePath(folder + "/settings.sqlite");
    std::vector<double> frames;  // wall clock
    std::vector<double> work;    // the main thread's own time
    std::size_t mostWaiting = 0;
    long long calls = 0;
    for (auto _ : state) {
        GameApplication::createForHost();
        if (!HostEngine::start(960, 640, folder, "")) {
            state.SkipWithError("the engine did not start");
            break;
        }
        engine::Director::getInstance()->getScheduler()->setMainThreadBudget(budget);
        AutoplayGame game;
        game.open(3, 1);
        std::atomic<bool> stop{false};
        std::atomic<long long> made{0};
        std::vector<std::thread> hosts;
        for (int t = 0; t < flooding; ++t)
            hosts.emplace_back([&, t] {
                long long n = 0;
                for (std::size_t i = static_cast<std::size_t>(t); !stop.load(std::memory_order_relaxed); ++i, ++n)
                    hostCalls()[i % hostCalls().size()]();
                made += n;
            });
        engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
        for (int f = 0; f < kFrames; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            const double w0 = workMs();
            HostEngine::step(1.0 / 60);
            work.push_back(workMs() - w0);
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            mostWaiting = std::max(mostWaiting, scheduler->queuedFunctionCount());
            game.poll();
        }
        stop = true;
        for (auto& host : hosts) host.join();
        calls += made;
        game.close();
        HostEngine::end();
    }
    engine::UserDefault::setDatabasePath("");
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["p50_ms"] = percentile(frames, 0.50);
    state.counters["p99_ms"] = percentile(frames, 0.99);
    state.counters["max_ms"] = percentile(frames, 1.0);
    state.counters["work_p99_ms"] = percentile(work, 0.99);
    state.counters["work_max_ms"] = percentile(work, 1.0);
    state.counters["most_waiting"] = static_cast<double>(mostWaiting);
    state.counters["calls_per_s"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
}

}  // namespace

// The argument: the main thread's budget for queued work, in ms (0: none).
static void BM_FramesUnderAFloodOfHostCalls(benchmark::State& state) {
    stepTheTable(state, kThreads, static_cast<double>(state.range(0)) / 1000.0);
}
BENCHMARK(BM_FramesUnderAFloodOfHostCalls)
    ->Arg(static_cast<int>(engine::Scheduler::kDefaultMainThreadBudget * 1000))
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

static void BM_FramesWithoutHostCalls(benchmark::State& state) {
    stepTheTable(state, 0, engine::Scheduler::kDefaultMainThreadBudget);
}
BENCHMARK(BM_FramesWithoutHostCalls)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
