/*
 * Opens scalable fonts with FreeType and answers text metrics and drawn glyphs from caches in each
 * face. forFontFile() resolves a name through FileUtils, open() shares one face per path through a
 * process-wide registry, and fallback() steps in when the font is missing or unusable. A query
 * locks the face's mutex, calls setSize(), and then reads a cache or the FreeType face, whose
 * current size is shared state. When no size can be set, the metrics come from fixed proportions,
 * kerning is 0 and glyph() gives null.
 */
#include "platform/engine/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cmath>
#include <set>
#include <unordered_map>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

// Guards the registry map only; work on a face is guarded by that face's own mutex.
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}

// Faces stay open for the process: labels come and go every frame, fonts
// do not.
std::unordered_map<std::string, std::shared_ptr<FontFace>>& registry() {
    static std::unordered_map<std::string, std::shared_ptr<FontFace>> faces;
    return faces;
}

// FreeType's 26.6 fixed point counts 64ths of a pixel: 12.5 becomes 800. Sizes that round to the
// same number share cache entries.
long to26_6(float size) { return std::lround(static_cast<double>(size) * 64.0); }

// Each missing font is reported once, not once a label.
void reportMissingFont(const std::string& file) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> lock(mutex);
    if (reported.insert(file).second) {
        log("Label: font \"%s\" not found, measuring with the fallback font", file.c_str());
    }
}

// FreeType's grey coverage as premultiplied white.
GlyphImage toImage(const FT_Bitmap& bitmap, int left, int top) {
    GlyphImage image;
    image.left = left;
    image.top = top;
    // An empty bitmap, as a space gives, still returns its offsets, with no pixels.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return image;
    image.pixels = Bitmap(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        // Rows are `pitch` bytes apart, which may be more than the width because of padding. The
        // cast keeps the offset signed, as a pitch can be negative.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (unsigned x = 0; x < bitmap.width; ++x) {
            std::uint8_t* p = image.pixels.at(static_cast<int>(x), static_cast<int>(y));
            p[0] = p[1] = p[2] = p[3] = row[x];
        }
    }
    return image;
}

}  // namespace

std::shared_ptr<FontFace> FontFace::forFontFile(const std::string& file, bool* own) {
    std::shared_ptr<FontFace> face;
    const std::string full = file.empty() ? "" : FileUtils::getInstance()->fullPathForFilename(file);
    if (!full.empty()) face = open(full);
    // open() returns a face even for an unreadable file, so a non-null pointer alone does not mean
    // the font is usable.
    const bool found = face && face->isReal();
    if (own) *own = found;
    if (found) return face;
    if (!file.empty()) reportMissingFont(file);
    return fallback();
}

std::shared_ptr<const GlyphImage> FontFace::glyph(char32_t codepoint, float pixelSize, int outline) {
    if (pixelSize <= 0 || outline < 0) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!setSize(pixelSize)) return nullptr;
    // Built after setSize(), because currentSize_ is only then the size asked for.
    const auto key = std::make_tuple(currentSize_, codepoint, outline);
    const auto known = glyphs_.find(key);
    if (known != glyphs_.end()) return known->second;
    // Kept glyphs are let go all at once: a picture being drawn holds its own.
    constexpr std::size_t kMaxKept = 4096;
    if (glyphs_.size() >= kMaxKept) glyphs_.clear();

    FT_Face face = static_cast<FT_Face>(face_);
    // Stays empty if loading or drawing fails, and is kept like that, so the failure is not
    // retried on each draw.
    auto image = std::make_shared<GlyphImage>();
    if (FT_Load_Char(face, codepoint, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
        if (outline == 0) {
            if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
                *image = toImage(face->glyph->bitmap, face->glyph->bitmap_left, face->glyph->bitmap_top);
            }
        } else {
            FT_Glyph shape = nullptr;
            FT_Stroker stroker = nullptr;
            // FT_Get_Glyph() copies the glyph out of the face's slot, so `shape` is owned here and
            // must be released below.
            if (FT_Get_Glyph(face->glyph, &shape) == 0 &&
                FT_Stroker_New(static_cast<FT_Library>(library_), &stroker) == 0) {
                // The stroker's radius is in 26.6 too: an outline of 2 pixels is passed as 128.
                FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND,
                               FT_STROKER_LINEJOIN_ROUND, 0);
                // The 0 selects the outer border. The final 1 in both calls frees the glyph being
                // replaced, so `shape` refers to the newest one and a single release is enough.
                if (FT_Glyph_StrokeBorder(&shape, stroker, 0, 1) == 0 &&
                    FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
                    const FT_BitmapGlyph drawn = reinterpret_cast<FT_BitmapGlyph>(shape);
                    *image = toImage(drawn->bitmap, drawn->left, drawn->top);
                }
            }
            // Reached whichever step failed, so each handle is tested by itself. toImage() has
            // already copied the pixels.
            if (stroker) FT_Stroker_Done(stroker);
            if (shape) FT_Done_Glyph(shape);
        }
    }
    glyphs_.emplace(key, image);
    return image;
}

