/*
 * Draws a button as one picture chosen by its state with a title over it. loadTextures() only
 * stores names; the picture is looked up each time appendQuads() runs, so a changed name or state
 * shows at the next drawing.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/PixelQuads.h"
#include "platform/engine/TextQuads.h"

namespace engine {
namespace ui {

Button* Button::create() {
    auto* button = new Button();
    if (button->init()) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* button = create();
    if (button != nullptr) {
        button->loadTextures(normal, pressed, disabled);
    }
    return button;
}

bool Button::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    normal_ = normal;
    pressed_ = pressed;
    disabled_ = disabled;
}


// Disabled is asked before pressed. A state with an empty name falls through: a disabled,
// highlighted button without a disabled image shows the pressed one if it is set.
const std::string& Button::getShownImage() const {
    if (!isEnabled() && !disabled_.empty()) return disabled_;
    if (isHighlighted() && !pressed_.empty()) return pressed_;
    return normal_;
}

void Button::appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const {
    PictureRef pic;
    // If no picture is found, the title is still laid out in the content size.
    Rect box(Vec2::zero(), getContentSize());
    if (pixelquads::findPicture(getShownImage(), pic)) {
        box = pixelquads::pictureBox(*this, pic);
        // `out` may already hold other quads; greying starts at this index to leave them alone.
        const std::size_t first = out.size();
        pixelquads::picture(pic, box, toCanvas, getDisplayedColor(), getDisplayedOpacity() / 255.f, out);
        // Without a picture of its own, a disabled button is its normal one in grey.
        if (!isEnabled() && disabled_.empty()) pixelquads::greyed(out, first);
    }
    appendWidgetText(*this, title_, titleFont_, titleSize_, Color4B(titleColor_, 255), box, TextHAlignment::CENTER,
                     TextVAlignment::CENTER, toCanvas, out);
}

}  // namespace ui
}  // namespace engine
