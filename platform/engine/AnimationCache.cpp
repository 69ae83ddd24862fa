/*
 * Keeps one retained reference per name in a singleton made on first use. getAnimation hands out
 * its pointer without retaining it, so a caller that may outlast the entry must retain it. After
 * destroyInstance, the next getInstance starts with an empty cache.
 */
#include "platform/engine/AnimationCache.h"

#include "platform/engine/Animation.h"

namespace engine {

namespace {
AnimationCache*& instanceSlot() {
    static AnimationCache* instance = nullptr;
    return instance;
}
}  // namespace

AnimationCache* AnimationCache::getInstance() {
    AnimationCache*& slot = instanceSlot();
    if (!slot) slot = new AnimationCache();
    return slot;
}

void AnimationCache::destroyInstance() {
    AnimationCache*& slot = instanceSlot();
    delete slot;
    slot = nullptr;
}

AnimationCache::~AnimationCache() {
    removeAllAnimations();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retained first: adding the animation already stored under this name could otherwise release
    // its last reference before it is stored again.
    animation->retain();
    auto it = animations_.find(name);
    if (it != animations_.end()) {
        it->second->release();
        it->second = animation;
    } else {
        animations_.emplace(name, animation);
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) return;
    // The entry is erased before the release, so the map never holds a pointer to an animation
    // that may be gone.
    Animation* a = it->second;
    animations_.erase(it);
    a->release();
}

void AnimationCache::removeAllAnimations() {
    // Moved out so that the member is already empty while the releases run; clear() gives the
    // moved-from map a definite state.
    auto old = std::move(animations_);
    animations_.clear();
    for (auto& entry : old) entry.second->release();
}

}  // namespace engine
