#include "platform/engine/ui/Button.h"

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

}  // namespace ui
}  // namespace engine
