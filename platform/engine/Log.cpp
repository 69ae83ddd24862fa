#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;  // null: stderr
    LogObserver observer;
};

LogState& state() {
    // Never destroyed: threads may still log while statics are torn down.
    static LogState* s = new LogState;
    return *s;
}

}  // namespace

void logv(const char* format, va_list args) {
    if (!format) return;
    char small[512];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return;
    std::string line;
    if (static_cast<size_t>(n) < sizeof small) {
        line.assign(small, static_cast<size_t>(n));
    } else {
        std::vector<char> big(static_cast<size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, args);
        line.assign(big.data(), static_cast<size_t>(n));
    }
    while (!line.empty() && line.back() == '\n') line.pop_back();

    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    FILE* out = s.file ? s.file : stderr;
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
    if (s.observer) s.observer(line);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(format, args);
    va_end(args);
}

bool setLogFile(const std::string& path) {
    FILE* next = nullptr;
    if (!path.empty()) {
        next = std::fopen(path.c_str(), "a");
        if (!next) return false;
    }
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = next;
    return true;
}

void setLogObserver(LogObserver observer) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.observer = std::move(observer);
}

}  // namespace engine
