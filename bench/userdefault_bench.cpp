// Settings store throughput: committed sets and lookups per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/UserDefault.h"

namespace {

// A private database for the run, removed afterwards.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "donkey-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        engine::UserDefault::setDatabasePath(dir_ + "/settings.sqlite");
    }
    ~ScratchStore() {
        engine::UserDefault::setDatabasePath("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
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

}  // namespace

BENCHMARK_MAIN();
