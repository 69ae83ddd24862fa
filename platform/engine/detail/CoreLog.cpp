#include "platform/engine/detail/CoreLog.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace detail {

void coreLog(const char* fmt, ...) {
    char buf[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    std::fprintf(stderr, "engine: %s\n", buf);
}

}  // namespace detail
}  // namespace engine
