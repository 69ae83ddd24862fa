// The desktop host's figures: one whole four-seat game at level 3 (seat 0
// played by the assistant, as the local seat is) on the real
// controller (seats, scene graph, fast-forward) beside a bare rules-only
// random playout of the same game as the floor; the library's work per frame
// during a game; the start-up to the main menu (no JVM; see the README for
// the start-up with one).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "ai/BotGameRunner.h"
#include "app/GameApplication.h"
#include "core/CoreTypes.h"
#include "core/VNDataManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomHelper.h"
#include "table/GameScene.h"
#include "table/VNGameManager.h"

namespace {

BotGameRunner::Options levelThreeGame(std::uint32_t seed) {
    BotGameRunner::Options o;
    o.seed = seed;
    o.levels = {3, 3, 3, 3};
    o.tableLevel = 3;
    o.assistedSeats = {0};  // seat 0 is the local player's, played by its assistant
    return o;
}

// The floor: the same deal and rules with no engine, no seats' reasoning
// and no borrowing. Each seat follows suit with a random card of the led
// suit, or cuts with any card; a cut gives the trick to the highest card of
// the led suit, a trick everybody followed is put aside; the highest led card
// leads next; a seat with no cards left is out, the last one holding cards loses.
int bareRandomPlayout(std::mt19937& rng) {
    constexpr int kSeats = 4;
    std::array<int, 52> deck{};
    for (int i = 0; i < 52; ++i) deck[static_cast<std::size_t>(i)] = i;
    std::shuffle(deck.begin(), deck.end(), rng);
    std::array<std::vector<int>, kSeats> hands;
    for (int i = 0; i < 52; ++i) hands[static_cast<std::size_t>(i % kSeats)].push_back(deck[static_cast<std::size_t>(i)]);
    auto suit = [](int c) { return c / 13; };
    auto rank = [](int c) { return c % 13; };
    int leader = 0;
    for (int s = 0; s < kSeats; ++s)
        for (int c : hands[static_cast<std::size_t>(s)])
            if (c == 12) leader = s;  // the ace of the first suit leads
    std::array<bool, kSeats> out{};
    int active = kSeats;
    std::vector<std::pair<int, int>> trick;
    for (int guard = 0; active > 1 && guard < 10000; ++guard) {
        trick.clear();
        int seat = leader;
        int led = -1;
        bool cut = false;
        for (int n = 0; n < kSeats && !cut; ++n, seat = (seat + 1) % kSeats) {
            auto& hand = hands[static_cast<std::size_t>(seat)];
            if (out[static_cast<std::size_t>(seat)] || hand.empty()) continue;
            std::vector<std::size_t> follow;
            for (std::size_t i = 0; i < hand.size(); ++i)
                if (led < 0 || suit(hand[i]) == led) follow.push_back(i);
            std::size_t pick;
            if (follow.empty()) {
                pick = std::uniform_int_distribution<std::size_t>(0, hand.size() - 1)(rng);
                cut = true;
            } else {
                pick = follow[std::uniform_int_distribution<std::size_t>(0, follow.size() - 1)(rng)];
            }
            const int card = hand[pick];
            hand.erase(hand.begin() + static_cast<std::ptrdiff_t>(pick));
            if (led < 0) led = suit(card);
            trick.emplace_back(seat, card);
        }
        int high = trick.front().first, highRank = -1;
        for (const auto& [s, c] : trick)
            if (suit(c) == led && rank(c) > highRank) {
                highRank = rank(c);
                high = s;
            }
        if (cut)
            for (const auto& played : trick) hands[static_cast<std::size_t>(high)].push_back(played.second);
        for (int s = 0; s < kSeats; ++s)
            if (!out[static_cast<std::size_t>(s)] && hands[static_cast<std::size_t>(s)].empty()) {
                out[static_cast<std::size_t>(s)] = true;
                --active;
            }
        leader = high;
        while (out[static_cast<std::size_t>(leader)] && active > 0) leader = (leader + 1) % kSeats;
    }
    for (int s = 0; s < kSeats; ++s)
        if (!out[static_cast<std::size_t>(s)]) return s;
    return -1;
}

}  // namespace

