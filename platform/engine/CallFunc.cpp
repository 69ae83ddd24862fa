/*
 * Wraps a function in an instant action: update() calls it, skipping an empty one, and clone() and
 * reverse() copy it.
 */
#include "platform/engine/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& fn) {
    auto* action = new CallFunc();
    action->fn_ = fn;
    action->autorelease();
    return action;
}

CallFunc* CallFunc::clone() const {
    return create(fn_);
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

void CallFunc::update(float) {
    if (fn_) fn_();
}

}  // namespace engine
