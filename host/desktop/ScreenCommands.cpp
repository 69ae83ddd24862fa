/*
 * Carries out the console commands that touch the running screen as a player would. Most of them
 * take the first word as a control, look it up with findControl(), check that the command suits
 * it, print what is about to happen and then move the finger. Text goes through the on-screen
 * keyboard, which a tap on the field has to open first, and the back key goes through the event
 * dispatcher. A command that is refused, or a scroll that moves nothing, returns Idle; the others
 * return Acted.
 */
#include "host/desktop/ScreenCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/desktop/CommandWords.h"
#include "host/desktop/CommandContext.h"
#include "host/desktop/Finger.h"
#include "host/desktop/SliderReading.h"
#include "host/desktop/TableView.h"
#include "host/desktop/TerminalView.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/TextInput.h"

namespace desktop {
namespace commands {

namespace {

using Control = TerminalView::Control;
using Kind = TerminalView::Kind;

// How a control is named back to the player in what a command did.
std::string named(const Control& c) {
    // Fields, lists and sliders are named by number whatever their title; a row falls back to its
    // number, as in "row 4", only when it has no title.
    switch (c.kind) {
        case Kind::Card: return "card " + c.title;
        case Kind::TextField: return "text field " + std::to_string(c.number);
        case Kind::List: return "list " + std::to_string(c.number);
        case Kind::Slider: return "slider " + std::to_string(c.number);
        case Kind::Row: return c.title.empty() ? "row " + std::to_string(c.number) : c.title;
        default: return c.title;
    }
}

// The control `what` names on the running screen, copied (a later read
// rebuilds the view's list); false, told, when there is none.
bool findControl(CommandContext& console, const std::string& what, const char* usage, Control& out) {
    if (what.empty()) {
        std::fprintf(console.out(), "usage: %s\n", usage);
        return false;
    }
    const Control* found = console.screen().find(what);
    if (found == nullptr) {
        std::fprintf(console.out(), "no control '%s' on this screen\n", what.c_str());
        return false;
    }
    if (found->covered) {
        // A finger there would touch what lies over it.
        std::fprintf(console.out(), "%s is covered by what lies over it: answer or close that first\n",
                     named(*found).c_str());
        return false;
    }
    out = *found;
    return true;
}

// Tells the player when the kind is wrong, so callers just return.
bool isKind(CommandContext& console, const Control& c, Kind kind, const char* what) {
    if (c.kind == kind) return true;
    std::fprintf(console.out(), "%d is not %s\n", c.number, what);
    return false;
}

// Puts the keyboard on a text field, by a tap as a player would.
bool openKeyboard(CommandContext& console, const Control& field) {
    // A field that already has the keyboard is not tapped again. After a tap the control is looked
    // up anew by number, since `field` is a copy whose `on` dates from before the tap.
    if (!field.on) {
        console.finger().tap(field.point);
        const Control* again = console.screen().find(std::to_string(field.number));
        if (again == nullptr || !again->on) {
            std::fprintf(console.out(), "the keyboard did not open on text field %d\n", field.number);
            return false;
        }
    }
    return true;
}

// Null while no field has the keyboard; clear() and done() both test for that.
engine::ui::TextField* attachedField() { return engine::ui::TextInput::getInstance()->getAttachedField(); }

}  // namespace

Outcome tap(CommandContext& console, const std::string& args) {
    Control c;
    if (!findControl(console, args, "tap N|TITLE", c)) return Outcome::Idle;
    // Lists and sliders are turned away with a hint at the command that works them, before the
    // enabled state is looked at.
    if (c.kind == Kind::List) {
        std::fprintf(console.out(), "%d is a list: scroll %d up|down, or tap one of its rows\n", c.number, c.number);
        return Outcome::Idle;
    }
    if (c.kind == Kind::Slider) {
        std::fprintf(console.out(), "%d is a slider: slide %d PERCENT\n", c.number, c.number);
        return Outcome::Idle;
    }
    // A control can be disabled because it is the current choice, so the message tells the two
    // cases apart.
    if (!c.enabled) {
        std::fprintf(console.out(), "%s is %s: a tap does nothing\n", named(c).c_str(), c.chosen ? "selected already" : "disabled");
        return Outcome::Idle;
    }
    std::fprintf(console.out(), "tap %s\n", named(c).c_str());
    console.finger().tap(c.point);
    return Outcome::Acted;
}

Outcome hold(CommandContext& console, const std::string& args) {
    std::string rest;
    Control c;
    if (!findControl(console, words::first(args, &rest), "hold N [SECONDS]", c)) return Outcome::Idle;
    // Stands when no time is given: "hold 3" lasts this long, "hold 3 2" lasts two seconds. Unlike
    // tap(), a hold is not refused for the control's kind or for being disabled.
    double seconds = Finger::kHoldSeconds;
    if (!rest.empty() && !words::seconds(rest, 60, seconds)) {
        std::fprintf(console.out(), "hold takes a control and seconds (0 to 60), not '%s'\n", rest.c_str());
        return Outcome::Idle;
    }
    std::fprintf(console.out(), "hold %s for %g s\n", named(c).c_str(), seconds);
    console.finger().hold(c.point, seconds);
    return Outcome::Acted;
}

Outcome type(CommandContext& console, const std::string& args) {
    std::string text;
    Control c;
    if (!findControl(console, words::first(args, &text), "type N TEXT", c)) return Outcome::Idle;
    if (!isKind(console, c, Kind::TextField, "a text field")) return Outcome::Idle;
    if (text.empty()) {
        std::fputs("usage: type N TEXT\n", console.out());
        return Outcome::Idle;
    }
    // Acted although nothing was typed, because openKeyboard() has already tapped the screen by
    // the time it fails.
    if (!openKeyboard(console, c)) return Outcome::Acted;
    std::fprintf(console.out(), "type \"%s\" into text field %d\n", text.c_str(), c.number);
    engine::ui::TextInput::getInstance()->insertText(text);
    return Outcome::Acted;
}

Outcome clear(CommandContext& console, const std::string& args) {
    Control c;
    if (!findControl(console, args, "clear N", c)) return Outcome::Idle;
    if (!isKind(console, c, Kind::TextField, "a text field")) return Outcome::Idle;
    if (!openKeyboard(console, c)) return Outcome::Acted;
    std::fprintf(console.out(), "delete the text of text field %d\n", c.number);
    engine::ui::TextInput* keyboard = engine::ui::TextInput::getInstance();
    // The length is read once, before the first deletion, so a field of five characters gets
    // exactly five deletions and an empty one none. The loop ends even if a deletion leaves the
    // text as it was.
    for (std::size_t n = attachedField() ? attachedField()->getStringLength() : 0; n > 0; --n)
        keyboard->deleteBackward();
    return Outcome::Acted;
}

Outcome done(CommandContext& console, const std::string&) {
    if (attachedField() == nullptr) {
        std::fputs("the keyboard is not open\n", console.out());
        return Outcome::Idle;
    }
    std::fputs("close the keyboard\n", console.out());
    engine::ui::TextInput::getInstance()->closeKeyboard();
    return Outcome::Acted;
}

Outcome scroll(CommandContext& console, const std::string& args) {
    std::string way;
    Control c;
    if (!findControl(console, words::first(args, &way), "scroll N up|down|left|right|top|bottom", c))
        return Outcome::Idle;
    if (!isKind(console, c, Kind::List, "a list")) return Outcome::Idle;
    // Null when the node is not a scroll view; the loop below then makes no stroke.
    auto* list = dynamic_cast<engine::ui::ScrollView*>(c.node);
    const engine::Rect& box = c.box;
    const float w = box.size.width, h = box.size.height;
    const engine::Vec2 mid(box.getMidX(), box.getMidY());
    // The content follows the finger: to see what lies below, the finger goes up.
    const engine::Vec2 up(mid.x, box.getMinY() + 0.1f * h), down(mid.x, box.getMaxY() - 0.1f * h);
    // Each point is named for the finger's direction when it starts there, and lies a tenth of the
    // box inside the edge so that the stroke stays on the list. With a left edge at 0 and a width
    // of 300, "right" drags from x 270 to x 30, which brings in what lies to the right.
    const engine::Vec2 left(box.getMaxX() - 0.1f * w, mid.y), right(box.getMinX() + 0.1f * w, mid.y);
    engine::Vec2 from, to;
    int strokes = 1;
    if (way == "down" || way == "bottom") {
        from = up;
        to = down;
    } else if (way == "up" || way == "top") {
        from = down;
        to = up;
    } else if (way == "right") {
        from = left;
        to = right;
    } else if (way == "left") {
        from = right;
        to = left;
    } else {
        std::fprintf(console.out(), "scroll takes a list and up, down, left, right, top or bottom, not '%s'\n",
                     way.c_str());
        return Outcome::Idle;
    }
    // An upper bound, not a fixed count: the loop stops at the first stroke that moves nothing. A
    // list that reaches its top in three strokes gets a fourth and then ends.
    if (way == "top" || way == "bottom") strokes = 100;
    std::fprintf(console.out(), "scroll list %d %s\n", c.number, way.c_str());
    bool moved = false;
    for (int i = 0; i < strokes && list != nullptr; ++i) {
        const engine::Vec2 before = list->getInnerContainerPosition();
        console.finger().drag(from, to);
        // An unchanged position means the list is at its end that way. Only an earlier stroke that
        // did move it makes the command count as done.
        if (list->getInnerContainerPosition() == before) break;
        moved = true;
    }
    if (!moved) {
        std::fprintf(console.out(), "list %d did not move: it is at its end\n", c.number);
        return Outcome::Idle;
    }
    return Outcome::Acted;
}

Outcome slide(CommandContext& console, const std::string& args) {
    std::string percentText;
    Control c;
    if (!findControl(console, words::first(args, &percentText), "slide N PERCENT", c)) return Outcome::Idle;
    if (!isKind(console, c, Kind::Slider, "a slider")) return Outcome::Idle;
    long percent = 0;
    if (!words::wholeNumber(percentText, 0, 100, percent)) {
        std::fprintf(console.out(), "slide takes a slider and a percent (0 to 100), not '%s'\n", percentText.c_str());
        return Outcome::Idle;
    }
    // The slider sets itself where the finger comes down on its bar; the
    // percent is the one it reads (an upright one from its top).
    engine::Vec2 at;
    auto* slider = dynamic_cast<engine::ui::Slider*>(c.node);
    // Without a slider of some width to ask, the point is worked out along the control's box. For
    // a box from x 100 to 300, 25 percent gives 150, and 100 percent gives 299.99, just short of
    // the right edge so that the tap still lands inside.
    if (slider != nullptr && slider->getContentSize().width > 0.f) {
        at = sliders::pointAt(*slider, static_cast<int>(percent));
    } else {
        const engine::Rect& box = c.box;
        at = engine::Vec2(std::min(box.getMinX() + box.size.width * static_cast<float>(percent) / 100.f,
                                   box.getMaxX() - 0.01f),
                          box.getMidY());
    }
    std::fprintf(console.out(), "slide slider %d to %ld%%\n", c.number, percent);
    console.finger().tap(at);
    return Outcome::Acted;
}

Outcome drag(CommandContext& console, const std::string& args) {
    std::string rest;
    Control c;
    if (!findControl(console, words::first(args, &rest), "drag N M|past M|X,Y", c)) return Outcome::Idle;
    std::string afterTarget;
    std::string target = words::first(rest, &afterTarget);
    const bool past = target == "past";
    // For "drag 3 past 5" the first word after the control is "past", so the real target, "5", is
    // taken from what follows it.
    if (past) target = words::first(afterTarget, &rest);
    engine::Vec2 to;
    std::string onto;
    float x = 0, y = 0;
    char tail = 0;
    // The extra %c catches trailing characters: "120,40" reads two values and is a point, while
    // "120,40x" reads three and is looked up as a control. The finite checks are there because %f
    // also accepts words such as "inf". After "past" a point is not considered, since there is no
    // box to go beyond.
    if (!past && std::sscanf(target.c_str(), "%f,%f%c", &x, &y, &tail) == 2 && std::isfinite(x) && std::isfinite(y)) {
        to = engine::Vec2(x, y);
        onto = target;
    } else {
        // This second lookup may rebuild the view's list, which is why `c` has to be a copy. A
        // covered target is refused just as a covered start is.
        Control m;
        if (!findControl(console, target, "drag N M|past M|X,Y", m)) return Outcome::Idle;
        to = m.point;
        onto = named(m);
        if (past) {
            // Beyond its middle, on the far side from where the drag starts,
            // along the way the drag mostly goes.
            const engine::Vec2 way = m.point - c.point;
            // From (100, 200) to a middle at (300, 220) the way is (200, 20), mostly sideways.
            // With a target 80 wide the drop moves 24 further to x 324, past the middle but still
            // within the half width of 40.
            if (std::fabs(way.x) >= std::fabs(way.y)) {
                to.x += (way.x >= 0 ? 1.f : -1.f) * m.box.size.width * 0.3f;
            } else {
                to.y += (way.y >= 0 ? 1.f : -1.f) * m.box.size.height * 0.3f;
            }
            onto = "past " + onto;
        }
    }
    std::fprintf(console.out(), "drag %s %s%s\n", named(c).c_str(), past ? "" : "onto ", onto.c_str());
    console.finger().drag(c.point, to);
    return Outcome::Acted;
}

Outcome back(CommandContext& console, const std::string&) {
    std::fputs("press the back key\n", console.out());
    // Needs no control and no finger, so it works whatever the screen shows.
    engine::Director::getInstance()->getEventDispatcher()->injectBackKey();
    return Outcome::Acted;
}

}  // namespace commands
}  // namespace desktop
