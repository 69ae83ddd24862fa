// One whole four-seat bot game, dealt and played to its result headless in
// fast-forward (virtual time), per iteration. The seats play the first legal
// card and sometimes borrow, so the deal, rounds, cuts, banners, the borrow
// queue and the end of the game all run.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/table/FirstCardSeat_fixture.cpp"
#include "tests/table/TableGame_fixture.cpp"

static void BM_WholeBotGame(benchmark::State& state) {
    std::uint32_t seed = 1;
    std::size_t moves = 0;
    for (auto _ : state) {
        TableGame::Options options;
        options.seed = seed++;
        options.borrowChance = 8;
        options.queuedBorrowChance = 10;
        options.checkInvariants = false;
        TableGame game(options);
        std::string fault;
        if (!game.runToEnd(4000, &fault)) state.SkipWithError(fault.c_str());
        moves += game.moves.size();
    }
    state.counters["moves/game"] = benchmark::Counter(static_cast<double>(moves) / state.iterations());
}
BENCHMARK(BM_WholeBotGame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
