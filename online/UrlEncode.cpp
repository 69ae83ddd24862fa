/*
 * Builds the percent-encoded form byte by byte, with a small filter deciding which bytes go
 * through unchanged.
 */
#include "online/UrlEncode.h"

namespace {

bool keptAsIs(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '~': case '!': case '\'': case '(': case ')': case '*': return true;
        default: return false;
    }
}

}  // namespace

std::string urlencode(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Without the cast a byte such as 0xC3 could be negative; as unsigned its high half is 12
        // and picks 'c'.
        const auto c = static_cast<unsigned char>(ch);
        if (keptAsIs(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0f]);
        }
    }
    return out;
}
