// 150 s of virtual time with 50 timers: fast-forward against frame stepping.
#include <benchmark/benchmark.h>

#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

using namespace engine;

namespace {

int fired = 0;

void buildTimers() {
    Director* d = Director::getInstance();
    d->reset();
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    d->mainLoop();
    for (int i = 0; i < 50; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        // Periods from 0.5 s to 5.4 s, like the game's ticks, polls and time-outs.
        const float interval = 0.5f + 0.1f * static_cast<float>(i);
        n->schedule([](float) { ++fired; }, interval, "tick");
    }
}

void run150Seconds(benchmark::State& state, bool fastForward) {
    for (auto _ : state) {
        state.PauseTiming();
        buildTimers();
        fired = 0;
        state.ResumeTiming();
        if (fastForward) {
            Director::getInstance()->fastForward(150.f);
        } else {
            Director::getInstance()->advance(150.f);
        }
        benchmark::DoNotOptimize(fired);
    }
    state.counters["callbacks"] = fired;
    state.counters["frames"] = static_cast<double>(Director::getInstance()->getTotalFrames());
    Director::getInstance()->reset();
}

void BM_FastForward150sWith50Timers(benchmark::State& state) {
    run150Seconds(state, true);
}
BENCHMARK(BM_FastForward150sWith50Timers)->Unit(benchmark::kMicrosecond);

// The same run a frame at a time, for comparison.
void BM_FrameStep150sWith50Timers(benchmark::State& state) {
    run150Seconds(state, false);
}
BENCHMARK(BM_FrameStep150sWith50Timers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
