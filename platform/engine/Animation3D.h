#pragma once

#include <string>

#include "platform/engine/Ref.h"

namespace engine {

// One skeletal clip of a model file: its name and length.
class Animation3D : public Ref {
public:
    // The named clip, or the file's first when the name is empty; null
    // (logged) when the file or the clip is missing.
    static Animation3D* create(const std::string& modelPath, const std::string& clip = "");

    const std::string& getClipName() const { return clip_; }
    float getDuration() const { return duration_; }

protected:
    Animation3D() = default;

private:
    std::string clip_;
    float duration_ = 0.f;
};

}  // namespace engine
