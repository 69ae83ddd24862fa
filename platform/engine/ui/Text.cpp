#include "platform/engine/ui/Text.h"

#include "platform/engine/ui/TextMetrics.h"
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

Text* Text::create(const std::string& string, const std::string& fontName, float fontSize) {
    Text* text = create();
    if (text != nullptr) {
        text->setFontName(fontName);
        text->setFontSize(fontSize);
        text->setString(string);
    }
    return text;
}

bool Text::init() {
    if (!Widget::init()) {
        return false;
    }
    updateSize();
    return true;
}

void Text::setString(const std::string& text) {
    text_ = text;
    updateSize();
}

std::size_t Text::getStringLength() const {
    return Utf8::length(text_);
}

void Text::setFontName(const std::string& name) {
    fontName_ = name;
    updateSize();
}

void Text::setFontSize(float size) {
    fontSize_ = size > 0.0f ? size : 0.0f;
    updateSize();
}

void Text::enableOutline(const Color4B& color, int size) {
    outlineColor_ = color;
    outlineSize_ = size > 0 ? size : 0;
}

void Text::disableOutline() {
    outlineSize_ = 0;
}

void Text::setTextAreaSize(const Size& size) {
    areaSize_ = size;
    updateSize();
}

Size Text::getMeasuredSize() const {
    return TextMetrics::measure(text_, fontName_, fontSize_, areaSize_.width);
}

void Text::updateSize() {
    // A side of the area left at 0 follows the text.
    const Size measured = getMeasuredSize();
    setContentSize(Size(areaSize_.width > 0.0f ? areaSize_.width : measured.width,
                        areaSize_.height > 0.0f ? areaSize_.height : measured.height));
}

}  // namespace ui
}  // namespace engine
