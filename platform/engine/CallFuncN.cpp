/*
 * Calls the stored function with target_ on update(); clone() and reverse() pass on the function
 * but not the target.
 */
#include "platform/engine/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& fn) {
    auto* action = new CallFuncN();
    action->fn_ = fn;
    action->autorelease();
    return action;
}

CallFuncN* CallFuncN::clone() const {
    return create(fn_);
}

CallFuncN* CallFuncN::reverse() const {
    return clone();
}

void CallFuncN::update(float) {
    if (fn_) fn_(target_);
}

}  // namespace engine
