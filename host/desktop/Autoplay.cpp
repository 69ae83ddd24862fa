/*
 * Plays one game from launch to result line by alternating an engine frame with printing the lines
 * the game has gathered since. Fast mode steps virtual time without waiting; otherwise frames are
 * paced by the steady clock.
 */
#include "host/desktop/Autoplay.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/GameApplication.h"
#include "host/desktop/MovePictures.h"
#include "platform/engine/Director.h"
#include "table/GameScene.h"
#include "table/AutoplayGame.h"

namespace desktop {

namespace {

constexpr float kFrame = 1.f / 60.f;

void printLines(AutoplayGame& game, std::FILE* out) {
    for (const std::string& line : game.poll()) std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
}

}  // namespace

int Autoplay::run(const Options& options, std::FILE* out) {
    GameApplication* app = GameApplication::createForHost();
    if (app == nullptr || !app->launch()) {
        std::fprintf(stderr, "donkey: the game did not start\n");
        return 1;
    }
    AutoplayGame game;
    if (!game.open(options.level, options.seed)) {
        std::fprintf(stderr, "donkey: the table could not be set up\n");
        GameApplication::destroyHostInstance();
        return 1;
    }
    if (!options.fast) std::fprintf(out, "%s\n", AutoplayGame::paceNotice());
    std::fprintf(out, "%s\n", game.header().c_str());

    engine::Director* director = engine::Director::getInstance();
    std::unique_ptr<MovePictures> pictures;
    if (!options.snapDir.empty()) pictures = std::make_unique<MovePictures>(options.snapDir);
    auto next = std::chrono::steady_clock::now();
    while (!game.isDone()) {
        if (options.fast) {
            director->fastForward(kFrame);
        } else {
            // Each deadline is counted from the one before, not from now, so the time a frame
            // takes does not add up as drift.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
            director->mainLoop();
        }
        printLines(game, out);
        if (pictures) pictures->frame(game.watch(), director->getVirtualTime());
    }
    // If the game is done before the first frame, the loop never runs and this prints its lines.
    printLines(game, out);
    if (pictures) pictures->finish(game.watch());

    std::fprintf(out, "%s\n", game.resultLine().c_str());
    std::fflush(out);
    // A game can be done without being over, which gives 1. Read before close() ends the game.
    const int code = game.isOver() ? 0 : 1;
    game.close();
    GameApplication::destroyHostInstance();
    return code;
}

}  // namespace desktop
