#pragma once

#include <functional>
#include <vector>

#include "platform/engine/EventListener.h"

namespace engine {

class Touch;

// Gets each touch on its own. A touch whose began callback returns true is
// claimed: the listener then gets its moves and its end, and with swallowing
// on no later listener gets that touch at all.
class EventListenerTouchOneByOne : public EventListener {
public:
    static constexpr const char* kListenerId = "__touch_one_by_one";

    static EventListenerTouchOneByOne* create();
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() const override;
    void invoke(Event*) override {}

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // The dispatcher's record of the touches this listener claimed.
    bool hasClaimed(const Touch* touch) const;
    void claim(Touch* touch) { claimed_.push_back(touch); }
    void unclaim(const Touch* touch);

protected:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne, kListenerId) {}

private:
    bool swallow_ = false;
    std::vector<Touch*> claimed_;
};

}  // namespace engine
