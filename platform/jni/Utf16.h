#pragma once

#include <string>

namespace engine {

// Conversions between UTF-8 and UTF-16 (what a Java string holds). JNI's own
// "UTF" functions use modified UTF-8, which encodes characters outside the
// basic plane as two 3-byte surrogates; these handle every character.
// Malformed input (bad UTF-8 sequences, unpaired surrogates) becomes U+FFFD.
std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const char16_t* text, size_t length);
inline std::string utf16ToUtf8(const std::u16string& text) {
    return utf16ToUtf8(text.data(), text.size());
}

}  // namespace engine
