/*
 * Keeps the engine running on real time while a test waits, with one loop whose pause after each
 * frame sets the pace.
 */
#include "tests/support/MainLoopPump.h"

#include <chrono>
#include <thread>

#include "platform/engine/Director.h"

namespace testsupport {

namespace {

// `done` is tested before the first frame, so a condition that already holds returns true with no
// frame run, even for zero seconds.
bool pumpPaced(const std::function<bool()>& done, double seconds, std::chrono::duration<double> pause) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        // Asked once more at the deadline, so a condition met at the last moment still counts.
        if (std::chrono::steady_clock::now() >= deadline) return done();
        engine::Director::getInstance()->mainLoop();
        std::this_thread::sleep_for(pause);
    }
    return true;
}

}  // namespace

bool pumpUntil(const std::function<bool()>& done, double seconds) {
    return pumpPaced(done, seconds, std::chrono::milliseconds(1));
}

bool pumpUntilAtFrameRate(const std::function<bool()>& done, double seconds) {
    return pumpPaced(done, seconds, std::chrono::duration<double>(engine::Director::getInstance()->getAnimationInterval()));
}

void pumpFor(double seconds) {
    pumpUntil([] { return false; }, seconds);
}

}  // namespace testsupport
