/*
 * Turns UTF-8 text into lines with measured widths for a given face, size and width limit. make()
 * looks the result up in the face's own kept layouts under a mutex and otherwise calls lay(),
 * which decodes the bytes, splits them at '\n' and passes each paragraph to breakParagraph().
 * Widths come from the face's advances and kerning, summed in the same order everywhere, so a
 * line's stored width agrees with what measure() gives for it.
 */
#include "platform/engine/TextLayout.h"

#include <algorithm>

namespace engine {

// Gathers six bits per continuation byte below the lead byte's bits. E2 82 AC starts as 0x2,
// becomes 0x82, then 0x20AC. A bad sequence costs one byte and one U+FFFD, and decoding resumes at
// the very next byte, so a text cut off after E2 82 yields two U+FFFD.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t extra;
        char32_t cp;
        if (c < 0x80) { extra = 0; cp = c; }
        else if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
        else { out.push_back(0xFFFD); ++i; continue; }
        // The last continuation byte sits at i + extra, so this bound keeps the loop below inside
        // the text.
        bool ok = i + extra < n;
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Picks the shortest form that holds the code point: 0x20AC is below 0x10000 and becomes E2 82 AC.
std::string encodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Kerning is added between neighbours and not after the last character: three advances of 10 with
// kerning of -1 per pair give 28.
float TextLayout::measure(const std::u32string& text, FontFace& face, float fontSize) {
    float width = 0.f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        width += face.advance(text[i], fontSize);
        if (i + 1 < text.size()) width += face.kerning(text[i], text[i + 1], fontSize);
    }
    return width;
}

namespace {

// A unit that stays on one line if it fits. An empty text stands for the gap between two adjacent
// spaces, so runs of spaces survive.
struct Token {
    std::u32string text;
    bool spaceBefore = false;
};

// Greedy breaking of one paragraph (no '\n' inside).
void breakParagraph(const std::u32string& para, FontFace& face, float size, float maxWidth,
                    bool breakAnywhere, std::vector<TextLayout::Line>& out) {
    // Without a limit the paragraph stays one line, spaces untouched.
    if (maxWidth <= 0.f) {
        out.push_back({para, TextLayout::measure(para, face, size)});
        return;
    }
    // Words, or single characters when any character may end a line.
    std::vector<Token> tokens;
    bool space = false;
    for (char32_t c : para) {
        if (c == U' ') {
            // The first space after a word only sets the flag. For "a  b" the second one adds an
            // empty token, giving "a", "", "b", the last two with a space before them.
            if (space || tokens.empty()) tokens.push_back({U"", space || !tokens.empty()});
            space = true;
            continue;
        }
        if (breakAnywhere || space || tokens.empty()) {
            tokens.push_back({std::u32string(1, c), space});
        } else {
            tokens.back().text.push_back(c);
        }
        space = false;
    }
    // An empty paragraph still yields one blank line, which keeps its height in the layout.
    if (tokens.empty()) tokens.push_back({U"", false});

    // The line's width grows as measure() would add it up, character by
    // character, so a line is never measured again from its start.
    std::u32string line;
    float lineWidth = 0.f;
    auto flush = [&]() {
        out.push_back({line, lineWidth});
        line.clear();
        lineWidth = 0.f;
    };
    auto extended = [&](std::u32string& text, float& width, char32_t c) {
        if (!text.empty()) width += face.kerning(text.back(), c, size);
        width += face.advance(c, size);
        text.push_back(c);
    };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        std::u32string candidate = line;
        float candidateWidth = lineWidth;
        if (token.spaceBefore && i > 0) extended(candidate, candidateWidth, U' ');
        for (char32_t c : token.text) extended(candidate, candidateWidth, c);
        // An empty line takes the token whatever its width; the loop below cuts it if needed.
        if (line.empty() || candidateWidth <= maxWidth) {
            line = std::move(candidate);
            lineWidth = candidateWidth;
        } else {
            // The space before the token is dropped at the break, so the new line starts with the
            // word itself.
            flush();
            line = token.text;
            lineWidth = TextLayout::measure(line, face, size);
        }
        // A word wider than the whole width is cut between characters.
        while (line.size() > 1 && lineWidth > maxWidth) {
            std::size_t keep = 1;
            while (keep + 1 < line.size() &&
                   TextLayout::measure(line.substr(0, keep + 1), face, size) <= maxWidth) {
                ++keep;
            }
            std::u32string rest = line.substr(keep);
            line.resize(keep);
            lineWidth = TextLayout::measure(line, face, size);
            flush();
            line = rest;
            lineWidth = TextLayout::measure(line, face, size);
        }
    }
    flush();
}

}  // namespace

std::shared_ptr<const TextLayout> TextLayout::make(const std::string& utf8, FontFace& face, float fontSize,
                                                   float maxWidth, bool breakAnywhere) {
    // Short texts are kept with their face; long ones (messages) are laid
    // out each time.
    constexpr std::size_t kMaxKeptText = 128;
    constexpr std::size_t kMaxKept = 512;
    // The limit counts UTF-8 bytes, not characters.
    if (utf8.size() > kMaxKeptText) {
        return std::make_shared<const TextLayout>(lay(utf8, face, fontSize, maxWidth, breakAnywhere));
    }
    // The numbers and the flag form a tail of fixed length, so two keys match only if text, size,
    // width and breaking all match.
    std::string key = utf8;
    const float numbers[2] = {fontSize, maxWidth};
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key.push_back(breakAnywhere ? '1' : '0');
    {
        std::lock_guard<std::mutex> hold(face.layoutsMutex_);
        const auto known = face.layouts_.find(key);
        if (known != face.layouts_.end()) return known->second;
    }
    // Laid out with the mutex released. If two threads lay out the same text, emplace keeps the
    // first result and the other caller still gets its own equal one.
    auto laid = std::make_shared<const TextLayout>(lay(utf8, face, fontSize, maxWidth, breakAnywhere));
    std::lock_guard<std::mutex> hold(face.layoutsMutex_);
    // Clearing drops the map's references only; layouts already handed out live on through their
    // shared pointers.
    if (face.layouts_.size() >= kMaxKept) face.layouts_.clear();
    face.layouts_.emplace(std::move(key), laid);
    return laid;
}

// An empty text returns with lineHeight set but no lines and zero height. "a\n" gives two lines,
// the second one blank.
TextLayout TextLayout::lay(const std::string& utf8, FontFace& face, float fontSize, float maxWidth,
                           bool breakAnywhere) {
    TextLayout layout;
    layout.lineHeight = face.lineHeight(fontSize);
    if (utf8.empty()) return layout;
    std::u32string text = decodeUtf8(utf8);
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find(U'\n', start);
        std::u32string para = text.substr(start, nl == std::u32string::npos ? nl : nl - start);
        breakParagraph(para, face, fontSize, maxWidth, breakAnywhere, layout.lines);
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    for (const Line& line : layout.lines) layout.width = std::max(layout.width, line.width);
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

}  // namespace engine
