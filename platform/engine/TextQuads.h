#pragma once

#include <string>
#include <vector>

#include "platform/engine/AffineTransform.h"
#include "platform/engine/Color.h"
#include "platform/engine/PixelCanvas.h"
#include "platform/engine/Rect.h"
#include "platform/engine/TextAlignment.h"

namespace engine {

class FontFace;
class Node;
struct TextLayout;

// How a text is drawn. Colours are premultiplied.
struct TextLook {
    float fontSize = 12.f;
    Color4F color;
    // An outline this many units wide around every character, under it.
    int outline = 0;
    Color4F outlineColor;
    bool shadow = false;
    Vec2 shadowOffset;
    Color4F shadowColor;
};

// The glyphs of laid-out lines as quads for the software renderer, each
// line placed in `box` (local units) by the alignments, an outline's width
// kept clear on every side. Glyphs are drawn by FreeType at the size they
// take on the canvas, so a text shrunk with its screen stays sharp; an
// upright text lands on whole pixels. Pens advance by the layout's own
// measure, so the drawn text fills exactly the box its label measured.
void appendTextQuads(const TextLayout& layout, FontFace& face, const TextLook& look, const Rect& box,
                     TextHAlignment h, TextVAlignment v, const AffineTransform& toCanvas,
                     std::vector<QuadDraw>& out);

// A widget's own text (a button's title, a text field's text): laid out in
// the named font (a font file through the search paths, else the fallback)
// and drawn in `box` in the colour times the node's displayed colour and
// opacity.
void appendWidgetText(const Node& node, const std::string& text, const std::string& font, float fontSize,
                      const Color4B& color, const Rect& box, TextHAlignment h, TextVAlignment v,
                      const AffineTransform& toCanvas, std::vector<QuadDraw>& out);

}  // namespace engine
