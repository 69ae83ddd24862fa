#include "platform/engine/Log.h"

#include <cstdio>
#include <string>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;  // null: stderr
    std::string path;
    std::size_t size = 0;  // bytes in the file
    std::size_t limit = kLogFileLimit;
    LogObserver observer;
};

// Under the lock: a full file moves aside to ".1" and a new one begins. Should
// the new one not open, the lines go to stderr.
void rotateIfFull(LogState& s) {
    if (!s.file || s.size < s.limit) return;
    std::fclose(s.file);
    const std::string old = s.path + ".1";
    std::rename(s.path.c_str(), old.c_str());
    s.file = std::fopen(s.path.c_str(), "w");
    s.size = 0;
    if (!s.file) std::fprintf(stderr, "log: cannot start %s again; logging to stderr\n", s.path.c_str());
}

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
    if (s.file) {
        s.size += line.size() + 1;
        rotateIfFull(s);
    }
    if (s.observer) s.observer(line);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(format, args);
    va_end(args);
}

bool setLogFile(const std::string& path, std::size_t maxBytes) {
    FILE* next = nullptr;
    long size = 0;
    if (!path.empty()) {
        next = std::fopen(path.c_str(), "a");
        if (!next) return false;
        if (std::fseek(next, 0, SEEK_END) == 0) size = std::ftell(next);
    }
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = next;
    s.path = path;
    s.size = size > 0 ? static_cast<std::size_t>(size) : 0;
    s.limit = maxBytes > 0 ? maxBytes : kLogFileLimit;
    rotateIfFull(s);  // a file left full by an earlier run
    return true;
}

void setLogObserver(LogObserver observer) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.observer = std::move(observer);
}

}  // namespace engine
