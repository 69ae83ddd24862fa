#pragma once

#include "platform/engine/Node.h"

// Keeps a screen's node (its pop-up or loading indicator) for a manager
// that outlives the screen: the node is retained, so a late time-out never
// touches freed memory, and it counts as absent once it has left the stage.
template <typename T>
class ScreenHandle {
public:
    ScreenHandle() = default;
    ~ScreenHandle() { reset(nullptr); }
    ScreenHandle(const ScreenHandle&) = delete;
    ScreenHandle& operator=(const ScreenHandle&) = delete;

    void reset(T* node) {
        if (node == node_) return;
        if (node) node->retain();
        if (node_) node_->release();
        node_ = node;
    }
    // The node as it was set (for comparisons), even when off stage.
    T* raw() const { return node_; }
    // The node while it is on a running screen; null otherwise.
    T* live() const { return (node_ && node_->isRunning()) ? node_ : nullptr; }

private:
    T* node_ = nullptr;
};
