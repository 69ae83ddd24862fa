#pragma once

#include <string>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Vec2.h"

namespace engine {
class Node;
}

namespace desktop {

// Small readings of one node that the terminal view is made of.
namespace nodes {

// Whether the node itself can be seen: visible, not fully transparent, not
// scaled to nothing (ancestors are the caller's walk).
bool shown(const engine::Node* node);
// The node's class without its namespace ("BotPlayPopup").
std::string className(const engine::Node* node);
// A pop-up laid over the screen: the common pop-up, or a layer or node whose
// class or name says it is one (only its class, inside another pop-up).
bool isPopup(const engine::Node* node, bool inPopup);
// An on/off switch (a node with the widgets "Button" and "Knob" and the
// clips "setStateOn" and "setStateOff"); `on` gets the state it shows or is
// moving to.
bool readSwitch(engine::Node* node, bool& on);
// The node's own rectangle in world space.
engine::Rect worldBox(const engine::Node* node);
// The rectangle round everything shown in the subtree (itself included).
bool shownBounds(const engine::Node* node, engine::Rect& out);
// Whether a clipping panel above the node hides the world point.
bool clippedOut(const engine::Node* node, const engine::Vec2& worldPoint);
// The text a text node shows ("" for other nodes).
std::string textOf(const engine::Node* node);
// The picture a button or image shows, by its file name, or "".
std::string pictureOf(const engine::Node* node);
// A text that is a number ("1,250", "-3", "4.5"), which means nothing
// without a word saying what it counts.
bool isNumber(const std::string& text);
// Line breaks and tabs as spaces, runs of blanks as one, ends trimmed.
std::string oneLine(const std::string& text);

}  // namespace nodes
}  // namespace desktop
