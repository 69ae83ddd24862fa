#include "host/desktop/Console.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/GameApplication.h"
#include "host/desktop/ConsoleCommands.h"
#include "host/desktop/FirstName.h"
#include "online/VNLoginManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "screens/MainMenuScene.h"
#include "screens/PlayerProfileBasicPopup.h"
#include "table/GameResultScene.h"
#include "table/GameScene.h"
#include "table/VNCard.h"
#include "table/VNPlayer.h"
#include "ui/CommonPopup.h"

namespace desktop {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// How long the clock runs on after each command that acted, when
// fast-forwarding, so the screen it leads to has come up before the next.
constexpr double kSettleSeconds = 2.0;

// How long the splash may take to reach the main menu.
constexpr double kMenuWaitSeconds = 30.0;
// How long the level pop-up takes to come up.
constexpr double kPopupSeconds = 0.5;

const char* levelButton(int level) {
    switch (level) {
        case 0: return "btnBasic";
        case 2: return "btnIntermidiate";
        case 3: return "btnAdvance";
        default: return nullptr;
    }
}

engine::Director* director() { return engine::Director::getInstance(); }

}  // namespace

Console::Console(std::FILE* in, std::FILE* out, bool fast, int level)
    : in_(in),
      out_(out),
      fast_(fast),
      level_(level),
      reader_(fileno(in)),
      finger_([this] { frame(); }, [this](double seconds) { pass(seconds); }) {
    // At the table the seats, cards and voice countdown are the table's own lines.
    view_.setSkip([this](engine::Node* node) {
        return atTable_ && (dynamic_cast<VNPlayer*>(node) != nullptr || dynamic_cast<VNCard*>(node) != nullptr ||
                            TableView::isVoiceCountdown(node, running()));
    });
    watch_.setPlayerLines(true);
}

engine::Scene* Console::running() const { return director()->getRunningScene(); }

const TerminalView& Console::screen() {
    readScreen(running());
    return view_;
}

void Console::readScreen(engine::Scene* scene) {
    atTable_ = TableView::tableOf(scene) != nullptr;
    view_.read(scene);
}

const TableView& Console::table() {
    table_.read(running());
    return table_;
}

int Console::run() {
    interactive_ = isatty(fileno(in_)) != 0;
    GameApplication* app = GameApplication::createForHost();
    if (app == nullptr || !app->launch()) {
        std::fprintf(stderr, "donkey: the game did not start\n");
        return 1;
    }
    std::fprintf(out_, "%s", consoleIntro().c_str());
    pass(fast_ ? kSettleSeconds : kFrame);
    if (level_ >= 0) openLevel();
    // In real time the screen comes once it has settled, as the loop runs.
    if (fast_ && !printed_) refresh(true);
    while (!director()->isEnded()) {
        if (interactive_) {
            std::fputs("> ", out_);
            std::fflush(out_);
        }
        std::string line;
        if (!readLine(line)) break;
        bool quit = false;
        if (execute(line, quit) && fast_) pass(kSettleSeconds);
        if (quit) break;
    }
    watch_.attach(nullptr);
    view_.read(nullptr);
    table_.read(nullptr);
    GameApplication::destroyHostInstance();
    director()->reset();
    std::fputs("bye\n", out_);
    return 0;
}

bool Console::readLine(std::string& line) {
    for (;;) {
        LineReader::Result result = LineReader::Result::Timeout;
        if (fast_) {
            result = reader_.next(line, -1.0);
        } else {
            // Frames keep coming at 60 a second while the player thinks.
            auto next = std::chrono::steady_clock::now();
            while (!director()->isEnded()) {
                next += std::chrono::microseconds(16667);
                const double wait = std::chrono::duration<double>(next - std::chrono::steady_clock::now()).count();
                result = reader_.next(line, wait > 0 ? wait : 0.0);
                if (result != LineReader::Result::Timeout) break;
                frame();
                if (std::chrono::steady_clock::now() - next > std::chrono::milliseconds(250))
                    next = std::chrono::steady_clock::now();  // a long stall is not caught up
            }
        }
        switch (result) {
            case LineReader::Result::Line: return true;
            case LineReader::Result::TooLong:
                std::fprintf(out_, "refused a line longer than %zu bytes; it was skipped\n", LineReader::kMaxLine);
                std::fflush(out_);
                continue;
            case LineReader::Result::Timeout:
            case LineReader::Result::End: return false;
        }
    }
}

bool Console::execute(const std::string& line, bool& quit) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return false;
    const std::size_t end = line.find_first_of(" \t", start);
    const std::string verb = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string args = end == std::string::npos ? std::string() : line.substr(end);
    args.erase(0, args.find_first_not_of(" \t"));
    args.erase(args.find_last_not_of(" \t") + 1);
    const ConsoleCommand* command = findConsoleCommand(verb);
    if (command == nullptr) {
        std::fprintf(out_, "unknown command '%s' (help lists the commands)\n", verb.c_str());
        std::fflush(out_);
        return false;
    }
    const Outcome outcome = command->run(*this, args);
    std::fflush(out_);
    quit = outcome == Outcome::Quit;
    return outcome == Outcome::Acted;
}

