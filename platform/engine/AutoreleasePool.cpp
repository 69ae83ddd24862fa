#include "platform/engine/AutoreleasePool.h"

#include <algorithm>

#include "platform/engine/Ref.h"

namespace engine {

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool* pool = new AutoreleasePool();
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object) {
        objects_.push_back(object);
    }
}

void AutoreleasePool::clear() {
    if (objects_.empty()) return;
    // Releasing may autorelease more: those wait for the next clear.
    std::vector<Ref*> draining;
    draining.swap(objects_);
    for (Ref* object : draining) {
        object->release();
    }
    if (objects_.empty()) {
        // Every frame fills the pool again: keep its room.
        draining.clear();
        objects_.swap(draining);
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
