/*
 * Keeps a text with its font settings, breaks it into lines and sizes the node to fit. Setters
 * that affect measuring store their value and call relayout, which reuses the current lines when
 * their inputs are unchanged. Colours, shadow and alignment need no new layout, as they are read
 * only when quads are built or a line's offset is asked for.
 */
#include "platform/engine/Label.h"

#include <cstdio>

#include "platform/engine/FontFace.h"
#include "platform/engine/PixelQuads.h"
#include "platform/engine/TextQuads.h"

namespace engine {

Label* Label::create() {
    Label* label = new Label();
    if (!label->init()) {
        // The label has not been autoreleased yet, so its creation reference is dropped here.
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    Label* label = create();
    if (!label) return nullptr;
    label->config_ = TTFConfig(fontFile, fontSize, 0);
    label->selectFont(fontFile);
    label->dimensions_ = dimensions;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    // Setting the text last means one layout with every option in place. It runs even for an empty
    // text, since setString calls relayout whether or not the text changed.
    label->setString(text);
    return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text,
                            TextHAlignment hAlignment, float maxLineWidth) {
    Label* label = create();
    if (!label) return nullptr;
    label->config_ = config;
    label->selectFont(config.fontFilePath);
    label->hAlignment_ = hAlignment;
    label->maxLineWidth_ = maxLineWidth;
    label->setString(text);
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = create();
    if (!label) return nullptr;
    label->isSystemFont_ = true;
    label->systemFont_ = font;
    label->config_.fontSize = fontSize;
    label->selectFont(font);
    label->dimensions_ = dimensions;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->setString(text);
    return label;
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    // A face is chosen here so that getFontFace has one to dereference before any font is
    // selected.
    if (!face_) face_ = FontFace::fallback();
    return true;
}

void Label::selectFont(const std::string& file) {
    face_ = FontFace::forFontFile(file, &ownFont_);
}

void Label::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        // relayout does not compare texts, so without this reset a new text would keep the old
        // lines.
        laidOut_ = false;
    }
    relayout();
}

// Counts decoded characters rather than bytes: "é" takes two bytes in UTF-8 but counts as one.
std::size_t Label::getStringLength() const {
    return decodeUtf8(text_).size();
}

void Label::setTTFConfig(const TTFConfig& config) {
    config_ = config;
    isSystemFont_ = false;
    selectFont(config.fontFilePath);
    relayout();
}

void Label::setSystemFontName(const std::string& font) {
    systemFont_ = font;
    isSystemFont_ = true;
    selectFont(font);
    relayout();
}

void Label::setSystemFontSize(float size) {
    config_.fontSize = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    relayout();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = width;
    relayout();
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    breakWithoutSpace_ = breakWithoutSpace;
    relayout();
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    outlineColor_ = color;
    // A size of zero or less, such as the default -1, changes the colour alone and keeps the
    // current outline width.
    if (outlineSize > 0) {
        config_.outlineSize = outlineSize;
        relayout();
    }
}

void Label::enableShadow(const Color4B& color, const Size& offset, int) {
    outlineColor_ = color;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadow_ = true;
}

void Label::disableEffect() {
    shadow_ = false;
    if (config_.outlineSize != 0) {
        config_.outlineSize = 0;
        relayout();
    }
}

std::shared_ptr<const TextLayout> Label::noLayout() {
    // What a label shows before its first text: no lines, shared by all.
    static const std::shared_ptr<const TextLayout> none = std::make_shared<const TextLayout>();
    return none;
}

void Label::relayout() {
    if (!face_) face_ = FontFace::fallback();
    // A box width takes precedence over the maximum line width: with 200 and 300 set, lines wrap
    // at 200.
    const float wrap = dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
    // A text set again as it was (a counter told the same count) keeps its
    // lines: the same text, face, size and width always break the same way.
    const bool sameLines = laidOut_ && laidFace_ == face_ && laidFontSize_ == config_.fontSize &&
                           laidWrap_ == wrap && laidBreakAnywhere_ == breakWithoutSpace_;
    if (!sameLines) {
        layout_ = TextLayout::make(text_, *face_, config_.fontSize, wrap, breakWithoutSpace_);
        laidOut_ = true;
        // Holding the face keeps it alive, so the pointer comparison above cannot mistake a new
        // face at a reused address for this one.
        laidFace_ = face_;
        laidFontSize_ = config_.fontSize;
        laidWrap_ = wrap;
        laidBreakAnywhere_ = breakWithoutSpace_;
    }
    // The outline affects the size but not the line breaks, so it is not among the compared
    // inputs. A 100 x 20 text with outline 2 measures 104 x 24; a box width of 200 with no box
    // height makes it 200 x 24.
    const float outline = static_cast<float>(config_.outlineSize > 0 ? config_.outlineSize : 0);
    Size size(layout_->width + 2 * outline, layout_->height + 2 * outline);
    if (dimensions_.width > 0) size.width = dimensions_.width;
    if (dimensions_.height > 0) size.height = dimensions_.height;
    // Without text the outline must not give the node a size, so sides without a box become zero.
    if (text_.empty()) {
        if (dimensions_.width <= 0) size.width = 0;
        if (dimensions_.height <= 0) size.height = 0;
    }
    setContentSize(size);
}

float Label::getLineOffsetX(int line) const {
    if (line < 0 || line >= static_cast<int>(layout_->lines.size())) return 0.f;
    // In a content width of 200, a line of 120 leaves 80: centred it starts at 40, right-aligned
    // at 80. A line wider than the box gives a negative offset and starts left of it.
    const float room = getContentSize().width - layout_->lines[static_cast<std::size_t>(line)].width;
    switch (hAlignment_) {
        case TextHAlignment::LEFT: return 0.f;
        case TextHAlignment::CENTER: return room * 0.5f;
        case TextHAlignment::RIGHT: return room;
    }
    return 0.f;
}

void Label::appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const {
    if (text_.empty()) return;
    TextLook look;
    look.fontSize = config_.fontSize;
    look.color = pixelquads::premultiplied(*this, textColor_);
    look.outline = config_.outlineSize;
    look.outlineColor = pixelquads::premultiplied(*this, outlineColor_);
    look.shadow = shadow_;
    look.shadowOffset = Vec2(shadowOffset_.width, shadowOffset_.height);
    look.shadowColor = pixelquads::premultiplied(*this, shadowColor_);
    // Passing the content box lets both alignments place the stored lines within the size relayout
    // computed.
    appendTextQuads(*layout_, *face_, look, Rect(Vec2::zero(), getContentSize()), hAlignment_, vAlignment_,
                    toCanvas, out);
}

std::string Label::getDescription() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "<Label | tag = %d, lines = %d>", getTag(),
                  getStringNumLines());
    // The text is appended outside the fixed buffer, so a long one is not cut off; the formatted
    // part needs at most 49 bytes with its terminator.
    return buffer + std::string(" \"") + text_ + "\"";
}

}  // namespace engine
