/*
 * Walks a slash-separated path down from a root node, one name at a time.
 */
#include "platform/engine/ui/NodeFinder.h"

namespace engine {
namespace ui {

Node* NodeFinder::find(Node* root, const std::string& path) {
    if (root == nullptr) {
        engine::log("layout: no root to find \"%s\" in", path.c_str());
        return nullptr;
    }
    Node* node = root;
    size_t begin = 0;
    while (begin <= path.size()) {
        const size_t slash = path.find('/', begin);
        const std::string name = path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
        // Empty names are skipped, so "a//b" finds the same node as "a/b", and an empty path gives
        // the root itself.
        if (!name.empty()) {
            // The first match is final: if a later name is missing under it, no other node of this
            // name is tried.
            Node* next = node->getChildByName(name);
            if (next == nullptr) {
                next = node->findDescendantByName(name);
            }
            if (next == nullptr) {
                engine::log("layout: no node \"%s\" under \"%s\"", path.c_str(), root->getName().c_str());
                return nullptr;
            }
            node = next;
        }
        if (slash == std::string::npos) {
            break;
        }
        begin = slash + 1;
    }
    return node;
}

}  // namespace ui
}  // namespace engine
