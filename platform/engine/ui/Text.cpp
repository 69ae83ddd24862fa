/*
 * Keeps a text's settings and pushes them into a label the widget holds, which lays the text out
 * and measures it. Setters that affect layout store their value and run updateSize, which hands
 * everything to the label and copies the measured size back as the content size. Text colour and
 * alignment don't change the measurement, so they stay in the widget until appendQuads reads them.
 * Drawing takes glyph layout and font face from the label, so it relies on the label matching the
 * stored fields.
 */
#include "platform/engine/ui/Text.h"

#include "platform/engine/PixelQuads.h"
#include "platform/engine/TextQuads.h"

#include "platform/engine/Label.h"
#include "platform/engine/ui/Utf8.h"

namespace engine {
namespace ui {

Text* Text::create() {
    auto* text = new Text();
    if (text->init()) {
        text->autorelease();
        return text;
    }
    delete text;
    return nullptr;
}

// The string goes in last, after font and size. Each setter measures again, so the content size is
// already right on return.
Text* Text::create(const std::string& string, const std::string& fontName, float fontSize) {
    Text* text = create();
    if (text != nullptr) {
        text->setFontName(fontName);
        text->setFontSize(fontSize);
        text->setString(string);
    }
    return text;
}

Text::~Text() {
    // Still null when init failed before making the label, as create then deletes the half-built
    // widget.
    if (label_ != nullptr) {
        label_->release();
    }
}

bool Text::init() {
    if (!Widget::init()) {
        return false;
    }
    label_ = Label::create();
    if (label_ == nullptr) {
        return false;
    }
    // The label isn't added as a child, so this reference is what keeps it alive until the
    // destructor releases it.
    label_->retain();
    updateSize();
    return true;
}

void Text::setString(const std::string& text) {
    text_ = text;
    // Only the string changed, and updateSize has already given the label its font, outline and
    // area, so a full update isn't needed.
    if (label_ != nullptr) {
        label_->setString(text_);
        setContentSize(label_->getContentSize());
    }
}

std::size_t Text::getStringLength() const {
    return Utf8::length(text_);
}

void Text::setFontName(const std::string& name) {
    fontName_ = name;
    updateSize();
}

void Text::setFontSize(float size) {
    // Written as a test for above 0, so NaN ends up as 0 just like a negative size.
    fontSize_ = size > 0.0f ? size : 0.0f;
    updateSize();
}

void Text::enableOutline(const Color4B& color, int size) {
    outlineColor_ = color;
    outlineSize_ = size > 0 ? size : 0;
    updateSize();
}

void Text::disableOutline() {
    outlineSize_ = 0;
    updateSize();
}

void Text::setTextAreaSize(const Size& size) {
    areaSize_ = size;
    updateSize();
}

namespace {

// Endings match in all lower or all upper case only: "a.ttf" and "a.TTF" are files, while "a.Ttf"
// goes to the system font branch.
bool isFontFile(const std::string& name) {
    auto endsWith = [&name](const char* ext) {
        const std::string e(ext);
        // The length test comes first because the subtraction is unsigned and would wrap for a
        // name shorter than the ending.
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    return endsWith(".ttf") || endsWith(".otf") || endsWith(".TTF") || endsWith(".OTF");
}

}  // namespace

Size Text::getMeasuredSize() const {
    return label_ != nullptr ? label_->getContentSize() : Size();
}

// The label keeps its state between calls, so both outline cases are written out: leaving out
// disableEffect would keep an earlier outline. The size is read last, once font, outline,
// dimensions and string are all in.
void Text::updateSize() {
    if (label_ == nullptr) {
        return;
    }
    if (isFontFile(fontName_)) {
        label_->setTTFConfig(TTFConfig(fontName_, fontSize_, outlineSize_));
    } else {
        label_->setSystemFontName(fontName_);
        label_->setSystemFontSize(fontSize_);
    }
    if (outlineSize_ > 0) {
        label_->enableOutline(outlineColor_, outlineSize_);
    } else {
        label_->disableEffect();
    }
    // A side of the area left at 0 follows the text.
    label_->setDimensions(areaSize_.width, areaSize_.height);
    label_->setString(text_);
    setContentSize(label_->getContentSize());
}


void Text::appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const {
    if (label_ == nullptr || text_.empty()) return;
    TextLook look;
    look.fontSize = fontSize_;
    look.color = pixelquads::premultiplied(*this, textColor_);
    look.outline = outlineSize_;
    look.outlineColor = pixelquads::premultiplied(*this, outlineColor_);
    const TextHAlignment h = hAlign_ == HAlign::Center  ? TextHAlignment::CENTER
                             : hAlign_ == HAlign::Right ? TextHAlignment::RIGHT
                                                        : TextHAlignment::LEFT;
    const TextVAlignment v = vAlign_ == VAlign::Center   ? TextVAlignment::CENTER
                             : vAlign_ == VAlign::Bottom ? TextVAlignment::BOTTOM
                                                         : TextVAlignment::TOP;
    // The box is the whole content size in the widget's own space. Alignment shows only where that
    // box is larger than the text, as with a fixed text area.
    appendTextQuads(label_->getLayout(), label_->getFontFace(), look, Rect(Vec2::zero(), getContentSize()), h, v,
                    toCanvas, out);
}

}  // namespace ui
}  // namespace engine
