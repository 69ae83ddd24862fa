#pragma once

#include <vector>

#include "platform/engine/Event.h"

namespace engine {

class Touch;

// Touches that began, moved, ended or were cancelled together.
class EventTouch : public Event {
public:
    enum class EventCode { Began, Moved, Ended, Cancelled };

    EventTouch(EventCode code, const std::vector<Touch*>& touches)
        : Event(Type::Touch), code_(code), touches_(touches) {}
    EventCode getEventCode() const { return code_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    EventCode code_;
    std::vector<Touch*> touches_;
};

}  // namespace engine
