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
#include "ai/AllAiManager.h"
#include "ai/PlayerAssistanceAI.h"
#include "ai/BasicStrategy.h"
#include "ai/BotGameRunner.h"
#include "ai/SuitRating.h"
#include "table/VNGameManager.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Log.h"

namespace {

// A seat's view at one turn start, copied so that the game may go on.
struct Position {
    CardList hand;
    CardList table;
    std::unique_ptr<CardFacts> facts;
    // choose() writes savedCutPiles back into cutPiles before each choice, so a count changed
    // through seat.cutPilesTaken does not carry over to the next pass.
    int cutPiles = 0;
    int savedCutPiles = 0;
    // Its hand, table, facts and cutPilesTaken point into this same Position, so the object must
    // stay at one address; the recorder therefore keeps each one behind a unique_ptr, which a
    // growing vector can move freely.
    SeatSituation seat;
};

// Rebuilds a fact through the create overload that carries the fields its kind uses; a kind not
// listed is taken to have a card and a seat. The card pointer is handed on as it is.
AIMemory* copyFact(const AIMemory& f) {
    switch (f.kind) {
        case MemoryLacksSuit: return AIMemory::create(f.kind, f.suit, f.seat);
        case MemoryLeftGame: return AIMemory::create(f.kind, f.card);
        case MemoryCutStrength: return AIMemory::create(f.kind, f.strength, f.suit, f.seat);
        default: return AIMemory::create(f.kind, f.card, f.seat);
    }
}

// Plays the games with all four seats at the given level and stores one Position at each turn
// start. Seeds count up from 500, so 40 games use 500 to 539.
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
            // Suits count from 1 to 4 here, not from 0.
            for (int suit = 1; suit <= 4; ++suit) p->facts->setFoldedRounds(suit, seat.getFacts().foldedRounds(suit));
            p->seat = seat.situation();
            p->cutPiles = p->savedCutPiles = seat.cutPilesTaken;
            // Whatever pointers situation() filled in are turned to the copies above; otherwise a
            // later choice would read the seat as it stands after the game went on.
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

// Level 0 decides with the basic strategy alone; other levels rate the suits first, and that time
// counts in the sample. A lead is handed the rating, so the update must come before it; a follow
// is built from the seat alone.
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

// The 40 games are played before the timed loop, so recording does not count in the figures.
void BM_CardChoice(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Position>> positions = recordPositions(level, 40);
    // Leaving here also keeps the modulo in the loop from dividing by zero.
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
        // The library wants seconds, while the samples are kept in microseconds: 0.000002 s is
        // stored as 2.
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e6);
    }
    std::sort(samples.begin(), samples.end());
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["median_us"] = samples[samples.size() / 2];
    // The integer index is a rank in the sorted samples: 200 samples give 198, the second largest.
    // Up to 100 samples it is the last one, so the 99th percentile then equals the maximum.
    state.counters["p99_us"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    // The positions go before the pool is emptied, so what either still held is let go before the
    // next benchmark.
    positions.clear();
    engine::AutoreleasePool::getInstance()->clear();
}

// Sorts the caller's samples in place. With none it sets no counters, as size() - 1 would wrap
// around and there would be no element to read.
void report(benchmark::State& state, std::vector<double>& samples, std::size_t positions) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    state.counters["positions"] = static_cast<double>(positions);
    state.counters["median_us"] = samples[samples.size() / 2];
    state.counters["p99_us"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}

// Times choose(next) with next running from 0 to count - 1 and round again: a count of 3 gives 0,
// 1, 2, 0. The count must not be zero, which the callers check, and the benchmark must be
// registered with UseManualTime for the set times to be used.
template <class Choose>
void timeChoices(benchmark::State& state, std::size_t count, Choose choose) {
    std::vector<double> samples;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(choose(next));
        const auto end = std::chrono::steady_clock::now();
        next = (next + 1) % count;
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e6);
    }
    report(state, samples, count);
}

// Reads false whatever was set, so one timed choice cannot change the flag for the next.
class NoFlag : public FirstTurnFlag {
public:
    bool get() override { return false; }
    void set(bool) override {}
};

// A top-level lead as it stood in a seeded game: the four hands rebuilt on
// seats at no table, so the advisor's borrow is refused and nothing moves.
struct LeadPosition {
    // Each seat carries one retain, taken when it was added and given back by the destructor. A
    // copied LeadPosition would release them twice, so they are held by unique_ptr.
    std::vector<AIPlayer*> seats;
    std::shared_ptr<AllAiManager> advisor;
    int leader = 1;
    int round = 1;
    ~LeadPosition() {
        for (AIPlayer* seat : seats) seat->release();
    }
};

