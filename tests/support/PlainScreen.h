#pragma once

#include "ui/VNScene.h"

namespace engine {
class Scene;
}

namespace testsupport {

// A screen with nothing on it but its pop-up and loading indicator.
class PlainScreen : public VNScene {
public:
    static PlainScreen* create(VNSceneType type = VNSceneTypeOther);
};

// A new view of this frame size and the resolution worked out for it, as
// the host gives before the first screen.
void useTestFrame(float width, float height);
// Makes the scene the running one and runs one frame; false when it did not
// become the running scene.
bool showScene(engine::Scene* scene);

}  // namespace testsupport
