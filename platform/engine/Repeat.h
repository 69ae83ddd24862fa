/*
 * Declares an interval action that retains an inner action and lasts as long as all its runs
 * together.
 */
#pragma once

#include "platform/engine/ActionInterval.h"

namespace engine {

// Runs an action a number of times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    // Null when the inner action has no reverse.
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    double timeToNextEvent() const override;
    bool hasTimedEvents() const override { return true; }
    FiniteTimeAction* getInnerAction() const { return inner_; }

protected:
    Repeat() = default;
    ~Repeat() override;
    void onAdvance(double elapsed) override;

private:
    FiniteTimeAction* inner_ = nullptr;  // retained
    unsigned times_ = 0;
    // Runs finished since the last start; the next run begins at done_ times the inner length.
    unsigned done_ = 0;
    bool innerRunning_ = false;
};

}  // namespace engine
