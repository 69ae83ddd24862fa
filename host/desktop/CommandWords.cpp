/*
 * Splits command text into words and reads numbers strictly. The number readers write `out` only
 * on success, so a caller's default survives a refusal.
 */
#include "host/desktop/CommandWords.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace desktop {
namespace words {

// "  tap 3 " gives "tap" and the rest "3 ": blanks at the end stay. `rest` must not be `text`
// itself, which is read again after `rest` is written.
std::string first(const std::string& text, std::string* rest) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) {
        if (rest) rest->clear();
        return std::string();
    }
    const std::size_t end = text.find_first_of(" \t", start);
    if (rest) {
        const std::size_t next = end == std::string::npos ? std::string::npos : text.find_first_not_of(" \t", end);
        *rest = next == std::string::npos ? std::string() : text.substr(next);
    }
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool wholeNumber(const std::string& text, long min, long max, long& out) {
    if (text.empty() || text.size() > 12) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    errno = 0;
    const long v = std::strtol(text.c_str(), nullptr, 10);
    if (errno != 0 || v < min || v > max) return false;
    out = v;
    return true;
}

bool seconds(const std::string& text, double max, double& out) {
    // The first character is checked because strtod would also take blanks, signs, "inf" and
    // "nan". A lone "." passes here but converts nothing, so `end` refuses it.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v) || v < 0 || v > max) return false;
    out = v;
    return true;
}

}  // namespace words
}  // namespace desktop
