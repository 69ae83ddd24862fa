#pragma once

#include "platform/engine/Node.h"

namespace engine {

// A full-screen grouping node (the window's size, anchor ignored).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string getDescription() const override;

protected:
    Layer() = default;
};

}  // namespace engine
