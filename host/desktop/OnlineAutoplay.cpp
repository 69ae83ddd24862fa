/*
 * Plays one online game from launch to its end, printing each line the table watch reports, and
 * gives 0 only when the game is over. A Run goes through its stages in a fixed order: sign-in, a
 * first name if one is asked for, random play, the waiting room, the table. Each stage waits by
 * running frames until a condition holds or a limit passes. Those frames all go through frame(),
 * which advances the engine, prints new moves and feeds the optional pictures, so nothing is
 * missed while a tap or a pause is under way.
 */
#include "host/desktop/OnlineAutoplay.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/CoreTypes.h"
#include "app/GameApplication.h"
#include "core/VNDataManager.h"
#include "host/desktop/Finger.h"
#include "host/desktop/FirstName.h"
#include "host/desktop/MovePictures.h"
#include "host/desktop/NetworkPace.h"
#include "table/TableWatch.h"
#include "online/ServerHandler.h"
#include "platform/engine/Director.h"
#include "screens/MainMenuScene.h"
#include "screens/WaitingRoom.h"
#include "table/GameScene.h"
#include "table/VNGameManager.h"

namespace desktop {

namespace {

constexpr double kSignInSeconds = 120.0;  // virtual, from the launch
constexpr double kRoomSeconds = 180.0;    // virtual, from random play
constexpr double kGameSeconds = 7200.0;   // virtual, at the table
// Measured from began_, so it is one allowance shared by every runUntil() wait, not a fresh one
// for each stage.
constexpr auto kRealLimit = std::chrono::minutes(20);
constexpr int kRandomRoomSize = 4;
constexpr double kPopupSeconds = 0.5;
constexpr double kSettleSeconds = 2.0;

class Run {
public:
    // The finger gets frame() and pass() as its way to let time go by, so moves made during a
    // touch are still printed. Both lambdas hold `this`, so a Run must stay where it was built.
    Run(const OnlineAutoplay::Options& options, std::FILE* out)
        : fast_(options.fast),
          out_(out),
          finger_([this] { frame(); }, [this](double seconds) { pass(seconds); }) {
        if (!options.snapDir.empty()) pictures_ = std::make_unique<MovePictures>(options.snapDir);
    }

    void pass(double seconds) {
        engine::Director* director = engine::Director::getInstance();
        // The small tolerance in the loop absorbs rounding in the summed frame times: a clock a
        // hair short of `until` ends the wait instead of costing one more frame.
        const double until = director->getVirtualTime() + seconds;
        while (!director->isEnded() && director->getVirtualTime() + 1e-9 < until) frame();
    }

    void frame() {
        engine::Director* director = engine::Director::getInstance();
        if (fast_) {
            pace_.frame();
        } else {
            // The target moves on from the previous target, not from now, so the time mainLoop()
            // takes does not add up as drift. After a slow frame the sleep returns at once until
            // the schedule is caught up. The step is about a sixtieth of a second.
            next_ += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next_);
            director->mainLoop();
        }
        for (const std::string& line : watch_.poll()) std::fprintf(out_, "%s\n", line.c_str());
        std::fflush(out_);
        if (pictures_) pictures_->frame(watch_, director->getVirtualTime());
    }

