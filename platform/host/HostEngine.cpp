/*
 * Guards the engine's life with one atomic phase. Start claims it, launches the application and
 * leaves it at running; each step takes it for one call, runs frames or queued work, and gives it
 * back. Input calls check the phase and their arguments on the caller's thread, then queue a
 * closure that looks up the engine objects when it runs. An end asked while it cannot run sets a
 * flag, which start and step read before they hand the phase back.
 */
#include "platform/host/HostEngine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <thread>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/ui/TextInput.h"
#include "platform/host/HostCalls.h"
#include "platform/host/Shutdown.h"

namespace engine {

namespace {

// Where the engine stands. Busy: the main thread is in a start, a step or
// the end, which the exit then leaves alone.
enum Phase : int { kNotStarted, kRunning, kBusy, kEnded };

// The plain stores are made only by the thread that moved it to kBusy; every other change is a
// compare-exchange, so two threads cannot both take the engine.
std::atomic<int> phase{kNotStarted};
std::atomic<std::thread::id> mainThread{};
// endNow clears it, so an old request does not end the next start.
std::atomic<bool> endAsked{false};

const char* why(int p) {
    switch (p) {
        case kNotStarted:
        case kEnded: return "the engine is not running (not started, or ended)";
        case kBusy: return "the engine is busy (a call from inside a frame)";
        default: return "";
    }
}

// Input and requests from the host: taken to the main thread while the
// engine runs.
bool accepting(const char* call) {
    const int p = phase.load();
    if (p == kRunning || p == kBusy) return true;
    log("HostEngine: %s refused: %s", call, why(p));
    return false;
}

void onMainThread(std::function<void()> work) { queueHostCall(std::move(work)); }

bool isMainThread() { return std::this_thread::get_id() == mainThread.load(); }

// A main-thread call: only there, and only between frames.
bool enter(const char* call) {
    int p = phase.load();
    if (p == kNotStarted || p == kEnded) {
        log("HostEngine: %s refused: %s", call, why(p));
        return false;
    }
    if (!isMainThread()) {
        log("HostEngine: %s refused: not called on the engine's main thread (the one that started it)", call);
        return false;
    }
    // The thread is checked first, so another thread never sets kBusy here. A failed exchange
    // writes the phase it found into p: a step called inside a frame logs kBusy's reason.
    p = kRunning;
    if (!phase.compare_exchange_strong(p, kBusy)) {
        log("HostEngine: %s refused: %s", call, why(p));
        return false;
    }
    return true;
}

void endNow() {
    endAsked.store(false);
    shutdown();
    phase.store(kEnded);
}

// The outcome of making the folder is judged by is_directory, since create_directories also
// returns false for a folder that was there before. With /app as the working directory,
// data/../save comes out as /app/save.
bool usableFolder(const std::string& path, bool make, std::string& absolute) {
    std::error_code ec;
    if (make) std::filesystem::create_directories(path, ec);
    if (!std::filesystem::is_directory(path, ec)) return false;
    absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
    return !ec;
}

}  // namespace

bool HostEngine::start(int width, int height, const std::string& writableFolder,
                       const std::string& assetFolder) {
    // After an end the engine may start again, on a new application.
    int p = phase.load();
    // The weak exchange may fail with nothing changed; it reloads p, and the check runs again
    // before another try. Of two starts at once, the second finds kBusy and is refused.
    do {
        if (p == kRunning || p == kBusy) {
            log("HostEngine: start refused: the engine has started already");
            return false;
        }
    } while (!phase.compare_exchange_weak(p, kBusy));
    // Only for use once the phase is kBusy: it goes back to kNotStarted, so a refused start can be
    // tried again.
    const auto refuse = [](const char* reason, const std::string& detail = std::string()) {
        log("HostEngine: start refused: %s%s", reason, detail.c_str());
        phase.store(kNotStarted);
        return false;
    };
    if (width <= 0 || height <= 0) return refuse("the surface has no size");
    Application* app = Application::getInstance();
    if (app == nullptr) return refuse("there is no application (the library's load makes one, the end deletes it)");
    FileUtils* files = FileUtils::getInstance();
    std::string folder;
    if (!writableFolder.empty()) {
        if (!usableFolder(writableFolder, true, folder))
            return refuse("the writable folder cannot be made: ", writableFolder);
        files->setWritablePath(folder);
    }
    if (!assetFolder.empty()) {
        if (!usableFolder(assetFolder, false, folder)) return refuse("no asset folder at ", assetFolder);
        files->setDefaultResourceRootPath(folder);
    }
    Director* director = Director::getInstance();
    const Rect surface(0.f, 0.f, static_cast<float>(width), static_cast<float>(height));
    if (GLView* view = director->getOpenGLView()) view->setFrameSize(surface.size.width, surface.size.height);
    else director->setOpenGLView(GLView::createWithRect("", surface));
    // Set before the launch, so an end called by the launching code counts as a main-thread call,
    // finds kBusy and leaves its request in endAsked.
    mainThread.store(std::this_thread::get_id());
    // Before the launch too: what a failed launch had already started is then still ended at
    // process exit.
    shutdownAtExit();
    if (!app->launch()) return refuse("the application did not launch");
    if (endAsked.load()) {
        endNow();
        return false;
    }
    phase.store(kRunning);
    return true;
}

bool HostEngine::step(double seconds) {
    // From here this thread holds kBusy, so each way out below must set the phase; otherwise every
    // later step would be refused.
    if (!enter("step")) return false;
    Director* director = Director::getInstance();
    if (!director->isAnimating()) {
        // A stopped frame loop runs no frame, but the host's work (its resume
        // among it) still runs; frames follow from the next step.
        director->getScheduler()->runFunctionsFromMainThread();
    } else if (seconds > 0.0) {
        // A stall of 0.5 s passes as 0.1 s. Zero, negative and NaN values fail the test above and
        // run mainLoop once instead.
        director->advance(static_cast<float>(std::min(seconds, kLongestStep)));
    } else {
        director->mainLoop();
    }
    if (endAsked.load()) {
        endNow();
        return false;
    }
    phase.store(kRunning);
    return true;
}

void HostEngine::pause() {
    if (!accepting("pause")) return;
    // The application is looked up when the work runs, as it may be deleted between the queuing
    // and the frame.
    onMainThread([] {
        if (Application* app = Application::getInstance()) app->enterBackground();
    });
}

void HostEngine::resume() {
    if (!accepting("resume")) return;
    onMainThread([] {
        if (Application* app = Application::getInstance()) app->enterForeground();
    });
}

void HostEngine::touches(Touch touchPhase, const std::vector<int>& ids, const std::vector<float>& xs,
                         const std::vector<float>& ys) {
    if (!accepting("touches")) return;
    if (ids.empty() || ids.size() != xs.size() || ids.size() != ys.size()) {
        log("HostEngine: touches refused: %zu ids, %zu x and %zu y", ids.size(), xs.size(), ys.size());
        return;
    }
    // One bad position refuses the whole call before anything is queued, so the view never gets
    // part of a set of fingers.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) {
            log("HostEngine: touches refused: touch %d is at no place", ids[i]);
            return;
        }
    }
    std::vector<std::intptr_t> fingers(ids.begin(), ids.end());
    // Captures copies, because the caller's vectors may be gone by the next frame.
    onMainThread([touchPhase, fingers = std::move(fingers), xs, ys] {
        GLView* view = Director::getInstance()->getOpenGLView();
        if (view == nullptr) return;
        const int count = static_cast<int>(fingers.size());
        switch (touchPhase) {
            case Touch::Began: view->handleTouchesBegin(count, fingers.data(), xs.data(), ys.data()); break;
            case Touch::Moved: view->handleTouchesMove(count, fingers.data(), xs.data(), ys.data()); break;
            case Touch::Ended: view->handleTouchesEnd(count, fingers.data(), xs.data(), ys.data()); break;
            case Touch::Cancelled: view->handleTouchesCancel(count, fingers.data(), xs.data(), ys.data()); break;
        }
    });
}

