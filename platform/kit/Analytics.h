#pragma once

#include <map>
#include <string>

namespace kit {

// Usage events.
class Analytics {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~Analytics() = default;
    virtual void logEvent(const std::string& name, const Parameters& parameters) = 0;
    // The screen being shown (its name and class alike).
    virtual void setScreenName(const std::string& name) = 0;
};

}  // namespace kit
