#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds one pending release per autorelease() call and gives them up when
// drained (the director drains it at the end of every frame). Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases everything queued so far. Objects autoreleased while draining
    // (by destructors, say) stay queued for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
};

}  // namespace engine
