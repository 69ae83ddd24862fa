#include "host/desktop/Console.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "core/GameApplication.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Scene.h"

namespace desktop {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// How long the clock runs on after each command when fast-forwarding, so
// the screen it leads to has come up before the next one.
constexpr double kSettleSeconds = 2.0;

const char* kHelp =
    "commands: tap N|TITLE (press a button), back (the back key), wait SECONDS, show, help, quit\n";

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
                director->mainLoop();
                refresh(false);
                if (std::chrono::steady_clock::now() - next > std::chrono::milliseconds(250))
                    next = std::chrono::steady_clock::now();  // a long stall is not caught up
            }
        }
        if (!got || !execute(line)) break;
        if (fast_) pass(kSettleSeconds);
        refresh(false);
    }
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

void Console::pass(double seconds) {
    engine::Director* director = engine::Director::getInstance();
    if (fast_) {
        director->fastForward(static_cast<float>(seconds));
        return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!director->isEnded() && std::chrono::steady_clock::now() < until) {
        director->mainLoop();
        refresh(false);
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
}

void Console::refresh(bool force) {
    view_.read(engine::Director::getInstance()->getRunningScene());
    const std::string screen = view_.render();
    if (force || screen != shown_) {
        shown_ = screen;
        std::fputs(screen.c_str(), out_);
        std::fflush(out_);
    }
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
            events->injectTap(1, button->point);
        }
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
