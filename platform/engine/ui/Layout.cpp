/*
 * Builds a panel and fills its area with one colour, a vertical gradient or nothing. appendQuads()
 * reads the type, colours and opacity at each draw, so their setters may be called in any order.
 */
#include "platform/engine/ui/Layout.h"

#include "platform/engine/PixelQuads.h"

namespace engine {
namespace ui {

Layout* Layout::create() {
    auto* layout = new Layout();
    if (layout->init()) {
        layout->autorelease();
        return layout;
    }
    delete layout;
    return nullptr;
}

bool Layout::init() {
    if (!Widget::init()) {
        return false;
    }
    // Panels are placed by their lower-left corner.
    setAnchorPoint(Vec2(0.0f, 0.0f));
    return true;
}

// A solid fill uses only the start colour. The one-colour overload leaves the end colour as it
// was, so a gradient's second colour is changed here.
void Layout::setBackgroundColor(const Color3B& start, const Color3B& end) {
    backgroundColor_ = start;
    backgroundEndColor_ = end;
}


void Layout::appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const {
    const Size& size = getContentSize();
    // A zero or negative width or height draws nothing, whatever the type.
    if (backgroundType_ == BackgroundColorType::None || size.width <= 0 || size.height <= 0) return;
    const Rect box(Vec2::zero(), size);
    const Color4F start = pixelquads::premultiplied(*this, Color4B(backgroundColor_, backgroundOpacity_));
    if (backgroundType_ == BackgroundColorType::Solid) {
        out.push_back(pixelquads::fill(box, toCanvas, start));
        return;
    }
    // A gradient runs from its first colour at the top to the second below.
    const Color4F end = pixelquads::premultiplied(*this, Color4B(backgroundEndColor_, backgroundOpacity_));
    out.push_back(pixelquads::verticalGradient(box, toCanvas, start, end));
}

}  // namespace ui
}  // namespace engine
