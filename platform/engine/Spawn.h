#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/ActionInterval.h"
#include "platform/engine/Vector.h"

namespace engine {

// Runs actions side by side; it lasts as long as the longest.
// Spawn::create(a, b, nullptr) or a list.
class Spawn : public ActionInterval {
public:
    template <class... Actions>
    static Spawn* create(Actions... actions) {
        if constexpr (sizeof...(actions) == 0) {
            return createFrom(nullptr, 0);
        } else {
            // On the stack: most are made in play, a few parts each.
            FiniteTimeAction* const list[] = {part(actions)...};
            return createFrom(list, sizeof...(actions));
        }
    }
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    double timeToNextEvent() const override;
    bool hasTimedEvents() const override { return true; }

protected:
    Spawn() = default;
    void onAdvance(double elapsed) override;

private:
    static FiniteTimeAction* part(FiniteTimeAction* action) { return action; }
    static FiniteTimeAction* part(std::nullptr_t) { return nullptr; }
    // Null parts are left out.
    static Spawn* createFrom(FiniteTimeAction* const* actions, std::size_t count);

    Vector<FiniteTimeAction*> parts_;
    std::vector<bool> finished_;
};

}  // namespace engine
