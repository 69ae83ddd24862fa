#include "platform/engine/Ref.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/detail/CoreLog.h"

namespace engine {

Ref::~Ref() = default;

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
