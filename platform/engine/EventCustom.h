#pragma once

#include <string>

#include "platform/engine/Event.h"

namespace engine {

// A named notice with an optional pointer to the sender's data.
class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& name) : Event(Type::Custom), name_(name) {}
    const std::string& getEventName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_ = nullptr;
};

}  // namespace engine
