#pragma once

// The engine core's own diagnostics (misuse reports). One place to switch to
// the shared log once it exists.
namespace engine {
namespace detail {

void coreLog(const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace detail
}  // namespace engine
