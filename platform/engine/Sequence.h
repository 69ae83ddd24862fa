#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/Vector.h"

namespace engine {

// Runs actions one after the other; an instant part runs exactly when the
// parts before it have ended. Takes the actions directly or as a list, a
// trailing null being allowed: Sequence::create(a, b, nullptr).
class Sequence : public ActionInterval {
public:
    template <class... Actions>
    static Sequence* create(Actions... actions) {
        if constexpr (sizeof...(actions) == 0) {
            return createFrom(nullptr, 0);
        } else {
            // On the stack: most are made in play, a few parts each.
            FiniteTimeAction* const list[] = {part(actions)...};
            return createFrom(list, sizeof...(actions));
        }
    }
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    double timeToNextEvent() const override;
    // Waits while its current part waits.
    double waitingFor() const override;
    bool hasTimedEvents() const override { return true; }

protected:
    Sequence() = default;
    void onAdvance(double elapsed) override;

private:
    static FiniteTimeAction* part(FiniteTimeAction* action) { return action; }
    static FiniteTimeAction* part(std::nullptr_t) { return nullptr; }
    // Null parts are left out.
    static Sequence* createFrom(FiniteTimeAction* const* actions, std::size_t count);

    Vector<FiniteTimeAction*> parts_;
    std::vector<double> starts_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
