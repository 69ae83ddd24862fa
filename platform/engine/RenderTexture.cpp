/*
 * Draws nodes into a pixel canvas in memory and copies the result to a texture that a sprite
 * shows. begin and end set and clear the drawing_ flag; drawNode works only between them, and end
 * publishes the canvas once for the whole batch. Reads such as getPixel and newImage take the
 * canvas itself, so they see drawing that the texture doesn't show yet. The sprite is not added as
 * a child: it is retained here and drawn through appendQuads.
 */
#include "platform/engine/RenderTexture.h"

#include <cmath>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/PixelRenderer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    RenderTexture* rt = new RenderTexture();
    if (!rt->initWithWidthAndHeight(width, height)) {
        // sprite_ is still null when init fails, which the destructor allows for.
        rt->release();
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        log("RenderTexture: bad size %dx%d", width, height);
        return false;
    }
    if (!Node::init()) return false;
    canvas_ = PixelCanvas(width, height);
    Texture2D* texture = Texture2D::createWithBitmap(canvas_.pixels(), true);
    Sprite* sprite = texture ? Sprite::createWithTexture(texture) : nullptr;
    if (!sprite) return false;
    sprite->setFlippedY(true);
    sprite->setAnchorPoint(Vec2::zero());
    sprite->retain();
    sprite_ = sprite;
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

RenderTexture::~RenderTexture() {
    if (sprite_) sprite_->release();
}

Texture2D* RenderTexture::getTexture() const {
    return sprite_ ? sprite_->getTexture() : nullptr;
}

void RenderTexture::begin() {
    if (drawing_) log("RenderTexture: begin while already drawing");
    drawing_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    // Beginning first sets drawing_, so clear leaves the publishing to end.
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    auto byte = [](float v) {
        // Values are held to 0-1 before scaling, so the cast can't wrap: 0.5 gives 127.5, rounded
        // to 128, and 1.7 gives 255.
        return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255.f));
    };
    canvas_.clear(Color4B(byte(r), byte(g), byte(b), byte(a)));
    // Outside begin and end no later call is due to publish the cleared canvas.
    if (!drawing_) publish();
}

void RenderTexture::drawNode(Node* node) {
    if (!drawing_) {
        log("RenderTexture: drawNode outside begin/end");
        return;
    }
    PixelRenderer::visit(node, canvas_);
}

void RenderTexture::end() {
    if (!drawing_) {
        log("RenderTexture: end without begin");
        return;
    }
    drawing_ = false;
    publish();
}

void RenderTexture::publish() {
    if (Texture2D* texture = getTexture()) texture->updateWithBitmap(canvas_.pixels(), true);
}

Color4B RenderTexture::getPixel(int x, int y) const {
    const Bitmap& b = canvas_.pixels();
    if (x < 0 || y < 0 || x >= b.width || y >= b.height) return Color4B(0, 0, 0, 0);
    const std::uint8_t* p = b.at(x, y);
    return Color4B(p[0], p[1], p[2], p[3]);
}

Image* RenderTexture::newImage(bool flipImage) const {
    Image* image = new Image();
    Bitmap pixels = flipImage ? canvas_.pixels().flippedVertically() : canvas_.pixels();
    image->initWithBitmap(std::move(pixels), true, true);
    return image;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA) const {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->isAbsolutePath(fileName) ? fileName
                                                       : files->getWritablePath() + fileName;
    // newImage hands over ownership, so the image is released below whether or not the save
    // worked.
    Image* image = newImage(true);
    bool ok = image->saveToFile(path, !isRGBA);
    image->release();
    return ok;
}

void RenderTexture::appendQuads(const AffineTransform& toCanvas,
                                std::vector<QuadDraw>& out) const {
    if (sprite_ && sprite_->isVisible()) {
        // The sprite's own transform comes between its quads and the canvas transform, and a
        // hidden sprite adds nothing.
        sprite_->appendQuads(toCanvas.concat(sprite_->getNodeToParentTransform()), out);
    }
}

}  // namespace engine