void Console::frame() {
    if (fast_) {
        network_.frame();
    } else {
        director()->mainLoop();
    }
    watchTable();
    refresh(false);
}

void Console::watchTable() {
    GameScene* table = TableView::tableOf(running());
    for (const std::string& line : watch_.poll()) std::fprintf(out_, "%s\n", line.c_str());
    if (!watch_.outcome().empty()) outcome_ = watch_.outcome();
    if (table != watch_.table()) {
        if (table != nullptr) outcome_.clear();
        watch_.attach(table);
    }
    std::fflush(out_);
}

void Console::pass(double seconds) {
    if (fast_) {
        const double until = director()->getVirtualTime() + seconds;
        while (!director()->isEnded() && director()->getVirtualTime() + 1e-9 < until) frame();
        return;
    }
    // The game's clock keeps to the wall clock, as a phone's does (the
    // server counts an online turn on it): a frame that comes late first
    // runs the engine on by the time it missed, one that comes early waits.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto until = start + std::chrono::duration<double>(seconds);
    const double from = director()->getVirtualTime();
    while (!director()->isEnded() && Clock::now() < until) {
        const double behind =
            std::chrono::duration<double>(Clock::now() - start).count() - (director()->getVirtualTime() - from);
        if (behind > kFrame) director()->fastForward(static_cast<float>(behind - kFrame));
        frame();
        std::this_thread::sleep_until(
            start + std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(director()->getVirtualTime() - from)));
    }
}

void Console::openLevel() {
    // As a player would: wait for the menu, open its level pop-up with the
    // bot-play button, then tap the level's button once the pop-up is up.
    const double start = director()->getVirtualTime();
    while (!director()->isEnded() && director()->getVirtualTime() - start < kMenuWaitSeconds &&
           dynamic_cast<MainMenuScene*>(running()) == nullptr)
        pass(kFrame);
    // A first-time player's name entry comes once the menu's sign-in has
    // answered (with a JVM and a server, a while after the menu came up),
    // over whatever was tapped before it: wait for it, or for the sign-in to
    // end without it, or for a pop-up that asks the player first.
    while (!director()->isEnded() && director()->getVirtualTime() - start < kMenuWaitSeconds && signingIn())
        pass(kFrame);
    auto tapNode = [this](const char* name) {
        engine::Scene* menu = running();
        engine::Node* button = dynamic_cast<MainMenuScene*>(menu) ? menu->findDescendantByName(name) : nullptr;
        if (button == nullptr) return false;
        const engine::Size size = button->getContentSize();
        finger_.tap(button->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f)));
        return true;
    };
    enterFirstName();
    if (!tapNode("btnBotPlay")) {
        std::fprintf(out_, "the main menu did not show its bot-play button\n");
        return;
    }
    pass(kPopupSeconds);
    std::fprintf(out_, "tap the level %d button\n", level_);
    if (!tapNode(levelButton(level_))) {
        std::fprintf(out_, "the main menu did not show its level %d button\n", level_);
        return;
    }
    pass(fast_ ? kSettleSeconds : kFrame);
}

bool Console::signingIn() const {
    auto* menu = dynamic_cast<MainMenuScene*>(running());
    if (menu == nullptr || !VNLoginManager::getInstance()->isSigningIn()) return false;
    if (menu->getNamePopup() != nullptr && menu->getNamePopup()->isVisible()) return false;
    const CommonPopup* popup = menu->getCommonPopup();
    return popup == nullptr || !popup->isVisible();
}

void Console::show() { refresh(true); }

void Console::snapInto(const std::string& folder) { pictures_ = std::make_unique<PictureRoll>(folder, "screen"); }

std::string Console::resultNote(engine::Scene* scene) const {
    // The result screen names only the player's own place; the table told
    // everyone's.
    if (dynamic_cast<GameResultScene*>(scene) == nullptr || outcome_.empty()) return std::string();
    return outcome_ + "\n";
}

void Console::enterFirstName() {
    if (desktop::enterFirstName(running(), finger_, out_)) pass(kPopupSeconds);
}

void Console::refresh(bool force) {
    engine::Scene* scene = running();
    readScreen(scene);
    table_.read(scene);
    table_.setLastRound(watch_.lastRound());
    // At the table the moves are told as lines as they come; the table is
    // printed again when the player's hand or turn changes (and not while
    // the cards are dealt).
    const double now = director()->getVirtualTime();
    bool due = pace_.due(now, scene, view_.actionable() + table_.actionable(),
                         !view_.controls().empty() || table_.isTable(), view_.render() + resultNote(scene));
    if (table_.dealing()) {
        pace_.busy(now);
        due = false;
    }
    if (!force && (!due || finger_.down())) return;
    pace_.printed();
    printed_ = true;
    const std::string text = view_.render() + resultNote(scene) + table_.render(true);
    std::fputs(text.c_str(), out_);
    if (pictures_ && text != pictured_) {
        pictured_ = text;
        if (!pictures_->take(scene)) std::fprintf(out_, "no picture saved: %s\n", pictures_->error().c_str());
    }
    std::fflush(out_);
}

}  // namespace desktop
