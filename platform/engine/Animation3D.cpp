/*
 * Looks up one clip in a model file and keeps just its name and length; the loaded asset is a
 * local that goes when create returns.
 */
#include "platform/engine/Animation3D.h"

#include "platform/engine/Log.h"
#include "platform/engine/Model3DAsset.h"

namespace engine {

Animation3D* Animation3D::create(const std::string& modelPath, const std::string& clip) {
    Model3DAsset asset;
    if (!Model3DAsset::load(modelPath, asset)) return nullptr;
    // A file without clips has begin() equal to end(), so it fails the same check as an unknown
    // name.
    auto it = clip.empty() ? asset.clipDurations.begin() : asset.clipDurations.find(clip);
    if (it == asset.clipDurations.end()) {
        log("Animation3D: no clip \"%s\" in %s", clip.c_str(), modelPath.c_str());
        return nullptr;
    }
    Animation3D* animation = new Animation3D();
    animation->clip_ = it->first;
    animation->duration_ = it->second;
    animation->autorelease();
    return animation;
}

}  // namespace engine
