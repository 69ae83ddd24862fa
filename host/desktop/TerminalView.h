#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/desktop/ControlNumbers.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vec2.h"

namespace engine {
class Node;
}

namespace desktop {

// What a screen shows, read generically from its node tree as a player
// reads the screen: texts (a number labelled by what it counts), buttons by
// the title on them (else what their picture shows, else their name), check
// boxes and switches with their state, text fields with their content or
// placeholder and whether the keyboard is on them, sliders, lists as rows of
// their texts (the rows in the list's window; how many more lie beyond),
// cards that can be dragged, pop-ups marked as such and the loading
// indicator. Hidden, see-through, shrunk-away and clipped-away parts are
// left out, as they are on the phone's screen. Every control gets a number that
// stays its own while the screen lives, with the world point a finger
// touches it at.
class TerminalView {
public:
    enum class Kind { Button, CheckBox, Switch, TextField, Slider, List, Row, Card };
    struct Control {
        int number = 0;
        Kind kind = Kind::Button;
        std::string title;  // what the player reads on it (a row: its texts)
        std::string value;  // a text field's content, a slider's percent
        std::string placeholder;  // a text field's, shown while it is empty
        engine::Vec2 point;  // where a finger touches it, in world space
        engine::Rect box;    // its visible part, in world space
        bool enabled = true;
        // The chosen one of a choice, which takes no touch for it is chosen.
        bool chosen = false;
        // Something that takes touches lies over its place (a pop-up's
        // blanket): a finger there reaches that, not this.
        bool covered = false;
        bool on = false;  // a ticked check box, a switch that is on
        bool unread = false;  // its new-message dot shows (the menu's inbox)
        int list = 0;     // a row: its list's number
        // The control's node as read; valid until the scene graph next
        // changes (act on it straight after reading).
        engine::Node* node = nullptr;
    };


    // Subtrees left out of the reading (a table's seats and cards, which the
    // table's own lines show).
    void setSkip(std::function<bool(engine::Node*)> skip) { skip_ = std::move(skip); }
    // Reads the running screen under `root` (null: none). Its controls keep
    // their numbers until another screen is read.
    void read(engine::Node* root);
    // The screen as lines of text.
    std::string render() const;
    // What the player can act on: the controls, their states and the
    // pop-ups, without the texts.
    const std::string& actionable() const { return actionable_; }
    const std::vector<Control>& controls() const { return controls_; }
    // A control by its number, or by its title (case-insensitive: the
    // whole title, else the first title that holds it); null if none.
    const Control* find(const std::string& what) const;
    bool loading() const { return loading_; }

private:
    struct Scan;
    struct Layers;
    // Where each shown node stands in drawing order, and the widgets that
    // claim the touches at their place.
    void order(engine::Node* node, Layers& layers) const;
    bool covered(const engine::Node* node, const engine::Vec2& at, const Scan& scan) const;
    // Whether the control is covered where a finger would touch it; one
    // whose middle lies under something (a blanket around a panel) is
    // aimed at the part of it nearest the middle that shows.
    bool aimOrCover(const engine::Node* node, Control& c, const Scan& scan) const;
    void visit(engine::Node* node, int depth, Scan& scan);
    bool visitControl(engine::Node* node, int depth, Scan& scan);
    void visitList(engine::Node* node, int depth, Scan& scan);
    Control& addControl(engine::Node* node, Kind kind, std::string title, const engine::Rect& box, Scan& scan);
    void addLine(const std::string& line, int depth, Scan& scan);
    std::string describe(const Control& c) const;

    std::function<bool(engine::Node*)> skip_;
    const engine::Node* screenNode_ = nullptr;  // the screen last read, not retained
    ControlNumbers numbers_;
    std::string screen_;
    std::vector<std::string> lines_;
    std::vector<Control> controls_;
    std::string actionable_;
    bool loading_ = false;
};

}  // namespace desktop
