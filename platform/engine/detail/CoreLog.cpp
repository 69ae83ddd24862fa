/*
 * Formats a printf-style message into a 1024-byte buffer, cutting longer text at 1023 characters,
 * then logs it with the prefix.
 */
#include "platform/engine/detail/CoreLog.h"

#include <cstdarg>
#include <cstdio>

#include "platform/engine/Log.h"

namespace engine {
namespace detail {

void coreLog(const char* fmt, ...) {
    char buf[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    engine::log("engine: %s", buf);
}

}  // namespace detail
}  // namespace engine
