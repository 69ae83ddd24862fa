#pragma once

#include <cstddef>
#include <string>

namespace engine {
namespace ui {

// Character counting on UTF-8 text, as text fields limit what is typed by
// characters rather than bytes.
struct Utf8 {
    // Characters in the text (each lead byte counts one; stray continuation
    // bytes of damaged text count as characters too).
    static std::size_t length(const std::string& text);
    // The first `count` characters.
    static std::string prefix(const std::string& text, std::size_t count);
    // The text without its last character ("" stays "").
    static std::string dropLast(const std::string& text);
    // The longest prefix of at most `maxBytes` bytes that ends between two
    // characters (a cut by bytes that never splits one).
    static std::string bytePrefix(const std::string& text, std::size_t maxBytes);
};

}  // namespace ui
}  // namespace engine
