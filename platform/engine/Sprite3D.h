#pragma once

#include <string>

#include "platform/engine/Model3DAsset.h"
#include "platform/engine/Node.h"
#include "platform/engine/PixelDrawable.h"

namespace engine {

// A 3D model in the scene, headless: it knows its model file (see
// Model3DAsset), its texture name and which clip plays at what time, and
// draws nothing.
class Sprite3D : public Node, public PixelDrawable {
public:
    // Null (logged) when the model file is missing or unreadable.
    static Sprite3D* create(const std::string& modelPath);
    bool initWithFile(const std::string& modelPath);

    const std::string& getModelPath() const { return modelPath_; }
    const Model3DAsset& getAsset() const { return asset_; }
    void setTexture(const std::string& texture) { texture_ = texture; }
    const std::string& getTextureName() const { return texture_; }

    // Set by Animate3D as it plays.
    void setPlayingClip(const std::string& clip, float time) { clip_ = clip; clipTime_ = time; }
    const std::string& getPlayingClip() const { return clip_; }
    float getPlayingClipTime() const { return clipTime_; }

    // Not drawn by the software renderer (said once in the log).
    void appendQuads(const AffineTransform& toCanvas, std::vector<QuadDraw>& out) const override;

protected:
    Sprite3D() = default;

private:
    std::string modelPath_;
    Model3DAsset asset_;
    std::string texture_;
    std::string clip_;
    float clipTime_ = 0.f;
};

}  // namespace engine
