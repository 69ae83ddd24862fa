#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Application.h"

class ScreenLogLayer;

// The game's application object: configures the window and the engine at
// launch and runs the splash screen; on background and foreground it pauses
// and resumes sound and the online table's server callbacks.
class GameApplication : public engine::Application {
public:
    static constexpr const char* kWindowTitle = "Vornel";
    static constexpr const char* kLogFont = "Fonts/Futura Round Bold.ttf";
    static constexpr const char* kOpenEvent = "vornelOpen";
    static constexpr const char* kOpenParameter = "app_open";
    static constexpr const char* kOpenValue = "App_opened_vornelOpen";

    GameApplication();
    ~GameApplication() override;

    // The library was loaded by the host: one debug line, and a new
    // application replacing (and deleting) any earlier one, kept by the
    // engine until its orderly end (engine::shutdown), which also comes at
    // process exit when nothing ended it before.
    static GameApplication* createForHost();
    // Ends the game and the engine in order (engine::shutdown): the screens,
    // the application createForHost made with its services, the engine's
    // singletons (tests, hosts that end).
    static void destroyHostInstance();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
    // The engine is ending: the game's own services end, top down (a Java
    // host's bot game, the chat channel and history, the ad display, sound,
    // the game data, the resolution and the settings managers).
    void applicationWillTerminate() override;

    std::int64_t getBackgroundTime() const { return backgroundTime_; }
    ScreenLogLayer* getLog() const { return log_; }
    // Seconds since the epoch; tests set their own clock.
    void setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

private:
    std::int64_t now() const;

    std::int64_t backgroundTime_ = 0;
    ScreenLogLayer* log_ = nullptr;  // retained
    std::function<std::int64_t()> clock_;
};