void BM_AdvisorLead(benchmark::State& state) {
    // Static, so the pointer given to each advisor stays valid for as long as the advisors live.
    static NoFlag flag;
    std::vector<std::unique_ptr<LeadPosition>> positions;
    engine::setLogFile("/dev/null");
    for (int g = 0; g < 40; ++g) {
        BotGameRunner::Options options;
        options.seed = 700u + static_cast<unsigned>(g);
        options.levels = {0, 3, 3, 3};
        options.tableLevel = 3;
        options.banners = false;
        options.onTurnStart = [&positions](AIPlayer& seat) {
            // Keeps only the leads of seats 1 to 3, those set to level 3 above. The four hands are
            // read through the manager, so a turn without one is skipped.
            if (seat.roundType != RoundTypeLead || seat.getSeatIndex() == 0 || !seat.getGameManager()) return;
            auto p = std::make_unique<LeadPosition>();
            p->leader = seat.getSeatIndex();
            p->round = seat.roundNumber;
            for (int i = 0; i < 4; ++i) {
                PlayerProperties* record = PlayerProperties::create();
                for (CardProperties* card : seat.getGameManager()->getSeat(i)->hand)
                    record->cards.pushBack(CardProperties::create(card->suit, card->number));
                AIPlayer* copy = AIPlayer::create(GameModeBot, 3, record, i, nullptr, nullptr);
                copy->retain();
                p->seats.push_back(copy);
            }
            // The right neighbour of seat i is seat i + 3 modulo 4: seat 0 gets 3 and seat 1 gets
            // 0. This needs its own loop, since seat 0 refers to a seat made last.
            for (int i = 0; i < 4; ++i) p->seats[static_cast<std::size_t>(i)]->setRightPlayer(p->seats[static_cast<std::size_t>((i + 3) % 4)], true);
            p->advisor = AllAiManager::create(p->seats[0], p->seats[1], p->seats[2], p->seats[3]);
            p->advisor->setFirstTurnFlag(&flag);
            p->advisor->borrow = [](AIPlayer&) { return false; };
            positions.push_back(std::move(p));
        };
        BotGameRunner::play(options);
    }
    engine::setLogFile("");
    if (positions.empty()) {
        state.SkipWithError("no positions recorded");
        return;
    }
    timeChoices(state, positions.size(), [&positions](std::size_t i) {
        LeadPosition& p = *positions[i];
        // The same position comes up again once the indexes wrap, so this runs before each choice;
        // its time is part of the sample.
        p.advisor->clearBorrowTried();
        return p.advisor->getCardForNewRound(p.seats[static_cast<std::size_t>(p.leader)], p.round);
    });
    positions.clear();
    engine::AutoreleasePool::getInstance()->clear();
}

// The assistant's suggestion at the local seat's turns of seeded games: the
// mirror is handed over as the local seat does, then the suggestion is timed.
void BM_AssistantSuggestion(benchmark::State& state) {
    struct Turn {
        // A plain pointer with one retain behind it. Copying a Turn into the vector does not touch
        // the count, so exactly one release per stored turn is due at the end.
        PlayerAssistanceAI* assistant = nullptr;
        RoundType type = RoundTypeLead;
        int round = 1;
        CardList table;
    };
    std::vector<Turn> turns;
    engine::setLogFile("/dev/null");
    for (int g = 0; g < 40; ++g) {
        BotGameRunner::Options options;
        options.seed = 900u + static_cast<unsigned>(g);
        options.levels = {2, 2, 2, 2};
        options.banners = false;
        options.onTurnStart = [&turns](AIPlayer& seat) {
            if (seat.getSeatIndex() != 0) return;
            PlayerProperties* record = PlayerProperties::create();
            for (CardProperties* card : seat.hand) record->cards.pushBack(CardProperties::create(card->suit, card->number));
            Turn turn;
            turn.assistant = PlayerAssistanceAI::create(GameModeBot, 2, record);
            turn.assistant->retain();
            FactList facts;
            for (const AIMemory* fact : seat.getFacts().facts()) facts.pushBack(copyFact(*fact));
            // The facts and the folded rounds of suits 1 to 4 are handed over while recording; the
            // timed call passes just the round's type, number and table.
            turn.assistant->setCurrentMemory(facts);
            turn.assistant->setRoundCounts(seat.getFacts().foldedRounds(1), seat.getFacts().foldedRounds(2),
                                           seat.getFacts().foldedRounds(3), seat.getFacts().foldedRounds(4));
            turn.type = seat.roundType;
            turn.round = seat.roundNumber;
            for (CardProperties* card : seat.tableCards) turn.table.pushBack(CardProperties::create(card->suit, card->number));
            turns.push_back(turn);
        };
        BotGameRunner::play(options);
    }
    if (turns.empty()) {
        // The log is still on /dev/null at this point, as it stays there during the timing too, so
        // this early exit makes the closing call itself.
        engine::setLogFile("");
        state.SkipWithError("no turns recorded");
        return;
    }
    timeChoices(state, turns.size(), [&turns](std::size_t i) {
        Turn& t = turns[i];
        return t.assistant->getSuggestedCard(t.type, t.round, t.table);
    });
    engine::setLogFile("");
    // Must come before the vector is cleared, because Turn has no destructor to release its
    // assistant.
    for (Turn& t : turns) t.assistant->release();
    turns.clear();
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace

// Level 3 leads through the advisor (BM_AdvisorLead) and follows as level 2
// with the advisor's answers, which are cheap look-ups.
BENCHMARK(BM_CardChoice)->Arg(0)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);
// Takes no level argument, as the levels are fixed inside; manual time leaves the loop's own
// bookkeeping out of the result.
BENCHMARK(BM_AdvisorLead)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AssistantSuggestion)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
