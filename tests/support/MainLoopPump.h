#pragma once

#include <functional>

namespace testsupport {

// Runs engine frames (Director::mainLoop), with short real-time pauses,
// until `done` holds or `seconds` of real time pass. Returns done().
bool pumpUntil(const std::function<bool()>& done, double seconds = 10.0);

// Runs frames for `seconds` of real time (to show that nothing arrives).
void pumpFor(double seconds);

}  // namespace testsupport
