/*
 * Builds a scene node from a model file and sizes it from the loaded asset's width and height,
 * while a request to draw it is only reported.
 */
#include "platform/engine/Sprite3D.h"

#include "platform/engine/PixelQuads.h"

namespace engine {

Sprite3D* Sprite3D::create(const std::string& modelPath) {
    Sprite3D* sprite = new Sprite3D();
    if (!sprite->initWithFile(modelPath)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Sprite3D::initWithFile(const std::string& modelPath) {
    if (!Node::init()) return false;
    if (!Model3DAsset::load(modelPath, asset_)) return false;
    // Stored only after the load succeeds, so a failed init leaves the path as it was.
    modelPath_ = modelPath;
    setContentSize(Size(asset_.width, asset_.height));
    return true;
}

void Sprite3D::appendQuads(const AffineTransform&, std::vector<QuadDraw>&) const {
    pixelquads::reportNotDrawn("3D models");
}

}  // namespace engine
