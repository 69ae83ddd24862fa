#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The game's application object: the engine calls it when launching has
// finished and when the app goes to the background and comes back. A host
// makes exactly one (the newest replaces the current one) and drives it
// with the helpers below.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The current application, or null.
    static Application* getInstance();

    // Set up the window, the first scene and the rest; false stops the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Asked before a window exists (see GLView::setGLContextAttrs).
    virtual void initGLContextAttrs() {}
    // The engine is ending (engine::shutdown): the scenes have gone; the
    // application ends the services it set up, before it is deleted and
    // the engine's own singletons go.
    virtual void applicationWillTerminate() {}

    // --- the host's application -------------------------------------------
    // The one application a host runs, kept by the engine until its orderly
    // end (engine::shutdown) deletes it; a new one replaces (and deletes)
    // the one before.
    static Application* adoptHostInstance(std::unique_ptr<Application> app);
    // Deletes the kept application (after its applicationWillTerminate when
    // `terminate`); nothing when there is none.
    static void destroyHostInstance(bool terminate = false);
    static bool hasHostInstance();

    // --- host helpers ---------------------------------------------------------
    // Context attributes, then the launch; false when it failed.
    bool launch();
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return inBackground_; }
    // Launches and runs the frame loop in real time until the director ends;
    // returns the process exit code.
    int run();
    // Launches and runs `seconds` of virtual time as fast as possible
    // (fast-forward), or frame by frame when `stepFrames`.
    int runFor(float seconds, bool stepFrames = false);

    // Opens a web address in the device's browser, through the opener the
    // host set; without one the address is only logged. False when nothing
    // opened it.
    static bool openURL(const std::string& url);
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void setUrlOpener(UrlOpener opener);

private:
    bool launched_ = false;
    bool inBackground_ = false;
};

}  // namespace engine
