#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/PixelDrawable.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine {
namespace ui {

// A line or block of text. Its content size follows the text, measured
// with the font's real advances by a label it keeps, unless a text area is
// set, which fixes the size and wraps the text inside it. A font name ending
// in ".ttf" or ".otf" is a font file, any other a system font.
class Text : public Widget, public PixelDrawable {
public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Center, Bottom };

    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Characters (not bytes) of the text.
    std::size_t getStringLength() const;

    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    void enableOutline(const Color4B& color, int size);
    void disableOutline();
    // The label's name for the same.
    void disableEffect() { disableOutline(); }
    // An outline widens the text by its size on every side.
    bool isOutlineEnabled() const { return outlineSize_ > 0; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    int getOutlineSize() const { return outlineSize_; }

    void setTextHorizontalAlignment(HAlign align) { hAlign_ = align; }
    HAlign getTextHorizontalAlignment() const { return hAlign_; }
    void setTextVerticalAlignment(VAlign align) { vAlign_ = align; }
    VAlign getTextVerticalAlignment() const { return vAlign_; }

    // A fixed box for the text: a side left at 0 follows the text (a width
    // alone wraps the text and lets the height grow); (0, 0) sizes by the text.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return areaSize_; }
    // The size the text itself takes (wrapped in the area when one is set).
    Size getMeasuredSize() const;

    // The text's glyphs, aligned in the widget's size.
    void appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const override;

protected:
    Text() = default;
    ~Text() override;

private:
    void updateSize();

    Label* label_ = nullptr;  // retained; measures the text

    std::string text_;
    std::string fontName_;
    float fontSize_ = 20.0f;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineSize_ = 0;
    HAlign hAlign_ = HAlign::Left;
    VAlign vAlign_ = VAlign::Top;
    Size areaSize_;
};

}  // namespace ui
}  // namespace engine
