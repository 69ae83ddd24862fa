#include "host/desktop/Autoplay.h"

#include <chrono>
#include <string>
#include <thread>

#include "app/GameApplication.h"
#include "core/VNDataManager.h"
#include "host/desktop/TableWatch.h"
#include "platform/engine/Director.h"
#include "platform/engine/RandomHelper.h"
#include "table/GameScene.h"
#include "table/VNGameManager.h"
#include "table/VNPlayer.h"

namespace desktop {

namespace {

constexpr int kSeats = 4;
constexpr double kLimitSeconds = 7200.0;
constexpr float kFrame = 1.f / 60.f;

void printLines(TableWatch& watch, std::FILE* out) {
    for (const std::string& line : watch.poll()) std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
}

}  // namespace

int Autoplay::run(const Options& options, std::FILE* out) {
    GameApplication* app = GameApplication::createForHost();
    if (app == nullptr || !app->launch()) {
        std::fprintf(stderr, "donkey: the game did not start\n");
        return 1;
    }
    // The table opens straight from the start, as the menu's level button
    // would open it; the seed is laid down just before its deal.
    engine::Director* director = engine::Director::getInstance();
    VNDataManager::getInstance()->setPreviousSceneType(SceneTypeMainMenu);
    engine::RandomHelper::seed(options.seed);
    // The computer seats' names are seeded with the game's seed, not the clock.
    VNDataManager::getInstance()->fixBotNameSeed(options.seed);
    GameScene* table = GameScene::createScene(GameModeBot, static_cast<BotLevel>(options.level), kSeats, nullptr,
                                              nullptr);
    VNGameManager* manager = table ? table->getGameManager() : nullptr;
    if (manager == nullptr) {
        std::fprintf(stderr, "donkey: the table could not be set up\n");
        GameApplication::destroyHostInstance();
        return 1;
    }
    director->replaceScene(table);
    TableWatch watch;
    watch.attach(table);

    if (!options.fast)
        std::fprintf(out,
                     "the game runs at the phone's pace: every turn takes its full time, a whole game some "
                     "minutes; --fast skips the waits\n");
    std::fprintf(out, "bot game, level %d, seed %u, %d seats:", options.level, options.seed, kSeats);
    for (std::size_t s = 0; s < manager->seats.size(); ++s)
        std::fprintf(out, "%s %s", s ? "," : "", TableWatch::seatName(manager->seats.at(s), static_cast<int>(s)).c_str());
    std::fprintf(out, "\n");

    const double start = director->getVirtualTime();
    auto next = std::chrono::steady_clock::now();
    while (!manager->isGameOver() && !director->isEnded() && director->getVirtualTime() - start < kLimitSeconds) {
        if (options.fast) {
            director->fastForward(kFrame);
        } else {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
            director->mainLoop();
        }
        printLines(watch, out);
    }
    printLines(watch, out);

    int code = 0;
    if (!manager->isGameOver()) {
        std::fprintf(out, "Result: unfinished (the game did not end in %d s)\n", static_cast<int>(kLimitSeconds));
        code = 1;
    } else {
        const int loser = TableWatch::loserOf(*manager);
        std::string ranks;
        const int seats = static_cast<int>(manager->seats.size());
        for (VNPlayer* seat : manager->seats) {
            // The seat left holding cards takes the last place.
            const int rank = seat->getSeatIndex() == loser ? seats : seat->rank;
            ranks += " seat " + std::to_string(seat->getSeatIndex()) + "=" + std::to_string(rank);
        }
        std::fprintf(out, "Result: ranks%s; loser: %s; %d cards played\n", ranks.c_str(),
                     TableWatch::seatName(manager->getSeat(loser), loser).c_str(), watch.cardsPlayed());
    }
    std::fflush(out);
    watch.attach(nullptr);
    GameApplication::destroyHostInstance();
    return code;
}

}  // namespace desktop
