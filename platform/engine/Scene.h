#pragma once

#include "platform/engine/Node.h"

namespace engine {

// The root of a scene graph the director can run. It covers the visible
// area and ignores its anchor point.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string getDescription() const override;

protected:
    Scene() = default;
};

}  // namespace engine
