// Time per card choice of each computer level, on positions recorded from
// seeded bot games: the suit rating the seat runs first, then the strategy.
// Reports the median and the 99th percentile of single choices.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "ai/AIPlayer.h"
#include "ai/AdvancedFollow.h"
#include "ai/AdvancedLead.h"
#include "ai/BasicStrategy.h"
#include "ai/BotGameRunner.h"
#include "ai/SuitRating.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Log.h"

namespace {

// A seat's view at one turn start, copied so that the game may go on.
struct Position {
    CardList hand;
    CardList table;
    std::unique_ptr<CardFacts> facts;
    int cutPiles = 0;
    int savedCutPiles = 0;
    SeatSituation seat;
};

AIMemory* copyFact(const AIMemory& f) {
    switch (f.kind) {
        case MemoryLacksSuit: return AIMemory::create(f.kind, f.suit, f.seat);
        case MemoryLeftGame: return AIMemory::create(f.kind, f.card);
        case MemoryCutStrength: return AIMemory::create(f.kind, f.strength, f.suit, f.seat);
        default: return AIMemory::create(f.kind, f.card, f.seat);
    }
}

std::vector<std::unique_ptr<Position>> recordPositions(int level, int games) {
    std::vector<std::unique_ptr<Position>> positions;
    engine::setLogFile("/dev/null");
    for (int g = 0; g < games; ++g) {
        BotGameRunner::Options options;
        options.seed = 500u + static_cast<unsigned>(g);
        options.levels.assign(4, level);
        options.banners = false;
        options.onTurnStart = [&positions](AIPlayer& seat) {
            auto p = std::make_unique<Position>();
            p->hand = seat.hand;
            p->table = seat.tableCards;
            p->facts = std::make_unique<CardFacts>(seat.getSeatIndex());
            for (const AIMemory* fact : seat.getFacts().facts()) p->facts->facts().pushBack(copyFact(*fact));
            for (int suit = 1; suit <= 4; ++suit) p->facts->setFoldedRounds(suit, seat.getFacts().foldedRounds(suit));
            p->seat = seat.situation();
            p->cutPiles = p->savedCutPiles = seat.cutPilesTaken;
            p->seat.hand = &p->hand;
            p->seat.table = &p->table;
            p->seat.facts = p->facts.get();
            p->seat.cutPilesTaken = &p->cutPiles;
            // A borrow asked here is refused: the position stays as recorded.
            p->seat.cardBorrow = [](int) { return false; };
            positions.push_back(std::move(p));
        };
        BotGameRunner::play(options);
    }
    engine::setLogFile("");
    return positions;
}

CardProperties* choose(int level, Position& p) {
    p.cutPiles = p.savedCutPiles;
    const bool lead = p.seat.roundType == RoundTypeLead;
    if (level == 0) {
        BasicStrategy basic(p.seat);
        return lead ? basic.get_CP_Mode_Basic_Round_New() : basic.get_CP_Mode_Basic_Round_OnGoing();
    }
    SuitRating rating;
    rating.updateSuitKind(p.seat);
    if (lead) return AdvancedLead(p.seat, rating).get_CP_Mode_Advance_Round_New();
    return AdvancedFollow(p.seat).get_CP_Mode_Advance_Round_OnGoing();
}

void BM_CardChoice(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Position>> positions = recordPositions(level, 40);
    if (positions.empty()) {
        state.SkipWithError("no positions recorded");
        return;
    }
    std::vector<double> samples;
    samples.reserve(positions.size() * 8);
    std::size_t next = 0;
    for (auto _ : state) {
        Position& p = *positions[next];
        next = (next + 1) % positions.size();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(choose(level, p));
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e6);
    }
    std::sort(samples.begin(), samples.end());
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["median_us"] = samples[samples.size() / 2];
    state.counters["p99_us"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    positions.clear();
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace

// Level 3 chooses as level 2 while no advisor is attached.
BENCHMARK(BM_CardChoice)->Arg(0)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
