#pragma once

#include <cstring>
#include <string>

namespace engine {
namespace detail {

// A schedule key naming a member function, so that a member scheduled by its
// pointer can be unscheduled by the same pointer.
template <class Member>
std::string selectorKey(Member member) {
    unsigned char bytes[sizeof member];
    std::memcpy(bytes, &member, sizeof member);
    static const char digits[] = "0123456789abcdef";
    std::string key = "member:";
    for (unsigned char byte : bytes) {
        key += digits[byte >> 4];
        key += digits[byte & 15];
    }
    return key;
}

}  // namespace detail
}  // namespace engine
