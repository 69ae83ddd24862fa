#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// The work of a call a host makes on its own thread, taken to the engine's
// main thread to run at its next frame, in the order the calls came. With
// `replaces`, a queued call of that name is replaced in its place (a
// screen opened again, a size set again: it runs once, as last asked).
//
// A host that calls faster than the frames can take its work is refused
// while kMostWaitingCalls wait, rather than filling the memory: the first
// refusal of a burst and the count once the queue has room again are
// logged. False when refused.
constexpr std::size_t kMostWaitingCalls = 10000;
bool queueHostCall(std::function<void()> work, const std::string& replaces = std::string());

}  // namespace engine
