/*
 * Builds a layer of a given colour and size and draws it as a single quad. The colour is held in
 * the node's own colour and opacity, so changing those changes the fill.
 */
#include "platform/engine/LayerColor.h"

#include "platform/engine/Director.h"
#include "platform/engine/PixelQuads.h"

namespace engine {

LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Layer::init sets the window's size, so it must run before the requested size is applied.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const {
    const Size& size = getContentSize();
    // A side of zero or less adds no quad.
    if (size.width <= 0 || size.height <= 0) return;
    out.push_back(pixelquads::fill(Rect(Vec2::zero(), size), toCanvas,
                                   pixelquads::premultiplied(*this, Color4B(255, 255, 255, 255))));
}

std::string LayerColor::getDescription() const {
    return "<LayerColor | name = " + getName() + ">";
}

}  // namespace engine
