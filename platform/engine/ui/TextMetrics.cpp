#include "platform/engine/ui/TextMetrics.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace ui {

namespace {

// Average advances, in units of the font size: narrow Latin text, and the
// wide scripts (CJK and the like) that take a full em.
constexpr float kNarrowAdvance = 0.55f;
constexpr float kWideAdvance = 1.0f;
constexpr float kLineHeight = 1.2f;

std::vector<char32_t> decode(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : extra == 1 ? (c & 0x1F) : c;
        ++i;
        while (extra-- > 0 && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
            ++i;
        }
        out.push_back(cp);
    }
    return out;
}

float advance(char32_t c, float fontSize) {
    return (c >= 0x1100 ? kWideAdvance : kNarrowAdvance) * fontSize;
}

}  // namespace

Size TextMetrics::measure(const std::string& utf8, const std::string& fontName, float fontSize,
                          float maxWidth) {
    (void)fontName;  // every font is measured alike here
    if (utf8.empty() || fontSize <= 0.0f) {
        return Size(0.0f, 0.0f);
    }
    const std::vector<char32_t> chars = decode(utf8);
    float widest = 0.0f;
    int lines = 1;
    float line = 0.0f;
    float word = 0.0f;  // the word being laid, not yet on the line
    auto endLine = [&] {
        widest = std::max(widest, line);
        line = 0.0f;
        ++lines;
    };
    for (char32_t c : chars) {
        if (c == U'\n') {
            line += word;
            word = 0.0f;
            endLine();
            continue;
        }
        const float a = advance(c, fontSize);
        if (c == U' ') {
            line += word + a;
            word = 0.0f;
            continue;
        }
        word += a;
        if (maxWidth > 0.0f && line + word > maxWidth) {
            if (line > 0.0f) {
                endLine();  // the word moves to a new line
            }
            if (word > maxWidth) {  // a word wider than the box is cut
                line = word - a;
                endLine();
                word = a;
            }
        }
    }
    line += word;
    widest = std::max(widest, line);
    return Size(widest, static_cast<float>(lines) * fontSize * kLineHeight);
}

}  // namespace ui
}  // namespace engine
