// Plays seeded bot games in fast forward and prints how often each level
// loses against the same three opponents.
//
//   donkey_strength [games per row] [opponent level ...]
//
// Every row deals the same seeds; the tested seat moves round the table from
// game to game so that no seat position is favoured. With four seats a seat
// no better than its opponents loses about one game in four. A level-3 seat
// leads through the table's advisor, which serves the computer seats 1 to 3
// (seat 0 is the local player's place), so it moves among those. The last
// two rows of each table are measurements, not levels: level 2 with its
// lead's borrowing step off, and level 3 with its advisor's borrow off.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/AIPlayer.h"
#include "ai/AllAiManager.h"
#include "ai/BotGameRunner.h"
#include "platform/engine/Log.h"

namespace {

struct Tally {
    int games = 0;
    int losses = 0;
    int unfinished = 0;
};

enum class Variant { AsBuilt, LeadNeverBorrows, AdvisorNeverBorrows };

Tally playRow(int level, Variant variant, int opponents, int games) {
    Tally tally;
    for (int g = 0; g < games; ++g) {
        BotGameRunner::Options options;
        options.seed = 1000u + static_cast<unsigned>(g);
        options.banners = false;
        options.levels.assign(4, opponents);
        const int tested = level == 3 ? 1 + g % 3 : g % 4;
        options.levels[static_cast<std::size_t>(tested)] = level;
        options.tableLevel = opponents;
        if (variant == Variant::LeadNeverBorrows) options.seatsWithoutLeadBorrowing = {tested};
        if (variant == Variant::AdvisorNeverBorrows) {
            // The advisor is shared: only the tested seat's borrows are refused.
            options.onTurnStart = [tested](AIPlayer& seat) {
                auto* advisor = dynamic_cast<AllAiManager*>(seat.getAdvisor());
                if (!advisor || advisor->borrow) return;
                advisor->borrow = [tested](AIPlayer& borrower) {
                    return borrower.getSeatIndex() != tested && borrower.borrowCards();
                };
            };
        }
        const BotGameRunner::Result result = BotGameRunner::play(options);
        ++tally.games;
        if (!result.completed) {
            ++tally.unfinished;
            std::fprintf(stderr, "seed %u: %s\n", options.seed, result.fault.c_str());
            continue;
        }
        if (result.loser == tested) ++tally.losses;
    }
    return tally;
}

// The Wilson score interval at 95 %, in per cent.
void wilson(int losses, int games, double& low, double& high) {
    const double z = 1.96;
    const double n = games;
    const double p = losses / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    low = 100.0 * (centre - half);
    high = 100.0 * (centre + half);
}

void printRow(const char* label, const Tally& t) {
    const int finished = t.games - t.unfinished;
    double low = 0.0;
    double high = 0.0;
    if (finished) wilson(t.losses, finished, low, high);
    std::printf("| %s | %d | %d | %.1f %% | %.1f-%.1f %% |\n", label, finished, t.losses,
                finished ? 100.0 * t.losses / finished : 0.0, low, high);
    if (t.unfinished) std::printf("(%d games did not finish)\n", t.unfinished);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 2000;
    std::vector<int> opponentLevels;
    for (int i = 2; i < argc; ++i) opponentLevels.push_back(std::atoi(argv[i]));
    if (opponentLevels.empty()) opponentLevels = {0, 2};
    if (games <= 0) {
        std::fprintf(stderr, "usage: %s [games per row] [opponent level ...]\n", argv[0]);
        return 2;
    }
    // The table logs every refused move; the tally is what matters here.
    engine::setLogFile("/dev/null");
    for (int opponents : opponentLevels) {
        std::printf("%d games per row, the tested seat against three level-%d seats\n\n", games, opponents);
        std::printf("| tested seat | games | losses | loss rate | 95 %% interval |\n|---|---|---|---|---|\n");
        printRow("level 0", playRow(0, Variant::AsBuilt, opponents, games));
        printRow("level 2", playRow(2, Variant::AsBuilt, opponents, games));
        printRow("level 3", playRow(3, Variant::AsBuilt, opponents, games));
        printRow("level 2, lead never borrows", playRow(2, Variant::LeadNeverBorrows, opponents, games));
        printRow("level 3, advisor never borrows", playRow(3, Variant::AdvisorNeverBorrows, opponents, games));
        std::printf("\n");
    }
    return 0;
}
