#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::network {

// Standard base64 (RFC 4648 alphabet, '=' padding) on OpenSSL's EVP coders.
class Base64 {
public:
    // One line, padded, no line breaks.
    static std::string encode(const void* bytes, std::size_t size);
    static std::string encode(std::string_view bytes) { return encode(bytes.data(), bytes.size()); }

    // Strict: the length must be a multiple of four, only alphabet
    // characters, padding only at the end (at most two). Surrounding ASCII
    // whitespace (a trailing newline of a downloaded file, say) is ignored.
    // Returns false and leaves `out` empty for anything else.
    static bool decode(std::string_view text, std::vector<unsigned char>& out);
    static bool decode(std::string_view text, std::string& out);
};

}  // namespace engine::network