    // Frames until `done`, within `seconds` of virtual time (and the real limit).
    bool runUntil(const std::function<bool()>& done, double seconds) {
        engine::Director* director = engine::Director::getInstance();
        const double start = director->getVirtualTime();
        // The condition is tested before the limits, so one that came true in the last allowed
        // frame still counts, and one that already holds costs no frame.
        while (!done()) {
            if (director->isEnded() || director->getVirtualTime() - start > seconds ||
                std::chrono::steady_clock::now() - began_ > kRealLimit)
                return false;
            frame();
        }
        return true;
    }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    // As the main menu's random play does: a random room of four, then its waiting room.
    void randomPlay() {
        auto* menu = dynamic_cast<MainMenuScene*>(running());
        engine::Node* button = menu ? menu->findDescendantByName("btnRandomPlay") : nullptr;
        if (button != nullptr && button->isVisible()) {
            std::fprintf(out_, "tap Random Play\n");
            const engine::Size size = button->getContentSize();
            finger_.tap(button->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f)));
            return;
        }
        std::fprintf(out_, "random play\n");
        // Reached when the menu is not running or its button is missing or hidden. The waiting
        // room is opened by the callback, so play() does not expect it on return but waits for the
        // table.
        ServerHandler::getInstance()->joinRoom(kRandomRoomSize, [](bool) {
            VNDataManager::getInstance()->setPreviousSceneType(SceneTypeMainMenu);
            if (WaitingRoom* room = WaitingRoom::createScene("Random Player", kRandomRoomSize))
                engine::Director::getInstance()->replaceScene(room);
        });
    }

    int play() {
        GameApplication* app = GameApplication::createForHost();
        if (app == nullptr || !app->launch()) {
            std::fprintf(stderr, "donkey: the game did not start\n");
            return 1;
        }
        // Both clocks start after the launch, so loading neither uses up the real limit nor leaves
        // the frame schedule behind.
        next_ = began_ = std::chrono::steady_clock::now();
        const bool signedIn = runUntil(
            [] { return dynamic_cast<MainMenuScene*>(running()) && ServerHandler::getInstance()->getIsPlayerLoggedIn(); },
            kSignInSeconds);
        if (!signedIn) return fail("the main menu did not sign in to the game server");
        // A newcomer's menu asks for a name once the sign-in is through.
        pass(kSettleSeconds);
        if (enterFirstName(running(), finger_, out_)) pass(kPopupSeconds);
        randomPlay();
        auto onlineTable = [] {
            auto* table = dynamic_cast<GameScene*>(running());
            return table && isOnlineMode(table->getGameMode()) && table->getGameManager() ? table : nullptr;
        };
        if (!runUntil([&] { return onlineTable() != nullptr; }, kRoomSeconds))
            return fail("no online table opened from the waiting room");
        GameScene* table = onlineTable();
        // Attached before the wait below, because frame() prints only what the watch reports.
        watch_.attach(table);
        VNGameManager* game = table->getGameManager();
        std::fprintf(out_, "online game, %d seats:", static_cast<int>(game->seats.size()));
        for (std::size_t s = 0; s < game->seats.size(); ++s)
            std::fprintf(out_, "%s %s", s ? "," : "", TableWatch::seatName(game->seats.at(s), static_cast<int>(s)).c_str());
        std::fprintf(out_, "\n");
        // The result is not needed: whichever way the wait ended, isGameOver() is asked again
        // below.
        runUntil([game] { return game->isGameOver(); }, kGameSeconds);
        for (const std::string& line : watch_.poll()) std::fprintf(out_, "%s\n", line.c_str());
        if (pictures_) pictures_->finish(watch_);
        const bool over = game->isGameOver();
        if (over)
            std::fprintf(out_, "%s\n", watch_.resultLine().c_str());
        else
            std::fprintf(out_, "Result: unfinished (the game did not end in %d s)\n", static_cast<int>(kGameSeconds));
        std::fflush(out_);
        watch_.attach(nullptr);
        return over ? 0 : 1;
    }

private:
    int fail(const char* why) {
        std::fprintf(out_, "Result: unfinished (%s)\n", why);
        std::fflush(out_);
        return 1;
    }

    bool fast_;
    std::FILE* out_;
    NetworkPace pace_;
    TableWatch watch_;
    std::unique_ptr<MovePictures> pictures_;
    Finger finger_;
    std::chrono::steady_clock::time_point next_;
    std::chrono::steady_clock::time_point began_;
};

}  // namespace

int OnlineAutoplay::run(const Options& options, std::FILE* out) {
    int code = 0;
    {
        // The inner block destroys the Run, with its watch and finger, before the application they
        // work on is torn down.
        Run game(options, out);
        code = game.play();
    }
    GameApplication::destroyHostInstance();
    return code;
}

}  // namespace desktop