// Each face gets its own FreeType library, so its mutex alone is enough to serialise the calls. On
// failure both handles stay null, which is what isReal() and setSize() test.
FontFace::FontFace(std::string path) : path_(std::move(path)) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return;
    FT_Face face = nullptr;
    if (path_.empty() || FT_New_Face(library, path_.c_str(), 0, &face) != 0 ||
        !FT_IS_SCALABLE(face)) {
        if (face) FT_Done_Face(face);
        FT_Done_FreeType(library);
        return;
    }
    library_ = library;
    face_ = face;
}

FontFace::~FontFace() {
    // The face goes first: closing the library also destroys the faces it owns.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::shared_ptr<FontFace> FontFace::open(const std::string& path) {
    std::lock_guard<std::mutex> lock(registryMutex());
    auto& faces = registry();
    auto it = faces.find(path);
    if (it != faces.end()) return it->second;
    // Opened under the registry lock, so two threads cannot open the same path twice. Faces that
    // failed are registered too and are not tried again.
    std::shared_ptr<FontFace> face(new FontFace(path));
    faces.emplace(path, face);
    return face;
}

std::shared_ptr<FontFace> FontFace::fallback() {
    // Every label starts on it; faces are never closed, so it is looked up once.
#ifdef DONKEY_FALLBACK_FONT
    static const std::shared_ptr<FontFace> face = open(DONKEY_FALLBACK_FONT);
#else
    // The empty path never opens, so this face answers with the fixed metrics.
    static const std::shared_ptr<FontFace> face = open("");
#endif
    return face;
}

bool FontFace::setSize(float size) {
    if (!face_ || size <= 0) return false;
    long s = to26_6(size);
    if (s == currentSize_) return true;
    // A width of 0 means the same as the height, and at 72 dpi one point is one pixel.
    // currentSize_ changes only on success, so a failed size is tried again next time.
    if (FT_Set_Char_Size(static_cast<FT_Face>(face_), 0, s, 72, 72) != 0) return false;
    currentSize_ = s;
    return true;
}

float FontFace::advance(char32_t codepoint, float size) {
    if (size <= 0) return 0.f;
    std::lock_guard<std::mutex> lock(mutex_);
    // A size of 24 gives 14.4, rounded up to 15.
    if (!setSize(size)) return std::ceil(size * 0.6f);
    auto key = std::make_pair(currentSize_, codepoint);
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    FT_Face face = static_cast<FT_Face>(face_);
    float value = 0.f;
    // A character that fails to load is remembered with an advance of 0.
    if (FT_Load_Char(face, codepoint, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
        value = static_cast<float>(face->glyph->advance.x) / 64.f;
    }
    advances_.emplace(key, value);
    return value;
}

float FontFace::kerning(char32_t left, char32_t right, float size) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!setSize(size)) return 0.f;
    FT_Face face = static_cast<FT_Face>(face_);
    if (!FT_HAS_KERNING(face)) return 0.f;
    FT_Vector delta{0, 0};
    FT_UInt a = FT_Get_Char_Index(face, left);
    FT_UInt b = FT_Get_Char_Index(face, right);
    // Index 0 means the font lacks the character, so such a pair gets no kerning.
    if (a == 0 || b == 0 || FT_Get_Kerning(face, a, b, FT_KERNING_DEFAULT, &delta) != 0) {
        return 0.f;
    }
    return static_cast<float>(delta.x) / 64.f;
}

float FontFace::lineHeight(float size) {
    if (size <= 0) return 0.f;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!setSize(size)) return std::ceil(size * 1.2f);
    // The metrics belong to the size last set, so the lock must cover both setSize() and this
    // read. The value is in 64ths: 1856 gives 29 pixels.
    return static_cast<float>(static_cast<FT_Face>(face_)->size->metrics.height) / 64.f;
}

float FontFace::ascender(float size) {
    if (size <= 0) return 0.f;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!setSize(size)) return std::ceil(size * 0.9f);
    return static_cast<float>(static_cast<FT_Face>(face_)->size->metrics.ascender) / 64.f;
}

}  // namespace engine
