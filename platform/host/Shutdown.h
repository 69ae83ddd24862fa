#pragma once

namespace engine {

// The engine's one orderly end, in this order:
//  1. the frame loop: the running scene leaves and every scene is released,
//     with the actions, listeners, schedules and queued main-thread work,
//     the autoreleased objects and the view (Director::reset);
//  2. the host's application: applicationWillTerminate (it ends the
//     services it set up), then it is deleted;
//  3. the keyboard lets go of its text field;
//  4. the audio engine;
//  5. the caches: animations, sprite frames, then the textures they hold;
//  6. the HTTP client (its transfers cancelled, their callbacks dropped);
//  7. the file utilities (search paths, the writable folder);
//  8. the settings store (its database closed).
// Every singleton is made again by its next use, so a test or a host may
// start over. Run on the main thread, outside a frame: from inside one it
// is refused (logged, false).
bool shutdown();

// Has the engine end in order at process exit (registered once), unless it
// has ended since (shutdown) or a frame is being run on another thread then.
// At exit no host method is called: the JVM may be gone.
void shutdownAtExit();

// Ends the engine in order when it goes: a program's main holds one, so
// that every way out of it ends the game and the engine alike.
class ShutdownGuard {
public:
    ShutdownGuard() = default;
    ~ShutdownGuard() { shutdown(); }
    ShutdownGuard(const ShutdownGuard&) = delete;
    ShutdownGuard& operator=(const ShutdownGuard&) = delete;
};

}  // namespace engine
