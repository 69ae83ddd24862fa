#include "platform/engine/Sprite3D.h"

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
    modelPath_ = modelPath;
    setContentSize(Size(asset_.width, asset_.height));
    return true;
}

}  // namespace engine
