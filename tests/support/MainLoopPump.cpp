#include "tests/support/MainLoopPump.h"

#include <chrono>
#include <thread>

#include "platform/engine/Director.h"

namespace testsupport {

bool pumpUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return done();
        engine::Director::getInstance()->mainLoop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void pumpFor(double seconds) {
    pumpUntil([] { return false; }, seconds);
}

}  // namespace testsupport
