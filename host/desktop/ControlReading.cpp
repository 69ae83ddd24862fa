/*
 * Tells controls from plain content by a node's type and touch state, and finds the words or
 * picture a control can be called by. isControlNode is the boundary the walks rest on: textsIn and
 * controlsUnder stop at a nested control, so what it holds is not credited to its surroundings.
 * The walks also drop a hidden child with everything below it.
 */
#include "host/desktop/ControlReading.h"

#include "host/desktop/NodeReading.h"
#include "host/desktop/ReadableName.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "table/VNCard.h"

namespace desktop {
namespace controls {

bool isTappablePanel(engine::Node* node) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    return widget != nullptr && widget->hasTouchListener() && widget->isTouchEnabled();
}

bool isFieldLike(engine::Node* node) {
    // Only readSwitch's return value counts here; the state it reports through this variable is
    // not used.
    bool on = false;
    return dynamic_cast<engine::ui::CheckBox*>(node) || dynamic_cast<engine::ui::TextField*>(node) ||
           dynamic_cast<engine::ui::Slider*>(node) || dynamic_cast<engine::ui::ScrollView*>(node) ||
           nodes::readSwitch(node, on);
}

namespace {
// A button that takes no touches and that nothing listens to is scenery
// (a seat icon's panel in a room), never a control a player could use.
bool isScenery(const engine::ui::Button* button) { return !button->isTouchEnabled() && !button->hasTouchListener(); }
}  // namespace

// A button counts if it takes touches or has a listener, so a disabled button with a listener is
// still listed. Another widget needs both at once to pass isTappablePanel.
bool isControlNode(engine::Node* node) {
    bool on = false;
    auto* button = dynamic_cast<engine::ui::Button*>(node);
    return (button && !isScenery(button)) || dynamic_cast<engine::ui::CheckBox*>(node) ||
           dynamic_cast<engine::ui::TextField*>(node) || dynamic_cast<engine::ui::Slider*>(node) ||
           dynamic_cast<engine::ui::ScrollView*>(node) || dynamic_cast<VNCard*>(node) || isTappablePanel(node) ||
           nodes::readSwitch(node, on);
}

// `top` is true only for the node the caller asks about. That lets a control be asked for its own
// texts, although controls met further down are skipped.
void textsIn(engine::Node* node, std::vector<engine::Node*>& out, bool top) {
    if (!nodes::shown(node)) return;
    if (!top && isControlNode(node)) return;
    if (!nodes::oneLine(nodes::textOf(node)).empty()) {
        out.push_back(node);
        // A Text node ends the descent; another node with text goes on to its children, so its own
        // words come before theirs.
        if (dynamic_cast<engine::ui::Text*>(node)) return;
    }
    for (engine::Node* child : node->getChildren()) textsIn(child, out, false);
}

std::string textsOf(engine::Node* node) {
    std::vector<engine::Node*> texts;
    textsIn(node, texts);
    std::string out;
    for (engine::Node* t : texts) out += (out.empty() ? "" : " ") + nodes::oneLine(nodes::textOf(t));
    return out;
}

// Searches depth first, a node's own picture before its children's. A picture with no readable
// name does not end the search. Unlike textsIn, this also looks inside nested controls.
std::string pictureIn(engine::Node* node) {
    if (!nodes::shown(node)) return std::string();
    const std::string own = readableName(nodes::pictureOf(node), true);
    if (!own.empty()) return own;
    for (engine::Node* child : node->getChildren()) {
        const std::string found = pictureIn(child);
        if (!found.empty()) return found;
    }
    return std::string();
}

void controlsUnder(engine::Node* node, std::vector<engine::Node*>& out) {
    for (engine::Node* child : node->getChildren()) {
        if (!nodes::shown(child)) continue;
        if (isControlNode(child)) {
            out.push_back(child);
        } else {
            controlsUnder(child, out);
        }
    }
}

// The first source that yields something wins: button title, then texts, then picture. A button
// with no title that holds a Text saying "Play" gives "Play". Text fields, sliders and switches
// return empty before their inner texts are read, and a check box returns its texts even if empty,
// so its picture never becomes its title.
std::string ownTitle(engine::Node* node) {
    if (auto* button = dynamic_cast<engine::ui::Button*>(node)) {
        const std::string title = nodes::oneLine(button->getTitleText());
        if (!title.empty()) return title;
    }
    bool on = false;
    if (dynamic_cast<engine::ui::TextField*>(node) || dynamic_cast<engine::ui::Slider*>(node) ||
        nodes::readSwitch(node, on))
        return std::string();
    const std::string texts = textsOf(node);
    if (!texts.empty() || dynamic_cast<engine::ui::CheckBox*>(node)) return texts;
    return pictureIn(node);
}

}  // namespace controls
}  // namespace desktop
