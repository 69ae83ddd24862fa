#include "host/desktop/Console.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "app/GameApplication.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Scene.h"
#include "screens/MainMenuScene.h"
#include "table/GameScene.h"
#include "table/Player.h"

namespace desktop {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// How long the clock runs on after each command when fast-forwarding, so
// the screen it leads to has come up before the next one.
constexpr double kSettleSeconds = 2.0;

// How long the splash may take to reach the main menu.
constexpr double kMenuWaitSeconds = 30.0;

const char* kHelp =
    "commands: tap N|TITLE (press a button), back (the back key), wait SECONDS, show, help, quit\n"
    "at the table: play KEY (drag the card onto the table), double KEY (double-tap it),\n"
    "  move KEY TO (drag it onto card TO in the hand), borrow SEAT (tap a seat's icon)\n";

const char* levelButton(int level) {
    switch (level) {
        case 0: return "btnBasic";
        case 2: return "btnIntermediate";
        case 3: return "btnAdvanced";
        default: return nullptr;
    }
}

}  // namespace

int Console::run() {
    interactive_ = isatty(fileno(in_)) != 0;
    GameApplication* app = GameApplication::createForHost();
    if (app == nullptr || !app->launch()) {
        std::fprintf(stderr, "donkey: the game did not start\n");
        return 1;
    }
    std::fputs(kHelp, out_);
    engine::Director* director = engine::Director::getInstance();
    pass(fast_ ? kSettleSeconds : kFrame);
    if (level_ >= 0) openLevel();
    refresh(true);
    auto next = std::chrono::steady_clock::now();
    while (!director->isEnded()) {
        if (interactive_) {
            std::fputs("> ", out_);
            std::fflush(out_);
        }
        std::string line;
        bool got = false;
        if (fast_) {
            got = readLine(line, -1.0);
        } else {
            // Frames keep coming at 60 a second while the player thinks.
            while (!director->isEnded()) {
                next += std::chrono::microseconds(16667);
                const double wait =
                    std::chrono::duration<double>(next - std::chrono::steady_clock::now()).count();
                if ((got = readLine(line, wait > 0 ? wait : 0.0)) || eof_) break;
                frame();
                refresh(false);
                if (std::chrono::steady_clock::now() - next > std::chrono::milliseconds(250))
                    next = std::chrono::steady_clock::now();  // a long stall is not caught up
            }
        }
        if (!got || !execute(line)) break;
        if (fast_) pass(kSettleSeconds);
        refresh(false);
    }
    watch_.attach(nullptr);
    GameApplication::destroyHostInstance();
    director->reset();
    std::fputs("bye\n", out_);
    return 0;
}

bool Console::readLine(std::string& line, double timeoutSeconds) {
    for (;;) {
        const std::size_t nl = pending_.find('\n');
        if (nl != std::string::npos) {
            line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            return true;
        }
        if (eof_) {
            if (pending_.empty()) return false;
            line.swap(pending_);
            pending_.clear();
            return true;
        }
        pollfd p{fileno(in_), POLLIN, 0};
        const int ms = timeoutSeconds < 0 ? -1 : static_cast<int>(timeoutSeconds * 1000.0);
        const int ready = poll(&p, 1, ms);
        if (ready <= 0) return false;
        char buffer[512];
        const ssize_t n = read(fileno(in_), buffer, sizeof buffer);
        if (n <= 0) {
            eof_ = true;
            continue;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
        timeoutSeconds = 0.0;
    }
}

void Console::frame() {
    engine::Director* director = engine::Director::getInstance();
    if (fast_) {
        director->fastForward(static_cast<float>(kFrame));
    } else {
        director->mainLoop();
    }
    watchTable();
}

void Console::watchTable() {
    GameScene* running = TableView::tableOf(engine::Director::getInstance()->getRunningScene());
    for (const std::string& line : watch_.poll()) std::fprintf(out_, "%s\n", line.c_str());
    if (running != watch_.table()) watch_.attach(running);
    std::fflush(out_);
}

void Console::pass(double seconds) {
    engine::Director* director = engine::Director::getInstance();
    if (fast_) {
        const double until = director->getVirtualTime() + seconds;
        while (!director->isEnded() && director->getVirtualTime() + 1e-9 < until) frame();
        return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!director->isEnded() && std::chrono::steady_clock::now() < until) {
        frame();
        refresh(false);
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
}

void Console::openLevel() {
    // As a player would: wait for the menu, then tap the level's button.
    engine::Director* director = engine::Director::getInstance();
    const double start = director->getVirtualTime();
    while (!director->isEnded() && director->getVirtualTime() - start < kMenuWaitSeconds &&
           dynamic_cast<MainMenuScene*>(director->getRunningScene()) == nullptr)
        pass(kFrame);
    engine::Scene* menu = director->getRunningScene();
    engine::Node* button = dynamic_cast<MainMenuScene*>(menu) ? menu->findDescendantByName(levelButton(level_)) : nullptr;
    if (button == nullptr) {
        std::fprintf(out_, "the main menu did not show its level %d button\n", level_);
        return;
    }
    const engine::Size size = button->getContentSize();
    std::fprintf(out_, "tap the level %d button\n", level_);
    finger_.tap(button->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f)));
    pass(fast_ ? kSettleSeconds : kFrame);
}

