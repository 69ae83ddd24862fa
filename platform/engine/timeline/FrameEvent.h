#pragma once

#include <string>

namespace engine {

class Node;

namespace timeline {

// What a timeline reports when playing passes a frame event: the node the
// event sits on (null when its path names no node) and the event's name.
struct FrameEvent {
    Node* node = nullptr;
    std::string name;
    int frame = 0;
};

}  // namespace timeline
}  // namespace engine
