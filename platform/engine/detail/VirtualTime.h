#pragma once

#include <cmath>

namespace engine {
namespace detail {

// Durations come in as float seconds. Read them as whole microseconds so that
// 0.1f means 0.1 s exactly and a 0.5 s action ends on the 30th frame at 60 fps
// rather than one frame late through rounding.
inline double exactSeconds(float seconds) {
    return std::round(static_cast<double>(seconds) * 1e6) / 1e6;
}

// Two virtual times closer than this are the same instant.
constexpr double kTimeEpsilon = 5e-7;

}  // namespace detail
}  // namespace engine
