#include "online/BuildVersion.h"

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint64_t> parts(const std::string& text) {
    std::vector<std::uint64_t> out;
    std::uint64_t value = 0;
    bool number = true;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '.') {
            out.push_back(number ? value : 0);
            value = 0;
            number = true;
        } else if (text[i] >= '0' && text[i] <= '9' && value < 1000000000ULL) {
            value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        } else if (text[i] < '0' || text[i] > '9') {
            number = false;
        }
    }
    return out;
}

}  // namespace

bool isNewerBuildVersion(const std::string& offered, const std::string& installed) {
    const std::vector<std::uint64_t> a = parts(offered);
    const std::vector<std::uint64_t> b = parts(installed);
    const std::size_t n = a.size() > b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t x = i < a.size() ? a[i] : 0;
        const std::uint64_t y = i < b.size() ? b[i] : 0;
        if (x != y) return x > y;
    }
    return false;
}
