/*
 * Queues a function on the engine's scheduler, reached through the Director, for the main thread.
 */
#include "platform/kit/MainThread.h"

#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

namespace kit {

void runOnMainThread(std::function<void()> fn) {
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(fn));
}

}  // namespace kit
