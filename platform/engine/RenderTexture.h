#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Node.h"
#include "platform/engine/PixelCanvas.h"
#include "platform/engine/PixelDrawable.h"

namespace engine {

class Image;
class Sprite;
class Texture2D;

// An off-screen picture that nodes are drawn into, in software:
//   rt->begin(); rt->drawNode(mask); rt->drawNode(picture); rt->end();
// Each node is drawn with its own position, scale and blend function, in the
// texture's pixel space (origin lower-left). The texture keeps frame-buffer
// row order (row 0 at the bottom), so its sprite is flipped vertically, and
// so is any sprite made of getSprite()->getTexture() to stand upright.
class RenderTexture : public Node, public PixelDrawable {
public:
    // Width and height in whole pixels; null when not positive.
    static RenderTexture* create(int width, int height);
    bool initWithWidthAndHeight(int width, int height);

    void begin();
    // Clears to the colour (0-1 a channel), then begins.
    void beginWithClear(float r, float g, float b, float a);
    // Draws the node (and its children) into the texture; only between begin
    // and end.
    void drawNode(Node* node);
    void end();
    void clear(float r, float g, float b, float a);
    bool isDrawing() const { return drawing_; }

    Sprite* getSprite() const { return sprite_; }
    Texture2D* getTexture() const;
    // Pixels drawn so far, row 0 at the bottom.
    const Bitmap& getPixels() const { return canvas_.pixels(); }
    // One pixel, y counted from the bottom; transparent outside.
    Color4B getPixel(int x, int y) const;

    // A new image of the pixels (the caller releases it); flipImage puts
    // the top row first, as picture files have it.
    Image* newImage(bool flipImage = true) const;
    // A PNG in the writable folder (or at an absolute path). isRGBA false
    // drops the alpha.
    bool saveToFile(const std::string& fileName, bool isRGBA = true) const;

    void appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const override;

protected:
    RenderTexture() = default;
    ~RenderTexture() override;

private:
    void publish();

    PixelCanvas canvas_;
    Sprite* sprite_ = nullptr;  // retained; shows the texture
    bool drawing_ = false;
};

}  // namespace engine
