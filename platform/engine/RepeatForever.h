/*
 * Declares an endless action that restarts its inner action whenever that finishes, carrying
 * leftover frame time into the next cycle.
 */
#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

// Runs an action again and again until stopped; never done.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);

    RepeatForever* clone() const override;
    // Null when the inner action has no reverse.
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    // Asks the inner action alone, since the repetition has no end of its own.
    double timeToNextEvent() const override;
    bool hasTimedEvents() const override { return true; }
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    RepeatForever() = default;
    ~RepeatForever() override;

private:
    ActionInterval* inner_ = nullptr;  // retained
};

}  // namespace engine
