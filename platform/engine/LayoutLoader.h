#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/layout/LayoutDesc.h"
#include "platform/engine/timeline/ActionTimeline.h"

namespace engine {

class Node;

// Builds the node trees and timelines of our layout files. A layout is
// asked for by its editor name ("GameRoom.csb") and read from
// layouts/GameRoom.json through the file search paths (format:
// assets/layouts/README.md). Missing or damaged files are logged and give
// no node, and an empty timeline on which every call does nothing.
class LayoutLoader {
public:
    // The root of a new tree (autoreleased), or null.
    static Node* createNode(const std::string& layoutName);
    // The layout's timeline (autoreleased, never null), to be run on the
    // node that createNode gave.
    static timeline::ActionTimeline* createTimeline(const std::string& layoutName);

    // "GameRoom.csb" -> "layouts/GameRoom.json"; "" for a name that cannot be one.
    static std::string fileForLayout(const std::string& layoutName);
    // Reads and checks the file; false (logged) when missing or damaged.
    static bool readLayout(const std::string& layoutName, layout::LayoutDesc& out);
    // The same description, shared with the loader's own (parsed once per
    // file and its bytes); null (logged) when missing or damaged.
    static std::shared_ptr<const layout::LayoutDesc> readSharedLayout(const std::string& layoutName);
    // The tree of a description already read (nested layouts load by name).
    static Node* createNode(const layout::LayoutDesc& desc, const std::string& layoutName);

    static constexpr int kMaxNestedLayouts = 8;

private:
    static Node* build(const layout::NodeDesc& desc, const std::string& layoutName,
                       std::vector<std::string>& openLayouts);
    // Also hands out the layout's timeline when asked.
    static Node* createNested(const std::string& layoutName, std::vector<std::string>& openLayouts,
                              timeline::TimelineData* timelineOut);
};

}  // namespace engine
