/*
 * Tracks the current application, owns the one a host hands over, and drives launching, background
 * changes and the frame loop. The current and the owned application sit in separate slots:
 * construction fills the first, adoptHostInstance the second. run() and runFor() both pass through
 * launch() and then hand control to the director, the first paced by the steady clock.
 */
#include "platform/engine/Application.h"

#include <chrono>
#include <thread>

#include "platform/engine/Director.h"
#include "platform/engine/NoDestructor.h"
#include "platform/engine/detail/CoreLog.h"

namespace engine {

namespace {

Application*& current() {
    static Application* app = nullptr;
    return app;
}

Application::UrlOpener& urlOpener() {
    static Application::UrlOpener opener;
    return opener;
}

std::unique_ptr<Application>& hostInstance() {
    static NoDestructor<std::unique_ptr<Application>> app;
    return *app;
}

}  // namespace

Application::Application() {
    current() = this;
}

Application::~Application() {
    // A newer application may have taken the slot: if A and then B are made, destroying A must
    // leave B current.
    if (current() == this) current() = nullptr;
}

Application* Application::getInstance() {
    return current();
}

bool Application::openURL(const std::string& url) {
    if (url.empty()) return false;
    if (const UrlOpener& opener = urlOpener()) return opener(url);
    detail::coreLog("Application: no browser to open %s", url.c_str());
    return false;
}

void Application::setUrlOpener(UrlOpener opener) { urlOpener() = std::move(opener); }

Application* Application::adoptHostInstance(std::unique_ptr<Application> app) {
    // The old application is deleted here without applicationWillTerminate, as terminate defaults
    // to false.
    destroyHostInstance();
    hostInstance() = std::move(app);
    return hostInstance().get();
}

void Application::destroyHostInstance(bool terminate) {
    // Moving it to a local empties the slot first, so hasHostInstance() is already false during
    // applicationWillTerminate; the object is deleted on return.
    std::unique_ptr<Application> app = std::move(hostInstance());
    if (app && terminate) app->applicationWillTerminate();
}

bool Application::hasHostInstance() {
    return hostInstance() != nullptr;
}

bool Application::launch() {
    // A repeated launch succeeds without calling the application again, so run() works after an
    // explicit launch(). A failed one leaves launched_ false and can be retried.
    if (launched_) {
        detail::coreLog("Application: already launched");
        return true;
    }
    initGLContextAttrs();
    launched_ = applicationDidFinishLaunching();
    if (!launched_) detail::coreLog("Application: launch failed");
    return launched_;
}

void Application::enterBackground() {
    if (inBackground_) return;
    // Set before the callback, so isInBackground() is already true inside it; the check above lets
    // repeated notices through only once.
    inBackground_ = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    applicationWillEnterForeground();
}

int Application::run() {
    if (!launch()) return 1;
    Director* director = Director::getInstance();
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    while (!director->isEnded()) {
        // Read on each pass, so a changed interval applies from the next frame.
        const auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(director->getAnimationInterval()));
        // The deadline moves on from the previous deadline, not from now, so a late frame is
        // followed by a shorter sleep and the average rate holds. At 1/60 s, lateness of up to
        // about 83 ms is caught up this way.
        next += interval;
        const auto now = Clock::now();
        if (next > now) {
            std::this_thread::sleep_until(next);
        } else if (now - next > interval * 5) {
            next = now;  // far behind (a debugger stop, say): do not race to catch up
        }
        director->mainLoop();
    }
    return 0;
}

int Application::runFor(float seconds, bool stepFrames) {
    if (!launch()) return 1;
    Director* director = Director::getInstance();
    if (stepFrames) {
        director->advance(seconds);
    } else {
        director->fastForward(seconds);
    }
    return 0;
}

}  // namespace engine
