/*
 * Passes work to the scheduler's main-thread queue and returns without waiting for it to run.
 */
#include "platform/network/MainThread.h"

#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

namespace engine::network {

void runOnMainThread(std::function<void()> fn) {
    Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(fn));
}

}  // namespace engine::network
