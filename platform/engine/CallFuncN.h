#pragma once

#include <functional>

#include "platform/engine/ActionInstant.h"

namespace engine {

class Node;

// Calls a function once with the target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& fn);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void update(float t) override;

protected:
    CallFuncN() = default;

private:
    std::function<void(Node*)> fn_;
};

}  // namespace engine
