#pragma once

#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Node.h"
#include "platform/engine/PixelDrawable.h"
#include "platform/engine/TextAlignment.h"
#include "platform/engine/TextLayout.h"

namespace engine {

class FontFace;

// How a TrueType label is set.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.f;
    int outlineSize = 0;

    TTFConfig() = default;
    TTFConfig(const std::string& path, float size = 12.f, int outline = 0)
        : fontFilePath(path), fontSize(size), outlineSize(outline) {}
};

// A text node: lines broken at the box width (or the maximum line width)
// and a content size measured with the font's real glyph advances
// (FreeType); the software renderer draws its glyphs in that box. A font
// file that cannot be found is replaced by the system's fallback font, so
// sizes stay real. The content size is the box when one is set (each side
// that is not zero), else the text's extent; an outline adds its width on
// every side.
class Label : public Node, public PixelDrawable {
public:
    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::zero(),
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                float maxLineWidth = 0.f);
    // The system font by name or file; the same measuring applies.
    static Label* createWithSystemFont(const std::string& text, const std::string& font,
                                       float fontSize, const Size& dimensions = Size::zero(),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    std::size_t getStringLength() const;
    int getStringNumLines() const { return static_cast<int>(layout_->lines.size()); }

    void setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return config_; }
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return systemFont_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return config_.fontSize; }
    float getFontSize() const { return config_.fontSize; }
    bool isSystemFont() const { return isSystemFont_; }
    // Whether the label's own font file was found (else the fallback measures).
    bool hasOwnFont() const { return ownFont_; }

    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    float getWidth() const { return dimensions_.width; }
    float getHeight() const { return dimensions_.height; }
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setLineBreakWithoutSpace(bool breakWithoutSpace);

    void setAlignment(TextHAlignment h) { hAlignment_ = h; }
    void setAlignment(TextHAlignment h, TextVAlignment v) { hAlignment_ = h; vAlignment_ = v; }
    void setHorizontalAlignment(TextHAlignment h) { hAlignment_ = h; }
    void setVerticalAlignment(TextVAlignment v) { vAlignment_ = v; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void enableOutline(const Color4B& color, int outlineSize = -1);
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255),
                      const Size& offset = Size(2, -2), int blurRadius = 0);
    void disableEffect();
    int getOutlineSize() const { return config_.outlineSize; }
    const Color4B& getEffectColor() const { return outlineColor_; }
    bool isShadowEnabled() const { return shadow_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    const Size& getShadowOffset() const { return shadowOffset_; }

    float getLineHeight() const { return layout_->lineHeight; }
    const TextLayout& getLayout() const { return *layout_; }
    // Where line i starts, left of the content box, after alignment.
    float getLineOffsetX(int line) const;
    // The face that measures (and draws) the text.
    FontFace& getFontFace() const { return *face_; }

    void appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const override;
    std::string getDescription() const override;

protected:
    Label() = default;

private:
    void selectFont(const std::string& file);
    void relayout();
    static std::shared_ptr<const TextLayout> noLayout();

    std::string text_;
    TTFConfig config_;
    std::string systemFont_;
    bool isSystemFont_ = false;
    bool ownFont_ = false;
    std::shared_ptr<FontFace> face_;
    Size dimensions_;
    float maxLineWidth_ = 0.f;
    bool breakWithoutSpace_ = false;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Color4B textColor_ = Color4B(255, 255, 255, 255);
    Color4B outlineColor_ = Color4B(0, 0, 0, 255);
    bool shadow_ = false;
    Color4B shadowColor_ = Color4B(0, 0, 0, 255);
    Size shadowOffset_ = Size(2, -2);
    // Shared with the face's kept layouts; never null.
    std::shared_ptr<const TextLayout> layout_ = noLayout();
    // What layout_ was made from; laidOut_ is false once text_ changes.
    bool laidOut_ = false;
    std::shared_ptr<FontFace> laidFace_;
    float laidFontSize_ = 0.f;
    float laidWrap_ = 0.f;
    bool laidBreakAnywhere_ = false;
};

}  // namespace engine
