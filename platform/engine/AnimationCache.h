/*
 * Declares a store of animations by name, with a single shared instance that is reached through
 * getInstance.
 */
#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class Animation;

// Animations by name. Main thread.
class AnimationCache {
public:
    static AnimationCache* getInstance();
    // Pointers obtained earlier from getInstance() dangle after this; call it again for a new,
    // empty cache.
    static void destroyInstance();

    void addAnimation(Animation* animation, const std::string& name);  // retained
    Animation* getAnimation(const std::string& name) const;            // null when missing
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache() = default;
    ~AnimationCache();

    std::unordered_map<std::string, Animation*> animations_;
};

}  // namespace engine
