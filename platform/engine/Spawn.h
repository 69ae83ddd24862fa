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
        std::vector<FiniteTimeAction*> list;
        list.reserve(sizeof...(actions));
        (collect(list, actions), ...);
        return createWithList(list);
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
    static void collect(std::vector<FiniteTimeAction*>& list, FiniteTimeAction* action) {
        if (action) list.push_back(action);
    }
    static void collect(std::vector<FiniteTimeAction*>&, std::nullptr_t) {}

    Vector<FiniteTimeAction*> parts_;
    std::vector<bool> finished_;
};

}  // namespace engine
