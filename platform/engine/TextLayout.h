#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FontFace.h"

namespace engine {

// Lines of a text broken for a width, with their measured widths.
struct TextLayout {
    struct Line {
        std::u32string text;
        float width = 0.f;
    };
    std::vector<Line> lines;
    float lineHeight = 0.f;
    float width = 0.f;   // the widest line
    float height = 0.f;  // lines × line height; 0 for an empty text

    // Breaks at '\n' and, when maxWidth > 0, before the word that would pass
    // it (a word wider than the whole width is cut between characters).
    // breakAnywhere lets any character end a line (texts without spaces).
    // Shared with the face's kept layouts: the same text, size, width and
    // breaking always lay out the same.
    static std::shared_ptr<const TextLayout> make(const std::string& utf8, FontFace& face, float fontSize,
                                                  float maxWidth = 0.f, bool breakAnywhere = false);
    static float measure(const std::u32string& text, FontFace& face, float fontSize);

private:
    static TextLayout lay(const std::string& utf8, FontFace& face, float fontSize, float maxWidth,
                          bool breakAnywhere);
};

// UTF-8 to code points; broken sequences become U+FFFD.
std::u32string decodeUtf8(const std::string& text);
std::string encodeUtf8(const std::u32string& text);

}  // namespace engine
