#include "host/desktop/Autoplay.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "ai/AIPlayer.h"
#include "ai/BotGameRunner.h"
#include "table/VNGameManager.h"
#include "table/VNPlayer.h"
#include "platform/engine/Director.h"

namespace desktop {

namespace {

constexpr int kSeats = 4;
constexpr double kLimitSeconds = 7200.0;

std::string seatName(int seat) { return seat == 0 ? "You" : "Bot " + std::to_string(seat); }

// "s2:10-3" -> "seat 2 (Bot 2) plays 10-3"
std::string describe(const std::string& move) {
    const std::size_t colon = move.find(':');
    if (move.size() < 3 || move[0] != 's' || colon == std::string::npos) return move;
    const int seat = std::atoi(move.substr(1, colon - 1).c_str());
    return "seat " + std::to_string(seat) + " (" + seatName(seat) + ") plays " + move.substr(colon + 1);
}

}  // namespace

int Autoplay::run(const Options& options, std::FILE* out) {
    BotGameRunner::Options o;
    o.seed = options.seed;
    o.levels = {kAssistantLevel, options.level, options.level, options.level};
    o.tableLevel = options.level;
    BotGameRunner runner(o);
    if (runner.manager() == nullptr) {
        std::fprintf(stderr, "donkey: the table could not be set up\n");
        return 1;
    }
    std::fprintf(out, "bot game, level %d, seed %u, %d seats: ", options.level, options.seed, kSeats);
    for (int s = 0; s < kSeats; ++s) std::fprintf(out, "%s%s", s ? ", " : "", seatName(s).c_str());
    std::fprintf(out, "\n");

    engine::Director* director = engine::Director::getInstance();
    VNGameManager* manager = runner.manager();
    std::size_t printed = 0;
    std::vector<bool> out_(kSeats, false);
    const double start = director->getVirtualTime();
    auto next = std::chrono::steady_clock::now();
    while (!manager->isGameOver() && director->getVirtualTime() - start < kLimitSeconds) {
        if (options.fast) {
            director->fastForward(0.25f);
        } else {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
            director->mainLoop();
        }
        const auto& moves = runner.moves();
        for (; printed < moves.size(); ++printed) std::fprintf(out, "%s\n", describe(moves[printed]).c_str());
        for (int s = 0; s < kSeats; ++s) {
            VNPlayer* seat = manager->getSeat(s);
            if (seat && seat->isFinished() && !out_[static_cast<std::size_t>(s)]) {
                out_[static_cast<std::size_t>(s)] = true;
                std::fprintf(out, "seat %d (%s) is out of cards: place %d\n", s, seatName(s).c_str(), seat->rank);
            }
        }
        std::fflush(out);
    }
    const BotGameRunner::Result result = runner.runToEnd();
    if (!result.completed) {
        std::fprintf(out, "Result: unfinished (%s)\n", result.fault.c_str());
        return 1;
    }
    std::fprintf(out, "Result: ranks");
    const int seats = static_cast<int>(result.ranks.size());
    for (int s = 0; s < seats; ++s) {
        // The seat left holding cards takes the last place.
        const int rank = s == result.loser ? seats : result.ranks[static_cast<std::size_t>(s)];
        std::fprintf(out, " seat %d=%d", s, rank);
    }
    std::fprintf(out, "; loser: seat %d (%s); %zu cards played\n", result.loser, seatName(result.loser).c_str(),
                 result.moves.size());
    return 0;
}

}  // namespace desktop
