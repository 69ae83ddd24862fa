// The desktop host's pictures of the running screen (`snap`, `--snap-dir`):
// drawing one screen in software at the design resolution, as a phone shows
// it (the visible 768 × 512 of the 768 × 576 design area on the host's
// 960 × 640 frame). The table mid-game (level 3, seed 1, 100 s into the
// game: the felt under everything, the hands' and the round's card faces,
// the seats' icons and counters) and
// the main menu of a returning player offline (its background, signs,
// buttons and texts under the dimmed "No Internet" pop-up), each drawn again
// and again with nothing changing; the PNG file's encoding is not counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/GameApplication.h"
#include "core/CoreTypes.h"
#include "core/ResolutionManager.h"
#include "core/VNDataManager.h"
#include "host/desktop/ScreenPicture.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomHelper.h"
#include "platform/engine/Scene.h"
#include "table/GameScene.h"

namespace {

void drawAgainAndAgain(benchmark::State& state) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        state.SkipWithError("no screen");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine::Bitmap picture = desktop::picture::draw(scene);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        benchmark::DoNotOptimize(picture.pixels.data());
    }
    std::sort(times.begin(), times.end());
    auto at = [&](double q) { return times.empty() ? 0.0 : times[static_cast<std::size_t>(q * (times.size() - 1))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
}

GameApplication* launch(benchmark::State& state) {
    engine::setLogFile("/dev/null");
    GameApplication* app = GameApplication::createForHost();
    if (!app->launch()) state.SkipWithError("launch failed");
    return app;
}

// The benchmark library runs each case more than once: the next launch
// chooses the resolution for its own new view again.
void finish() {
    GameApplication::destroyHostInstance();
    engine::Director::getInstance()->reset();
    ResolutionManager::destroyInstance();
}

}  // namespace

static void BM_DrawTableScreen(benchmark::State& state) {
    launch(state);
    engine::Director* director = engine::Director::getInstance();
    VNDataManager::getInstance()->setPreviousSceneType(SceneTypeMainMenu);
    engine::RandomHelper::seed(1);
    GameScene* table = GameScene::createScene(GameModeBot, BotLevelAdvanced, 4, nullptr, nullptr);
    if (table == nullptr) {
        state.SkipWithError("no table");
        return;
    }
    director->replaceScene(table);
    for (int i = 0; i < 60 * 100; ++i) director->fastForward(1.f / 60.f);
    drawAgainAndAgain(state);
    finish();
}
BENCHMARK(BM_DrawTableScreen)->Unit(benchmark::kMillisecond);

static void BM_DrawMainMenu(benchmark::State& state) {
    VNDataManager::getInstance()->setBasicProfileUpdated(true);
    launch(state);
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < 600 && VNDataManager::getInstance()->getCurrentSceneType() != SceneTypeMainMenu; ++i)
        director->fastForward(0.05f);
    for (int i = 0; i < 60 * 5; ++i) director->fastForward(1.f / 60.f);
    drawAgainAndAgain(state);
    finish();
}
BENCHMARK(BM_DrawMainMenu)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