void Console::refresh(bool force) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    view_.read(running);
    table_.read(running);
    // The clock ticks every frame: it is shown, but a new second alone does
    // not print the screen again.
    const std::string screen = view_.render() + table_.render(false);
    if (force || screen != shown_) {
        shown_ = screen;
        std::fputs((view_.render() + table_.render(true)).c_str(), out_);
        std::fflush(out_);
    }
}

bool Console::playCard(const std::string& key, bool doubleTap) {
    table_.read(engine::Director::getInstance()->getRunningScene());
    GameScene* table = TableView::tableOf(engine::Director::getInstance()->getRunningScene());
    Player* me = table ? table->getMainPlayer() : nullptr;
    if (me == nullptr) {
        std::fputs("there is no table on this screen\n", out_);
        return false;
    }
    const TableView::HandCard* card = table_.findCard(key);
    if (card == nullptr) {
        std::fprintf(out_, "no card '%s' in your hand\n", key.c_str());
        return false;
    }
    const TableView::HandCard chosen = *card;
    const bool myTurn = table_.myTurn();
    const std::size_t before = me->handSprites.size();
    if (doubleTap) {
        std::fprintf(out_, "double-tap %s\n", chosen.text.c_str());
        finger_.doubleTap(chosen.point);
    } else {
        std::fprintf(out_, "drag %s onto the table\n", chosen.text.c_str());
        finger_.drag(chosen.point, table_.dropPoint());
    }
    if (me->handSprites.size() < before) return true;
    std::fprintf(out_, "%s was not played: %s\n", chosen.text.c_str(),
                 !myTurn ? "it is not your turn"
                 : !chosen.enabled ? "it does not follow the led suit"
                                   : "the table did not take it");
    return false;
}

void Console::moveCard(const std::string& rest) {
    std::istringstream words(rest);
    std::string key, to;
    words >> key >> to;
    table_.read(engine::Director::getInstance()->getRunningScene());
    const TableView::HandCard* card = table_.findCard(key);
    const TableView::HandCard* target = table_.findCard(to);
    if (!table_.isTable() || card == nullptr || target == nullptr) {
        std::fprintf(out_, "move takes two keys of cards in your hand, not '%s'\n", rest.c_str());
        return;
    }
    std::fprintf(out_, "drag %s onto %s in the hand\n", card->text.c_str(), target->text.c_str());
    finger_.drag(card->point, target->point);
}

void Console::borrow(const std::string& rest) {
    char* end = nullptr;
    const long seat = std::strtol(rest.c_str(), &end, 10);
    table_.read(engine::Director::getInstance()->getRunningScene());
    const TableView::Seat* s = rest.empty() || *end != '\0' ? nullptr : table_.findSeat(static_cast<int>(seat));
    if (s == nullptr || !s->hasIcon) {
        std::fprintf(out_, "borrow takes the number of a seat at the table, not '%s'\n", rest.c_str());
        return;
    }
    std::fprintf(out_, "tap the icon of seat %d\n", s->index);
    finger_.tap(s->icon);
}

bool Console::execute(const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    std::string rest;
    std::getline(words, rest);
    rest.erase(0, rest.find_first_not_of(' '));
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    if (verb.empty()) return true;
    if (verb == "quit" || verb == "exit") return false;
    if (verb == "help") {
        std::fputs(kHelp, out_);
    } else if (verb == "show") {
        refresh(true);
    } else if (verb == "back") {
        events->injectBackKey();
    } else if (verb == "tap") {
        const TerminalView::Button* button = view_.find(rest);
        if (button == nullptr) {
            std::fprintf(out_, "no button '%s' on this screen\n", rest.c_str());
        } else {
            std::fprintf(out_, "tap %s\n", button->title.c_str());
            finger_.tap(button->point);
        }
    } else if (verb == "play" || verb == "double") {
        playCard(rest, verb == "double");
    } else if (verb == "move") {
        moveCard(rest);
    } else if (verb == "borrow") {
        borrow(rest);
    } else if (verb == "wait") {
        char* end = nullptr;
        const double seconds = std::strtod(rest.c_str(), &end);
        if (rest.empty() || *end != '\0' || seconds < 0 || seconds > 3600) {
            std::fprintf(out_, "wait takes seconds (0 to 3600), not '%s'\n", rest.c_str());
        } else {
            pass(seconds);
        }
    } else {
        std::fprintf(out_, "unknown command '%s'; %s", verb.c_str(), kHelp);
    }
    return true;
}

}  // namespace desktop