void HostEngine::key(KeyCode key, bool pressed) {
    if (!accepting(pressed ? "key press" : "key release")) return;
    if (key == KeyCode::None) {
        log("HostEngine: key refused: a key the engine does not know");
        return;
    }
    onMainThread([key, pressed] {
        EventDispatcher* events = Director::getInstance()->getEventDispatcher();
        if (pressed) events->injectKeyPressed(key);
        else events->injectKeyReleased(key);
    });
}

void HostEngine::insertText(const std::string& text) {
    if (!accepting("text") || text.empty()) return;
    onMainThread([text] {
        ui::TextInput* keyboard = ui::TextInput::getInstance();
        if (keyboard->getAttachedField() == nullptr) log("HostEngine: text dropped: no text field has the keyboard");
        else keyboard->insertText(text);
    });
}

void HostEngine::deleteBackward() {
    if (!accepting("delete")) return;
    onMainThread([] { ui::TextInput::getInstance()->deleteBackward(); });
}

void HostEngine::surfaceChanged(int width, int height) {
    if (!accepting("size change")) return;
    if (width <= 0 || height <= 0) {
        log("HostEngine: size change refused: %d x %d", width, height);
        return;
    }
    // Queued under a name, which onMainThread does not give: 1080 x 1920 followed by 1920 x 1080
    // before the next frame resizes the view once, to 1920 x 1080.
    queueHostCall(
        [width, height] {
            if (GLView* view = Director::getInstance()->getOpenGLView())
                view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        },
        "HostEngine.surfaceChanged");
}

void HostEngine::end() {
    const int p = phase.load();
    if (p == kNotStarted || p == kEnded) {
        log("HostEngine: end refused: %s", why(p));
        return;
    }
    if (isMainThread()) {
        // The exchange succeeds only between frames. Inside a start or step it fails and the
        // request falls through to endAsked, so nothing is released under a running frame.
        int running = kRunning;
        if (phase.compare_exchange_strong(running, kBusy)) {
            endNow();
            return;
        }
    } else {
        log("HostEngine: end asked from another thread: the engine ends after the main thread's next frame");
    }
    endAsked.store(true);
}

bool HostEngine::isRunning() {
    const int p = phase.load();
    return p == kRunning || p == kBusy;
}

// Only looks at the phase and does not take kBusy, so the caller's work may still call step or end
// itself.
bool HostEngine::mayRunHere(const char* call) {
    const int p = phase.load();
    if (p != kRunning) {
        log("HostEngine: %s refused: %s", call, why(p));
        return false;
    }
    if (!isMainThread()) {
        log("HostEngine: %s refused: not called on the engine's main thread (the one that started it)", call);
        return false;
    }
    return true;
}

// Moving to kEnded in one exchange shuts out a step that begins at the same moment: its own
// exchange from kRunning then fails.
bool HostEngine::endForExit() {
    int p = phase.load();
    do {
        if (p == kBusy) return false;
    } while (!phase.compare_exchange_weak(p, kEnded));
    return true;
}

}  // namespace engine
