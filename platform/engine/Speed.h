#pragma once

#include "platform/engine/Action.h"

namespace engine {

class ActionInterval;

// Runs an action faster (speed > 1) or slower; the speed may change while
// it runs.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);

    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    ActionInterval* getInnerAction() const { return inner_; }

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    double timeToNextEvent() const override;

protected:
    Speed() = default;
    ~Speed() override;

private:
    ActionInterval* inner_ = nullptr;  // retained
    float speed_ = 1.f;
};

}  // namespace engine
