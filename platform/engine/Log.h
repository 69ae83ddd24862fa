#pragma once

#include <cstdarg>
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// printf-style log line, safe to call from any thread. A newline is added
// when the text does not end with one. Goes to stderr unless a log file is
// set.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logv(const char* format, va_list args);

// Sends later lines to the file (appended); an empty path returns to stderr.
// Returns false (and keeps the current target) when the file cannot be opened.
// Once the file holds maxBytes or more it is rotated: renamed to path + ".1"
// (replacing the older one: one old file is kept) and started afresh.
constexpr std::size_t kLogFileLimit = 1u << 20;
bool setLogFile(const std::string& path, std::size_t maxBytes = kLogFileLimit);

// Every line (without its newline) is also handed to the observer, under the
// log's lock, so the observer must not log itself. Tests use it to see what
// was reported; pass nullptr to remove it.
using LogObserver = std::function<void(const std::string& line)>;
void setLogObserver(LogObserver observer);

}  // namespace engine
