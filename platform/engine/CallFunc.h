/*
 * Declares an instant action that keeps its own std::function, which update() calls and clone()
 * and reverse() hand to a new action.
 */
#pragma once

#include <functional>

#include "platform/engine/ActionInstant.h"

namespace engine {

// Calls a function once.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& fn);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float t) override;

protected:
    CallFunc() = default;

private:
    std::function<void()> fn_;
};

}  // namespace engine
