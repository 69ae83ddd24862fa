#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/PixelDrawable.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
namespace ui {

// A panel: a widget that groups others, optionally filled with a colour and
// optionally clipping what lies outside it (clipped parts also take no
// touches, and are not drawn).
class Layout : public Widget, public PixelDrawable {
public:
    enum class BackgroundColorType { None, Solid, Gradient };

    static Layout* create();
    bool init() override;

    void setBackgroundColorType(BackgroundColorType type) { backgroundType_ = type; }
    BackgroundColorType getBackgroundColorType() const { return backgroundType_; }
    void setBackgroundColor(const Color3B& color) { backgroundColor_ = color; }
    // A gradient runs from the first colour to the second.
    void setBackgroundColor(const Color3B& start, const Color3B& end);
    const Color3B& getBackgroundColor() const { return backgroundColor_; }
    const Color3B& getBackgroundEndColor() const { return backgroundEndColor_; }
    void setBackgroundColorOpacity(std::uint8_t opacity) { backgroundOpacity_ = opacity; }
    std::uint8_t getBackgroundColorOpacity() const { return backgroundOpacity_; }

    virtual void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    // The background colour.
    void appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const override;

protected:
    Layout() = default;

private:
    BackgroundColorType backgroundType_ = BackgroundColorType::None;
    Color3B backgroundColor_ = Color3B::white();
    Color3B backgroundEndColor_ = Color3B::white();
    std::uint8_t backgroundOpacity_ = 255;
    bool clipping_ = false;
};

}  // namespace ui
}  // namespace engine
