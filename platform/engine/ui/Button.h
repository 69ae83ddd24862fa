#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/PixelDrawable.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

// A pressable widget with pictures for its normal, pressed and disabled
// looks and an optional title. The picture is drawn stretched over the
// button's size, the title in its middle.
class Button : public Widget, public PixelDrawable {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    const std::string& getNormalImage() const { return normal_; }
    const std::string& getPressedImage() const { return pressed_; }
    const std::string& getDisabledImage() const { return disabled_; }

    void setTitleText(const std::string& text) { title_ = text; }
    const std::string& getTitleText() const { return title_; }
    void setTitleFontName(const std::string& name) { titleFont_ = name; }
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size) { titleSize_ = size; }
    float getTitleFontSize() const { return titleSize_; }
    void setTitleColor(const Color3B& color) { titleColor_ = color; }
    const Color3B& getTitleColor() const { return titleColor_; }

    // The picture of the button's state (pressed while highlighted, the
    // disabled one while disabled), when it has one.
    const std::string& getShownImage() const;
    void appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const override;

protected:
    Button() = default;

private:
    std::string normal_;
    std::string pressed_;
    std::string disabled_;
    std::string title_;
    std::string titleFont_;
    float titleSize_ = 20.0f;
    Color3B titleColor_ = Color3B::white();
};

}  // namespace ui
}  // namespace engine
