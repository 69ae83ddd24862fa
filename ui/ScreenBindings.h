#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/TextField.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
class Node;
namespace ui {
class Text;
}
}  // namespace engine

// The one way screens, pop-ups and list rows tie their layout's controls to
// their handlers. Every helper finds the control by path (see NodeFinder:
// a missing or mistyped node is logged and gives null, and the screen goes
// on without it) and returns it, so a handler can switch it off later.
namespace screen {

// Buttons act when a touch ends, after the click sound (unless told not to).
engine::ui::Widget* bindButton(engine::Node* root, const std::string& path, std::function<void()> onTap,
                               bool clickSound = true);
// The same for a control already found.
engine::ui::Widget* bindButton(engine::Node* control, std::function<void()> onTap, bool clickSound = true);

// Every touch event of a control, whatever its phase, for a control that
// does more than act on its release.
engine::ui::Widget* bindTouches(engine::Node* control, std::function<void(engine::ui::TouchEventType)> onEvent);

// A check box reports its new state after the release.
engine::ui::CheckBox* bindCheckBox(engine::Node* root, const std::string& path, std::function<void(bool)> onChange);

// A text field reports the keyboard opening and closing and each change.
engine::ui::TextField* bindTextField(engine::Node* root, const std::string& path,
                                     std::function<void(engine::ui::TextFieldEventType)> onEvent);

// What a search field asks to look for after one of its events: its text
// as the player types or deletes, and as the keyboard closes on a text;
// nothing when the keyboard opens or closes on an empty field.
std::optional<std::string> searchQuery(engine::ui::TextFieldEventType type, const engine::ui::TextField& field);

// A slider reports its percent as it moves.
engine::ui::Slider* bindSlider(engine::Node* root, const std::string& path, std::function<void(int)> onPercent);

// A control that tells a tap from a long press. `onBegan` runs when a touch
// starts on it, `onTap` when a touch ends on it, `onHold` once a touch has
// been held `seconds` on it; a touch that ended, was cancelled, or left the
// control (a drag the scroll view took over) before then holds nothing, and
// a new touch starts a new wait. The wait runs on the control, so it goes
// with it. Any handler may be empty; no click sound is played.
struct PressHandlers {
    std::function<void()> onBegan;
    std::function<void()> onTap;
    std::function<void()> onHold;
};
engine::ui::Widget* bindLongPress(engine::ui::Widget* control, float seconds, PressHandlers handlers);
// Whether a long press of the control is waiting for its time.
bool isLongPressPending(const engine::Node* control);

// A slider beside a scroll view that mirrors its vertical scroll: scrolling
// sets the slider to 100 - the scrolled percent, moving the slider scrolls
// the list to 100 - its percent at once.
void bindScrollSlider(engine::ui::ScrollView* list, engine::ui::Slider* slider);

// Sets a text node's text (a Text, a Button's title or a TextField's
// content); false when the path names none of them.
bool setText(engine::Node* root, const std::string& path, const std::string& text);

// The back key (released) for as long as `owner` stays in the scene graph.
void bindBackKey(engine::Node* owner, std::function<void()> onBack);

// The back key closes the pop-up on top before the screen under it hears
// the key. While `popup` and its parents are visible and the screen's busy
// indicator is not, a released back key runs `onBack`, the pop-up's own way
// out; when that returns true the key goes no further (a pop-up that is not
// open after all returns false and leaves it to the screen).
void bindPopupBackKey(engine::Node* popup, std::function<bool()> onBack);

// A choice among buttons shows its chosen one as the button that takes no
// touch. The mark tells that button from one that is only unavailable (a
// host reading the screen calls it selected); enabling stays the caller's.
void markChosen(engine::ui::Widget* option, bool chosen);
bool isMarkedChosen(const engine::Node* node);

// The play of the button-click sound the bindings make.
void playClick();

// Callbacks handed to services that outlive a screen (server replies,
// channel listeners, timers in other objects) are wrapped by the screen's
// lifeline: once the screen is gone they do nothing. Emptying the services'
// slots on exit is still the screen's job; the lifeline makes a late
// delivery harmless where a slot cannot be emptied.
class Lifeline {
public:
    Lifeline() : alive_(std::make_shared<bool>(true)) {}
    ~Lifeline() { *alive_ = false; }
    Lifeline(const Lifeline&) = delete;
    Lifeline& operator=(const Lifeline&) = delete;

    // Ends the lifeline early (a screen that is leaving but not yet gone).
    void end() { *alive_ = false; }
    bool alive() const { return *alive_; }

    template <class F>
    auto guard(F f) const {
        return [alive = std::weak_ptr<bool>(alive_), f = std::move(f)](auto&&... args) {
            auto held = alive.lock();
            if (!held || !*held) return;
            f(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<bool> alive_;
};

}  // namespace screen
