#pragma once

// The engine core's misuse reports, prefixed "engine: " in the shared log.
namespace engine {
namespace detail {

void coreLog(const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace detail
}  // namespace engine
