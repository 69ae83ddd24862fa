#pragma once

#include <functional>

namespace engine::network {

// Hands work from a network thread to the engine's main thread, where every
// callback of this layer runs (through the scheduler's queue, at the start
// of the next frame).
void runOnMainThread(std::function<void()> fn);

}  // namespace engine::network
