#include "platform/engine/Ref.h"

#include <atomic>

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/detail/CoreLog.h"

namespace engine {

namespace {
// Atomic, so that the count stays exact should an object be made off the
// main thread before it is handed over.
std::atomic<std::size_t> liveObjects{0};
}  // namespace

Ref::Ref() { ++liveObjects; }

Ref::~Ref() { --liveObjects; }

std::size_t Ref::getLiveCount() { return liveObjects.load(); }

void Ref::releaseLast() {
    if (referenceCount_ == 0) {
        detail::coreLog("release of an object with no reference left");
        return;
    }
    referenceCount_ = 0;
    delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace engine
