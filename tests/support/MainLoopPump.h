#pragma once

#include <functional>

namespace testsupport {

// Runs engine frames (Director::mainLoop), with short real-time pauses,
// until `done` holds or `seconds` of real time pass. Returns done().
bool pumpUntil(const std::function<bool()>& done, double seconds = 10.0);

// The same, one frame per frame interval of real time, so that virtual time
// keeps pace with the clock: for waits on a real server while a virtual
// time-out runs (at full speed a loaded machine's slow answer would come
// after the time-out).
bool pumpUntilAtFrameRate(const std::function<bool()>& done, double seconds = 10.0);

// Runs frames for `seconds` of real time (to show that nothing arrives).
void pumpFor(double seconds);

}  // namespace testsupport
