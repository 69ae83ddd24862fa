#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/engine/Bitmap.h"

namespace engine {

struct TextLayout;

// One character drawn by FreeType: its coverage as premultiplied white
// (row 0 on top), and where that sits from the pen on the baseline, in
// pixels, y up: `left` to its left edge, `top` to its top row.
struct GlyphImage {
    Bitmap pixels;
    int left = 0;
    int top = 0;
};

// Horizontal metrics of one TrueType font, read with FreeType. Sizes are in
// pixels (points at one pixel a point). A face that could not be opened
// answers with a fixed metric instead (advance 0.6 × size for every
// character, line height 1.2 × size), so layout never depends on luck.
class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The face of a font file; the file is read once and kept. An unreadable
    // file gives a face with the fixed metric (isReal() false).
    static std::shared_ptr<FontFace> open(const std::string& path);
    // The font used when a label's font is missing (a real TrueType font of
    // the system when there is one).
    static std::shared_ptr<FontFace> fallback();

    bool isReal() const { return face_ != nullptr; }
    const std::string& path() const { return path_; }

    float advance(char32_t codepoint, float size);
    float kerning(char32_t left, char32_t right, float size);
    float lineHeight(float size);
    float ascender(float size);

    // The character drawn at `pixelSize`, or, with an outline, the outline's
    // stroke `outline` pixels wide around it; null for a face that could not
    // be opened, and an empty picture for a blank or a missing character.
    // Kept: a screen shows the same few characters again and again.
    std::shared_ptr<const GlyphImage> glyph(char32_t codepoint, float pixelSize, int outline = 0);

    // The face of a label's font: the file found through the search paths,
    // else (said once a file in the log) the fallback. `own` tells which.
    static std::shared_ptr<FontFace> forFontFile(const std::string& file, bool* own = nullptr);

private:
    explicit FontFace(std::string path);
    bool setSize(float size);

    std::string path_;
    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    long currentSize_ = -1;    // 26.6
    std::mutex mutex_;
    std::map<std::pair<long, char32_t>, float> advances_;
    std::map<std::tuple<long, char32_t, int>, std::shared_ptr<const GlyphImage>> glyphs_;

    // Texts laid out in this face (TextLayout::make), by text, size, width
    // and breaking: a table shows the same few names and counts again and
    // again, and the same text always lays out the same.
    friend struct TextLayout;
    std::mutex layoutsMutex_;
    std::unordered_map<std::string, std::shared_ptr<const TextLayout>> layouts_;
};

}  // namespace engine
