/*
 * Steps through UTF-8 text by character without decoding it, finding boundaries from the
 * continuation bytes alone. Damaged text is accepted, and a character spans at most four bytes.
 */
#include "platform/engine/ui/Utf8.h"

namespace engine {
namespace ui {

namespace {

bool isContinuation(unsigned char c) {
    // Continuation bytes have the bit pattern 10xxxxxx.
    return (c & 0xC0) == 0x80;
}

// Bytes of the character starting at i (at most the rest of the text).
std::size_t charLength(const std::string& text, std::size_t i) {
    std::size_t n = 1;
    // At least one byte is taken even if it is a stray continuation, so loops over the text move
    // forward.
    while (i + n < text.size() && isContinuation(static_cast<unsigned char>(text[i + n])) && n < 4) {
        ++n;
    }
    return n;
}

}  // namespace

std::size_t Utf8::length(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += charLength(text, i)) {
        ++count;
    }
    return count;
}

std::string Utf8::prefix(const std::string& text, std::size_t count) {
    std::size_t i = 0;
    // A count beyond the text's length returns the whole text.
    for (std::size_t n = 0; n < count && i < text.size(); ++n) {
        i += charLength(text, i);
    }
    return text.substr(0, i);
}

std::string Utf8::dropLast(const std::string& text) {
    if (text.empty()) {
        return text;
    }
    std::size_t i = text.size() - 1;
    std::size_t back = 0;
    // Three steps back at most, matching the four-byte limit of charLength.
    while (i > 0 && isContinuation(static_cast<unsigned char>(text[i])) && back < 3) {
        --i;
        ++back;
    }
    return text.substr(0, i);
}

std::string Utf8::bytePrefix(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t cut = maxBytes;
    // text[cut] is the first byte left out; if it continues a character, the cut would split it.
    // "aé" is three bytes, so a limit of 2 moves the cut back to 1 and gives "a".
    while (cut > 0 && isContinuation(static_cast<unsigned char>(text[cut]))) {
        --cut;
    }
    return text.substr(0, cut);
}

}  // namespace ui
}  // namespace engine
