/*
 * Converts between bytes and base64 text with OpenSSL's block coders, working in slices because
 * those take int lengths. Decoding trims the ends, checks the whole text, decodes it, and then
 * cuts off the bytes that stand for padding.
 */
#include "platform/network/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace engine::network {

namespace {

bool isAlphabet(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '+' || c == '/';
}

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Only the ends are trimmed; whitespace inside the text stays and fails the alphabet check later.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && isSpace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Checks what EVP_DecodeBlock lets through (it ignores padding and
// whitespace rules) and returns the number of padding characters, or -1.
int validatedPadding(std::string_view text) {
    if (text.size() % 4 != 0) return -1;
    // Counts at most two '=' from the end. "TQ==" gives 2; in "T===" the third '=' is left among
    // the characters checked below and the text is rejected.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    for (std::size_t i = 0; i + padding < text.size(); ++i) {
        if (!isAlphabet(static_cast<unsigned char>(text[i]))) return -1;
    }
    return static_cast<int>(padding);
}

}  // namespace

std::string Base64::encode(const void* bytes, std::size_t size) {
    std::string out;
    if (size == 0) return out;
    // EVP_EncodeBlock takes an int length; encode in slices a multiple of 3.
    constexpr std::size_t kSlice = 3 * 1024 * 1024;
    // Each started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((size + 2) / 3 * 4);
    const auto* in = static_cast<const unsigned char*>(bytes);
    std::string block;
    // Full slices end on a 3-byte boundary, so padding can appear only in the last one and the
    // pieces join into one valid text.
    for (std::size_t done = 0; done < size; done += kSlice) {
        const std::size_t n = std::min(kSlice, size - done);
        // The extra character is for the terminating zero that EVP_EncodeBlock writes; written
        // does not count it, so it is not appended.
        block.resize((n + 2) / 3 * 4 + 1);
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(block.data()), in + done,
                                            static_cast<int>(n));
        out.append(block.data(), static_cast<std::size_t>(written));
    }
    return out;
}

bool Base64::decode(std::string_view text, std::vector<unsigned char>& out) {
    out.clear();
    text = trimmed(text);
    const int padding = validatedPadding(text);
    if (padding < 0) return false;
    // Empty or all-whitespace text is valid and decodes to no bytes.
    if (text.empty()) return true;
    // Cutting at a multiple of 4 never splits a group between two calls.
    constexpr std::size_t kSlice = 4 * 1024 * 1024;  // a multiple of 4
    // Room for the padding's zero bytes as well: "TQ==" fills 3 bytes here, and the final resize
    // by 3 - 2 leaves the single byte "M".
    out.resize(text.size() / 4 * 3);
    std::size_t written = 0;
    for (std::size_t done = 0; done < text.size(); done += kSlice) {
        const std::size_t n = std::min(kSlice, text.size() - done);
        const int got = EVP_DecodeBlock(out.data() + written,
                                        reinterpret_cast<const unsigned char*>(text.data() + done),
                                        static_cast<int>(n));
        if (got < 0) {
            out.clear();
            return false;
        }
        written += static_cast<std::size_t>(got);
    }
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(written - static_cast<std::size_t>(padding));
    return true;
}

// On failure the vector comes back empty, so out is emptied too.
bool Base64::decode(std::string_view text, std::string& out) {
    std::vector<unsigned char> bytes;
    const bool ok = decode(text, bytes);
    out.assign(bytes.begin(), bytes.end());
    return ok;
}

}  // namespace engine::network
