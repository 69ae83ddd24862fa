#pragma once

#include <functional>
#include <memory>

namespace kit {

// Hands a notification to the engine's main thread (safe from any thread).
void runOnMainThread(std::function<void()> fn);

// Lets a kit part hand work to the main thread that is dropped when the part
// is gone by then.
class Lifeline {
public:
    std::function<void()> guard(std::function<void()> fn) const {
        std::weak_ptr<int> alive = token_;
        return [alive, fn = std::move(fn)] {
            if (alive.lock()) fn();
        };
    }

private:
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace kit
