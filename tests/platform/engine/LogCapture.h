/*
 * Gathers the engine's log lines in a list behind a mutex, so lines may be added while a test
 * reads copies of it.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace enginetest {

// Collects the engine's log lines while alive.
class LogCapture {
public:
    LogCapture() {
        engine::setLogObserver([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~LogCapture() { engine::setLogObserver(nullptr); }
    // The observer holds a pointer to this object, so a copy would not be the one that receives
    // lines.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    bool contains(const std::string& part) const {
        // Searches a copy, so the mutex is not held during the search.
        for (const auto& l : lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    bool empty() const { return lines().empty(); }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace enginetest
