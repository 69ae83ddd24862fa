/*
 * Declares a layer whose fill lives in the inherited colour, opacity and content size, with no
 * fields of its own.
 */
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Layer.h"
#include "platform/engine/PixelDrawable.h"

namespace engine {

// A layer filled with one colour (a dimming backdrop behind a pop-up, say).
class LayerColor : public Layer, public PixelDrawable {
public:
    // Starts with alpha 0, so nothing shows until the opacity is raised.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);

    // Rebuilt from the node's current colour and opacity, so it reflects later changes to either.
    Color4B getFillColor() const { return Color4B(getColor(), getOpacity()); }
    // Keeps the current height.
    void changeWidth(float w) { setContentSize(Size(w, getContentSize().height)); }
    void changeHeight(float h) { setContentSize(Size(getContentSize().width, h)); }
    void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }
    std::string getDescription() const override;
    void appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const override;

protected:
    LayerColor() = default;
};

}  // namespace engine
