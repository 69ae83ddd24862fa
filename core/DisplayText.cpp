#include "core/DisplayText.h"

#include <cstdio>

namespace {

// The longest prefix of text of at most limit bytes that ends on a UTF-8
// character boundary (a continuation byte 10xxxxxx never starts a character).
std::string utf8Prefix(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string withTwoDecimals(double quotient, const char* suffix) {
    char buffer[64];
    // Rounded to single precision first, as every other client shows it.
    std::snprintf(buffer, sizeof buffer, "%.2f%s", static_cast<double>(static_cast<float>(quotient)),
                  suffix);
    return buffer;
}

}  // namespace

std::string getValidName(const std::string& name, int maxLength, bool shorten) {
    std::string result = name;
    const std::size_t limit = maxLength > 0 ? static_cast<std::size_t>(maxLength) : 0;
    if (name.size() > limit) {
        // Leading blanks would make the first word empty, and an empty name
        // would then be shown and sent; skip them.
        std::size_t start = 0;
        while (start < name.size() && isBlank(name[start])) ++start;
        const std::size_t space = name.find(' ', start);
        result = name.substr(start, space == std::string::npos ? std::string::npos : space - start);
        if (result.size() > limit) result = utf8Prefix(result, limit) + "...";
    }
    if (shorten && result.size() > 20) result = utf8Prefix(result, 20) + "...";
    return result;
}

std::string getCoinCountString(int coins) {
    if (coins > 10000000) return withTwoDecimals(coins / 10000000.0, "Cr");
    if (coins > 100000) return withTwoDecimals(coins / 100000.0, "L");
    if (coins > 1000) return withTwoDecimals(coins / 1000.0, "K");
    return std::to_string(coins);
}
