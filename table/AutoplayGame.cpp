/*
 * Plays a seeded game among computer seats and tells its driver when to stop. open sets up the
 * table and attaches watch_, through which isOver, isDone and resultLine then read the game. Time
 * is counted on the director's virtual clock.
 */
#include "table/AutoplayGame.h"

#include "core/VNDataManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/RandomHelper.h"
#include "table/GameScene.h"
#include "table/VNGameManager.h"
#include "table/VNPlayer.h"

const char* AutoplayGame::paceNotice() {
    return "the game runs at the phone's pace: every turn takes its full time, a whole game some minutes; "
           "--fast skips the waits";
}

bool AutoplayGame::isLevel(int level) { return level == 0 || level == 2 || level == 3; }

bool AutoplayGame::open(int level, std::uint32_t seed) {
    // Any earlier game is closed before the level is checked, so a refused level also ends it and
    // leaves the header empty.
    close();
    header_.clear();
    if (!isLevel(level)) {
        engine::log("autoplay: there is no level %d (0, 2 or 3)", level);
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    VNDataManager::getInstance()->setPreviousSceneType(SceneTypeMainMenu);
    // Both seeds must be set before createScene, so that whatever it draws while building the
    // table follows the seed.
    engine::RandomHelper::seed(seed);
    // The computer seats' names are seeded with the game's seed, not the clock.
    VNDataManager::getInstance()->fixBotNameSeed(seed);
    GameScene* table =
        GameScene::createScene(GameModeBot, static_cast<BotLevel>(level), kSeats, nullptr, nullptr);
    VNGameManager* manager = table ? table->getGameManager() : nullptr;
    if (manager == nullptr) {
        engine::log("autoplay: the table could not be set up");
        return false;
    }
    director->replaceScene(table);
    watch_.attach(table);
    // The limit in isDone counts from here, not from the director's start.
    start_ = director->getVirtualTime();
    header_ = "bot game, level " + std::to_string(level) + ", seed " + std::to_string(seed) + ", " +
              std::to_string(kSeats) + " seats:";
    for (std::size_t s = 0; s < manager->seats.size(); ++s)
        header_ += std::string(s ? ", " : " ") + TableWatch::seatName(manager->seats.at(s), static_cast<int>(s));
    return true;
}

bool AutoplayGame::isOver() const {
    const VNGameManager* manager = watch_.manager();
    // Without a table this is false, while isDone is true: a driver looping on isOver alone would
    // not stop.
    return manager != nullptr && manager->isGameOver();
}

bool AutoplayGame::isDone() const {
    engine::Director* director = engine::Director::getInstance();
    return watch_.manager() == nullptr || isOver() || director->isEnded() ||
           director->getVirtualTime() - start_ >= kLimitSeconds;
}

std::string AutoplayGame::resultLine() const {
    if (isOver()) return watch_.resultLine();
    return "Result: unfinished (the game did not end in " + std::to_string(static_cast<int>(kLimitSeconds)) + " s)";
}
