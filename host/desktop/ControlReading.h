#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace desktop {

// Which nodes the terminal view shows as controls, and what a control says
// of itself, read from the node alone.
namespace controls {

// A widget that acts on a touch: it has a listener and takes touches.
bool isTappablePanel(engine::Node* node);
// A control that holds a state or a value (check box, text field, slider,
// list, switch) rather than acting on a press.
bool isFieldLike(engine::Node* node);
// Any of the kinds the view shows as controls (buttons, the above, cards,
// panels that take touches).
bool isControlNode(engine::Node* node);
// The shown texts of a subtree in drawing order, not looking into the
// controls under `node` (a button's texts belong to it).
void textsIn(engine::Node* node, std::vector<engine::Node*>& out, bool top = true);
std::string textsOf(engine::Node* node);
// The first picture shown in a subtree, made readable ("" for none).
std::string pictureIn(engine::Node* node);
// The shown controls under a node (not the node itself), not looking into them.
void controlsUnder(engine::Node* node, std::vector<engine::Node*>& out);
// What a control says of itself: a button's title, its texts, its picture;
// empty when it shows nothing to read (its group's texts or its name name it).
std::string ownTitle(engine::Node* node);

}  // namespace controls
}  // namespace desktop
