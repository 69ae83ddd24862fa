#pragma once

#include <cstddef>

namespace engine {

// Base of every engine object that is shared by reference count. A new
// object starts with one reference owned by its creator; autorelease() hands
// that reference to the current autorelease pool, which gives it up at the end
// of the frame unless someone retained the object meanwhile. Main thread only:
// other threads hand their work over with performFunctionInMainThread.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: every frame retains and releases each running action and target.
    void retain() { ++referenceCount_; }
    // Drops one reference; the object is deleted when none is left.
    void release() {
        if (referenceCount_ > 1) {
            --referenceCount_;
        } else {
            releaseLast();
        }
    }
    // Queues one release for the end of the current frame. Returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }
    // How many engine objects exist right now (tests look for leaks with it).
    static std::size_t getLiveCount();

protected:
    Ref();

private:
    void releaseLast();

    unsigned referenceCount_ = 1;
};

}  // namespace engine
