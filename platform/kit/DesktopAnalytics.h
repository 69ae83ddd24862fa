#pragma once

#include <string>

#include "platform/kit/Analytics.h"

namespace kit {

// Appends each event to a file of JSON lines in the writable folder:
// {"time":ms,"event":NAME,"parameters":{...}} and {"time":ms,"screen":NAME}.
class DesktopAnalytics : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    void logEvent(const std::string& name, const Parameters& parameters) override;
    void setScreenName(const std::string& name) override;

    std::string getFilePath() const;

private:
    void append(const std::string& line) const;
};

}  // namespace kit
