/*
 * Answers questions about nodes of the scene graph: whether one shows, what class, text or picture
 * it has, whether it is a pop-up or a switch, and what area it covers. The functions keep no state
 * and change no node; they work from dynamic casts, node names and the nodes' current values. The
 * two that fill a reference return false when there is no answer, and the value in the reference
 * counts only after true.
 */
#include "host/desktop/NodeReading.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/AffineTransform.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ImageView.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Widget.h"
#include "ui/CommonPopup.h"

namespace desktop {
namespace nodes {

namespace {

// Only the text is lowered, so the part must be given in lower case.
bool containsNoCase(const std::string& text, const char* part) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(part) != std::string::npos;
}

}  // namespace

// Tests the node's own visible flag and scale, not those of its ancestors; a caller that starts
// below the root must check the parents itself.
bool shown(const engine::Node* node) {
    return node->isVisible() && node->getDisplayedOpacity() > 0 && node->getOpacity() > 0 &&
           node->getScaleX() != 0.f && node->getScaleY() != 0.f;
}

// The demangler allocates its result with malloc, hence std::free as the deleter.
// "engine::ui::Button" becomes "Button"; if demangling fails, the mangled name is used.
std::string className(const engine::Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    const std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

bool isPopup(const engine::Node* node, bool inPopup) {
    if (dynamic_cast<const CommonPopup*>(node) != nullptr) return true;
    // Widgets named "...Popup" are parts of one (its buttons, its base), not the pop-up.
    if (dynamic_cast<const engine::ui::Widget*>(node) != nullptr) return false;
    // The class is tested before the name, so a popup class counts even inside another pop-up,
    // while a popup name counts only outside one.
    if (containsNoCase(className(node), "popup")) return true;
    // A layout's place holder ("menuPopup_PH") holds a pop-up; it is none itself.
    const std::string& name = node->getName();
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "_PH") == 0) return false;
    // Inside a pop-up, a node named so is its layout, not another pop-up.
    return !inPopup && containsNoCase(node->getName(), "popup");
}

// A node counts as a switch when it has both child widgets and a timeline with both state clips;
// otherwise `on` is left untouched.
bool readSwitch(engine::Node* node, bool& on) {
    if (dynamic_cast<engine::ui::Widget*>(node->getChildByName("Button")) == nullptr ||
        dynamic_cast<engine::ui::Widget*>(node->getChildByName("Knob")) == nullptr)
        return false;
    auto* timeline = dynamic_cast<engine::timeline::ActionTimeline*>(node->getActionByTag(node->getTag()));
    const engine::timeline::Clip* off = timeline ? timeline->getClip("setStateOff") : nullptr;
    if (off == nullptr || !timeline->hasClip("setStateOn")) return false;
    // Frame 0 shows on; the off clip runs from there to the off frame.
    if (timeline->isPlaying()) {
        // While it moves, the switch reads as the state it is heading for: off only if the range
        // being played is exactly the off clip's.
        on = !(timeline->getStartFrame() == off->startFrame && timeline->getEndFrame() == off->endFrame);
    } else {
        const int frame = timeline->getCurrentFrame();
        // The start frame still counts as on. With an off clip from 0 to 10, frame 0 is on, 1 to
        // 10 are off, and 11 is on again.
        on = !(frame > off->startFrame && frame <= off->endFrame);
    }
    return true;
}

engine::Rect worldBox(const engine::Node* node) {
    return node->getNodeToWorldTransform().apply(engine::Rect(engine::Vec2(), node->getContentSize()));
}

// A hidden node ends the search for its whole branch. One without a size adds no box of its own
// but still passes on its children's, and `any` keeps an unset `out` from being joined into the
// union.
bool shownBounds(const engine::Node* node, engine::Rect& out) {
    if (!shown(node)) return false;
    bool any = false;
    const engine::Size& size = node->getContentSize();
    if (size.width > 0.f && size.height > 0.f) {
        out = worldBox(node);
        any = true;
    }
    for (const engine::Node* child : node->getChildren()) {
        engine::Rect box;
        if (!shownBounds(child, box)) continue;
        out = any ? out.unionWithRect(box) : box;
        any = true;
    }
    return any;
}

// The walk starts at the parent, so the node's own clipping does not count; one clipping layout
// that misses the point is enough.
bool clippedOut(const engine::Node* node, const engine::Vec2& worldPoint) {
    for (const engine::Node* up = node->getParent(); up != nullptr; up = up->getParent()) {
        auto* layout = dynamic_cast<const engine::ui::Layout*>(up);
        if (layout != nullptr && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return true;
    }
    return false;
}

std::string textOf(const engine::Node* node) {
    if (auto* text = dynamic_cast<const engine::ui::Text*>(node)) return text->getString();
    if (auto* label = dynamic_cast<const engine::Label*>(node)) return label->getString();
    return std::string();
}

std::string pictureOf(const engine::Node* node) {
    if (auto* button = dynamic_cast<const engine::ui::Button*>(node)) return button->getNormalImage();
    if (auto* image = dynamic_cast<const engine::ui::ImageView*>(node)) return image->getTextureFile();
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node))
        return sprite->getTexture() != nullptr ? sprite->getTexture()->getPath() : std::string();
    return std::string();
}

// Separators are not checked for place: "-1,250.5" and "1.2.3" pass, while "+", "," and "12%" do
// not.
bool isNumber(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool digit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
        } else if (c != ',' && c != '.') {
            return false;
        }
    }
    return digit;
}

std::string oneLine(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
            // A blank is only remembered here and written before the next visible character, so
            // none is left at either end: "  Room \n 12 " gives "Room 12".
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

}  // namespace nodes
}  // namespace desktop
