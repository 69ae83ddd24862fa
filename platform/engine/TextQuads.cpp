/*
 * Places the glyphs of a finished layout on the canvas as textured quads. appendTextQuads()
 * derives a scale from the transform, asks the face for glyph images at that pixel size, and emits
 * them line by line in passes for shadow, outline and fill. Positions are worked out in local
 * units, then either snapped to whole canvas pixels or carried through the full transform.
 * appendWidgetText() is the short way in: it finds the face, makes the layout and fills a plain
 * look before calling the first.
 */
#include "platform/engine/TextQuads.h"

#include <cmath>
#include <memory>

#include "platform/engine/FontFace.h"
#include "platform/engine/PixelQuads.h"
#include "platform/engine/TextLayout.h"

namespace engine {

namespace {

// Where each character's pen stands from the line's start, by the measure
// the layout used (advances and kerning at the font's size).
std::vector<float> pens(const std::u32string& text, FontFace& face, float size) {
    std::vector<float> at(text.size());
    float pen = 0.f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        at[i] = pen;
        pen += face.advance(text[i], size);
        if (i + 1 < text.size()) pen += face.kerning(text[i], text[i + 1], size);
    }
    return at;
}

}  // namespace

void appendTextQuads(const TextLayout& layout, FontFace& face, const TextLook& look, const Rect& box,
                     TextHAlignment h, TextVAlignment v, const AffineTransform& toCanvas,
                     std::vector<QuadDraw>& out) {
    // Written as a negated comparison so that a NaN font size is turned away too.
    if (layout.lines.empty() || !(look.fontSize > 0.f)) return;
    const AffineTransform& t = toCanvas;
    // The square root of the determinant is the mean scale: 2 across and 0.5 down gives 1.
    const float scale = std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
    if (!std::isfinite(scale) || scale < 0.01f) return;  // shrunk to nothing
    const float pixelSize = look.fontSize * scale;
    constexpr float kLargestGlyph = 2048.f;
    if (pixelSize > kLargestGlyph) return;
    // Upright, square pixels: glyphs are placed on whole canvas pixels.
    const bool upright = t.b == 0.f && t.c == 0.f && t.a > 0.f && t.d > 0.f && std::fabs(t.a - t.d) <= 1e-3f * t.a;

    const float outline = static_cast<float>(look.outline > 0 ? look.outline : 0);
    const float ascender = face.ascender(look.fontSize);
    float top = 0.f;
    // y grows upwards and top is the upper edge of the first line. With a box from 0 to 100 and a
    // layout 40 high, CENTER gives 70; BOTTOM with an outline of 2 gives 42.
    switch (v) {
        case TextVAlignment::TOP: top = box.getMaxY() - outline; break;
        case TextVAlignment::CENTER: top = box.getMidY() + layout.height * 0.5f; break;
        case TextVAlignment::BOTTOM: top = box.getMinY() + outline + layout.height; break;
    }
    // At least one pixel, so an outline doesn't vanish when the text is shrunk: 1 unit at scale
    // 0.3 rounds to 0 and is raised to 1.
    const int stroke = look.outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * scale))) : 0;

    struct Pass {
        int stroke;
        Color4F color;
        Vec2 offset;
    };
    // The order is the painting order within a line. The shadow uses the outline's stroke, so it
    // has the shape of the outlined text.
    std::vector<Pass> passes;
    if (look.shadow) passes.push_back({stroke, look.shadowColor, look.shadowOffset});
    if (stroke > 0) passes.push_back({stroke, look.outlineColor, Vec2::zero()});
    passes.push_back({0, look.color, Vec2::zero()});

    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLayout::Line& line = layout.lines[i];
        if (line.text.empty()) continue;
        // Free width beside the line. A box 200 wide, an outline of 2 and a line of 96 leave 100,
        // so CENTER starts at 52 and RIGHT at 102. It is negative for a line wider than the box,
        // which then spills over both sides when centred and over the left when right-aligned.
        const float room = box.size.width - 2.f * outline - line.width;
        const float x = box.getMinX() + outline +
                        (h == TextHAlignment::LEFT ? 0.f : h == TextHAlignment::CENTER ? room * 0.5f : room);
        const float baseline = top - static_cast<float>(i) * layout.lineHeight - ascender;
        const std::vector<float> at = pens(line.text, face, look.fontSize);
        for (const Pass& pass : passes) {
            // Colours are premultiplied, so zero alpha alone is not enough to skip a pass.
            if (pass.color.a <= 0.f && pass.color.r <= 0.f && pass.color.g <= 0.f && pass.color.b <= 0.f) continue;
            const Vec2 lineStart(x + pass.offset.x, baseline + pass.offset.y);
            const Vec2 lineOnCanvas = t.apply(lineStart);
            for (std::size_t k = 0; k < line.text.size(); ++k) {
                std::shared_ptr<const GlyphImage> glyph = face.glyph(line.text[k], pixelSize, pass.stroke);
                // Skipping a glyph without pixels leaves no hole in the spacing, as the pens were
                // computed beforehand.
                if (!glyph || glyph->pixels.empty()) continue;
                const float w = static_cast<float>(glyph->pixels.width);
                const float hgt = static_cast<float>(glyph->pixels.height);
                QuadDraw q;
                q.source = &glyph->pixels;
                // Shares ownership of the whole glyph while pointing at its pixels, so the quad's
                // source outlives the local pointer.
                q.ownedSource = std::shared_ptr<const Bitmap>(glyph, &glyph->pixels);
                q.textureRect = Rect(0, 0, w, hgt);
                q.color = pass.color;
                if (upright) {
                    // Each pen is rounded from its exact position, so rounding errors don't add up
                    // along the line. The baseline is rounded once for all glyphs: at 40.4, with
                    // top 9 and height 12, the quad's lower edge is 40 + 9 - 12 = 37.
                    const float px = std::round(lineOnCanvas.x + t.a * at[k]) + static_cast<float>(glyph->left);
                    const float py = std::round(lineOnCanvas.y) + static_cast<float>(glyph->top) - hgt;
                    q.size = Size(w, hgt);
                    q.transform = AffineTransform::make(1, 0, 0, 1, px, py);
                    q.linear = false;
                } else {
                    // The image is already at canvas size and the transform will scale it again,
                    // so its size and bearings are divided first: 24 pixels at scale 2 are 12
                    // units.
                    q.size = Size(w / scale, hgt / scale);
                    q.transform = t.concat(AffineTransform::make(
                        1, 0, 0, 1, lineStart.x + at[k] + static_cast<float>(glyph->left) / scale,
                        lineStart.y + (static_cast<float>(glyph->top) - hgt) / scale));
                }
                out.push_back(std::move(q));
            }
        }
    }
}

void appendWidgetText(const Node& node, const std::string& text, const std::string& font, float fontSize,
                      const Color4B& color, const Rect& box, TextHAlignment h, TextVAlignment v,
                      const AffineTransform& toCanvas, std::vector<QuadDraw>& out) {
    if (text.empty() || !(fontSize > 0.f)) return;
    const std::shared_ptr<FontFace> face = FontFace::forFontFile(font);
    // No width limit is passed, so a widget's text breaks only at '\n'.
    const std::shared_ptr<const TextLayout> layout = TextLayout::make(text, *face, fontSize);
    TextLook look;
    look.fontSize = fontSize;
    look.color = pixelquads::premultiplied(node, color);
    appendTextQuads(*layout, *face, look, box, h, v, toCanvas, out);
}

}  // namespace engine
