#pragma once

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace engine {
namespace ui {

// Finding the nodes of a loaded layout by name. A path "center/btnOK" takes
// each name in turn, a direct child first and else the first descendant of
// that name. A miss is logged and gives null, so a screen whose layout lacks
// a node goes on without it.
class NodeFinder {
public:
    static Node* find(Node* root, const std::string& path);

    // The node as the wanted widget type; null (logged) when it is missing
    // or of another type.
    template <class T>
    static T* findAs(Node* root, const std::string& path) {
        Node* node = find(root, path);
        if (node == nullptr) {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(node);
        if (typed == nullptr) {
            engine::log("layout: node \"%s\" is not of the expected type", path.c_str());
        }
        return typed;
    }
};

}  // namespace ui
}  // namespace engine