static void BM_WholeGameLevel3(benchmark::State& state) {
    engine::setLogFile("/dev/null");
    std::uint32_t seed = 1;
    for (auto _ : state) {
        const BotGameRunner::Result r = BotGameRunner::play(levelThreeGame(seed++));
        if (!r.completed) state.SkipWithError(r.fault.c_str());
    }
}
BENCHMARK(BM_WholeGameLevel3)->Unit(benchmark::kMillisecond);

// The same game as the player gets it: the real table screen (its layouts,
// seat icons, banners, the local seat whose turns time out and whose
// assistant plays them), opened at level 3 and run frame by frame to its
// end, fast-forwarded. With `frames` every frame's work is timed.
static void tableScreenGames(benchmark::State& state, std::vector<double>* frames) {
    engine::setLogFile("/dev/null");
    GameApplication* app = GameApplication::createForHost();
    engine::Director* director = engine::Director::getInstance();
    if (!app->launch()) state.SkipWithError("launch failed");
    std::uint32_t seed = 1;
    for (auto _ : state) {
        engine::RandomHelper::seed(seed++);
        GameScene* table = GameScene::createScene(GameModeBot, BotLevelAdvanced, 4, nullptr, nullptr);
        if (table == nullptr) {
            state.SkipWithError("no table");
            break;
        }
        table->retain();
        director->replaceScene(table);
        for (int i = 0; i < 60 * 7200 && !table->getGameManager()->isGameOver(); ++i) {
            if (frames == nullptr) {
                director->fastForward(1.f / 60.f);
                continue;
            }
            const auto t0 = std::chrono::steady_clock::now();
            director->mainLoop();
            frames->push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        if (!table->getGameManager()->isGameOver()) state.SkipWithError("the game did not end");
        table->release();
    }
    GameApplication::destroyHostInstance();
    director->reset();
}

static void reportFrames(benchmark::State& state, std::vector<double>& frames) {
    std::sort(frames.begin(), frames.end());
    auto at = [&](double q) { return frames.empty() ? 0.0 : frames[static_cast<std::size_t>(q * (frames.size() - 1))]; };
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = at(1.0);
}

static void BM_WholeTableScreenGame(benchmark::State& state) { tableScreenGames(state, nullptr); }
BENCHMARK(BM_WholeTableScreenGame)->Unit(benchmark::kMillisecond);

static void BM_FrameWorkOnTableScreen(benchmark::State& state) {
    std::vector<double> frames;
    tableScreenGames(state, &frames);
    reportFrames(state, frames);
}
BENCHMARK(BM_FrameWorkOnTableScreen)->Iterations(10)->Unit(benchmark::kMillisecond);

static void BM_BareRandomPlayout(benchmark::State& state) {
    std::mt19937 rng(1);
    for (auto _ : state) benchmark::DoNotOptimize(bareRandomPlayout(rng));
}
BENCHMARK(BM_BareRandomPlayout)->Unit(benchmark::kMicrosecond);

// Every frame of whole level-3 games stepped at 60 fps, timed one by one:
// the library's work per frame (scheduler, actions, seat clocks, choices).
static void BM_FrameWorkDuringGame(benchmark::State& state) {
    engine::setLogFile("/dev/null");
    std::vector<double> frames;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        BotGameRunner runner(levelThreeGame(seed++));
        engine::Director* director = engine::Director::getInstance();
        for (int f = 0; f < 60 * 3600 && runner.manager() && !runner.manager()->isGameOver(); ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            director->mainLoop();
            frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    reportFrames(state, frames);
}
BENCHMARK(BM_FrameWorkDuringGame)->Iterations(20)->Unit(benchmark::kMillisecond);

// From the library's load (the application made) to the main menu running,
// the splash's clips fast-forwarded: the work of start-up, not its waits.
static void BM_StartupToMainMenu(benchmark::State& state) {
    engine::setLogFile("/dev/null");
    for (auto _ : state) {
        GameApplication* app = GameApplication::createForHost();
        engine::Director* director = engine::Director::getInstance();
        if (!app->launch()) state.SkipWithError("launch failed");
        for (int i = 0; i < 600 && VNDataManager::getInstance()->getCurrentSceneType() != SceneTypeMainMenu; ++i)
            director->fastForward(0.05f);
        if (VNDataManager::getInstance()->getCurrentSceneType() != SceneTypeMainMenu)
            state.SkipWithError("the main menu did not come");
        state.PauseTiming();
        // The application alone: the caches stay warm, as in a process
        // that has run once.
        engine::Application::destroyHostInstance();
        director->reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
