// Settings store throughput: committed sets and lookups per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/ScratchFolder.h"
#include "platform/engine/Director.h"
#include "platform/engine/UserDefault.h"
#include "tests/support/LockingProcess.h"

namespace {

// A private database for the run, removed afterwards.
class ScratchStore {
public:
    ScratchStore() { engine::UserDefault::setDatabasePath(folder_.path() + "/settings.sqlite"); }
    ~ScratchStore() { engine::UserDefault::setDatabasePath(""); }

private:
    benchsupport::ScratchFolder folder_{"store"};
};

void BM_SetInteger(benchmark::State& state) {
    ScratchStore scratch;
    auto* store = engine::UserDefault::getInstance();
    int i = 0;
    for (auto _ : state) store->setIntegerForKey("PLAYER_STATE_COINS_EARNED", ++i);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetInteger);

void BM_SetStringManyKeys(benchmark::State& state) {
    ScratchStore scratch;
    auto* store = engine::UserDefault::getInstance();
    int i = 0;
    const std::string value(64, 'v');
    for (auto _ : state) store->setStringForKey("FAVORITE_USER_" + std::to_string(++i % 1000), value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetStringManyKeys);

void BM_GetInteger(benchmark::State& state) {
    ScratchStore scratch;
    auto* store = engine::UserDefault::getInstance();
    for (int k = 0; k < 1000; ++k) store->setIntegerForKey("key" + std::to_string(k), k);
    int i = 0;
    const std::string keys[] = {"key1", "key500", "key999", "missing"};
    for (auto _ : state) benchmark::DoNotOptimize(store->getIntegerForKey(keys[++i & 3], -1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInteger);

// A set while another process holds the lock: the first waits
// UserDefault::kBusyWaitMs and is kept, the later ones are kept at once.
void BM_SetWhileLockedElsewhere(benchmark::State& state) {
    ScratchStore scratch;
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("PLAYER_STATE_COINS_EARNED", 0);
    auto other = std::make_unique<testsupport::LockingProcess>(engine::UserDefault::getDatabasePath());
    if (!other->locked()) state.SkipWithError("no lock taken");
    int i = 0;
    for (auto _ : state) store->setIntegerForKey("PLAYER_STATE_COINS_EARNED", ++i);
    state.SetItemsProcessed(state.iterations());
    other.reset();
    engine::UserDefault::destroyInstance();  // stores the kept change
}
BENCHMARK(BM_SetWhileLockedElsewhere);

// The frame that runs the retry of kept changes while the lock stays taken:
// the worst a frame pays for a locked store.
void BM_RetryFrameWhileLockedElsewhere(benchmark::State& state) {
    ScratchStore scratch;
    engine::Director::getInstance()->reset();
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("PLAYER_STATE_COINS_EARNED", 0);
    auto other = std::make_unique<testsupport::LockingProcess>(engine::UserDefault::getDatabasePath());
    if (!other->locked()) state.SkipWithError("no lock taken");
    store->setIntegerForKey("PLAYER_STATE_COINS_EARNED", 1);
    for (auto _ : state) engine::Director::getInstance()->advance(engine::UserDefault::kRetryInterval);
    other.reset();
    engine::UserDefault::destroyInstance();
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_RetryFrameWhileLockedElsewhere)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
