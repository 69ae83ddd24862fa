/*
 * Attaches handlers to the nodes of a layout by installing listeners that filter the engine's raw
 * events down to the calls a screen wants. A null node ends a binder early with no listener
 * installed, so callers can bind optional parts without checking. Handlers are moved into the
 * listener and live as long as it does. Long presses keep their state as a tagged action on the
 * control, chosen buttons as a user-data mark, and back keys rely on the dispatcher's scene-graph
 * order, so no table is kept here.
 */
#include "ui/ScreenBindings.h"

#include "core/CoreTypes.h"
#include "core/VNSoundManager.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Event.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/EventListenerKeyboard.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/VNScene.h"

namespace screen {

void playClick() { VNSoundManager::getInstance()->playSoundSFX(SFXButtonClick); }

engine::ui::Widget* bindButton(engine::Node* control, std::function<void()> onTap, bool clickSound) {
    // dynamic_cast of null is null too, so a missing node and one that is no widget take the same
    // way out.
    auto* widget = dynamic_cast<engine::ui::Widget*>(control);
    if (widget == nullptr) return nullptr;
    widget->addTouchEventListener(
        [onTap = std::move(onTap), clickSound](engine::Ref*, engine::ui::TouchEventType type) {
            // Began, Moved and Canceled are dropped, so a cancelled touch neither clicks nor acts.
            // The sound starts before the handler runs, whatever that handler then does to the
            // screen.
            if (type != engine::ui::TouchEventType::Ended) return;
            if (clickSound) playClick();
            if (onTap) onTap();
        });
    return widget;
}

engine::ui::Widget* bindButton(engine::Node* root, const std::string& path, std::function<void()> onTap,
                               bool clickSound) {
    if (root == nullptr) return nullptr;
    return bindButton(engine::ui::NodeFinder::findAs<engine::ui::Widget>(root, path), std::move(onTap), clickSound);
}

engine::ui::Widget* bindTouches(engine::Node* control, std::function<void(engine::ui::TouchEventType)> onEvent) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(control);
    if (widget == nullptr) return nullptr;
    widget->addTouchEventListener([onEvent = std::move(onEvent)](engine::Ref*, engine::ui::TouchEventType type) {
        if (onEvent) onEvent(type);
    });
    return widget;
}

engine::ui::CheckBox* bindCheckBox(engine::Node* root, const std::string& path, std::function<void(bool)> onChange) {
    if (root == nullptr) return nullptr;
    auto* box = engine::ui::NodeFinder::findAs<engine::ui::CheckBox>(root, path);
    if (box == nullptr) return nullptr;
    box->addEventListener([onChange = std::move(onChange)](engine::Ref*, engine::ui::CheckBoxEventType type) {
        if (onChange) onChange(type == engine::ui::CheckBoxEventType::Selected);
    });
    return box;
}

engine::ui::TextField* bindTextField(engine::Node* root, const std::string& path,
                                     std::function<void(engine::ui::TextFieldEventType)> onEvent) {
    if (root == nullptr) return nullptr;
    auto* field = engine::ui::NodeFinder::findAs<engine::ui::TextField>(root, path);
    if (field == nullptr) return nullptr;
    field->addEventListener([onEvent = std::move(onEvent)](engine::Ref*, engine::ui::TextFieldEventType type) {
        if (onEvent) onEvent(type);
    });
    return field;
}

// An empty string and nullopt differ: deleting the last letter of "a" gives an empty query to act
// on, while closing the keyboard on the then empty field gives nullopt, meaning there is nothing
// to ask.
std::optional<std::string> searchQuery(engine::ui::TextFieldEventType type, const engine::ui::TextField& field) {
    switch (type) {
        case engine::ui::TextFieldEventType::InsertText:
        case engine::ui::TextFieldEventType::DeleteBackward:
            return field.getString();
        case engine::ui::TextFieldEventType::DetachWithIme:
            if (!field.getString().empty()) return field.getString();
            return std::nullopt;
        case engine::ui::TextFieldEventType::AttachWithIme:
            break;
    }
    return std::nullopt;
}

engine::ui::Slider* bindSlider(engine::Node* root, const std::string& path, std::function<void(int)> onPercent) {
    if (root == nullptr) return nullptr;
    auto* slider = engine::ui::NodeFinder::findAs<engine::ui::Slider>(root, path);
    if (slider == nullptr) return nullptr;
    slider->addEventListener(
        [onPercent = std::move(onPercent)](engine::Ref* sender, engine::ui::SliderEventType type) {
            if (type != engine::ui::SliderEventType::PercentChanged || !onPercent) return;
            if (auto* moved = dynamic_cast<engine::ui::Slider*>(sender)) onPercent(moved->getPercent());
        });
    return slider;
}

namespace {
// The tag of the wait a long press runs on its control.
constexpr int kLongPressTag = 0x10E6;
}  // namespace

// The wait is a tagged action on the control, so a later event can find and stop it. With seconds
// at 0.5, a release at 0.3 stops the wait and runs onTap alone; a touch held to 0.5 runs onHold,
// and its release then still runs onTap.
engine::ui::Widget* bindLongPress(engine::ui::Widget* control, float seconds, PressHandlers handlers) {
    if (control == nullptr) return nullptr;
    // A widget with touch switched off would get none of the events below.
    control->setTouchEnabled(true);
    control->addTouchEventListener([handlers = std::move(handlers), seconds](engine::Ref* sender,
                                                                             engine::ui::TouchEventType type) {
        auto* widget = static_cast<engine::ui::Widget*>(sender);
        switch (type) {
        case engine::ui::TouchEventType::Began: {
            // A wait left by an earlier touch must not fire during this one.
            widget->stopActionByTag(kLongPressTag);
            if (handlers.onBegan) handlers.onBegan();
            if (!handlers.onHold) break;
            auto* wait = engine::Sequence::create(engine::DelayTime::create(seconds),
                                                  engine::CallFunc::create(handlers.onHold));
            wait->setTag(kLongPressTag);
            widget->runAction(wait);
            break;
        }
        case engine::ui::TouchEventType::Moved:
            // The highlight goes when the finger leaves the control. Sliding back on does not
            // restart the wait, since only Began creates one.
            if (!widget->isHighlighted()) widget->stopActionByTag(kLongPressTag);
            break;
        case engine::ui::TouchEventType::Ended:
            // Stopped before onTap so that the handler already finds no press pending.
            widget->stopActionByTag(kLongPressTag);
            if (handlers.onTap) handlers.onTap();
            break;
        case engine::ui::TouchEventType::Canceled:
            widget->stopActionByTag(kLongPressTag);
            break;
        }
    });
    return control;
}

bool isLongPressPending(const engine::Node* control) {
    return control != nullptr && control->getActionByTag(kLongPressTag) != nullptr;
}

// The two scales run opposite ways: a list scrolled 30 percent sets the slider to 70, and a slider
// moved to 70 scrolls the list to 30. The cast drops fractions, so 33.7 counts as 33 and gives 67.
// Each listener keeps a bare pointer to the other control, so both must live as long as either can
// send events.
void bindScrollSlider(engine::ui::ScrollView* list, engine::ui::Slider* slider) {
    if (list == nullptr || slider == nullptr) return;
    list->addEventListener([slider](engine::Ref* sender, engine::ui::ScrollEventType) {
        auto* scrolled = static_cast<engine::ui::ScrollView*>(sender);
        slider->setPercent(100 - static_cast<int>(scrolled->getScrolledPercentVertical()));
    });
    slider->addEventListener([list](engine::Ref* sender, engine::ui::SliderEventType type) {
        if (type != engine::ui::SliderEventType::PercentChanged) return;
        auto* moved = static_cast<engine::ui::Slider*>(sender);
        list->scrollToPercentVertical(static_cast<float>(100 - moved->getPercent()), 0.0f, false);
    });
}

bool setText(engine::Node* root, const std::string& path, const std::string& text) {
    if (root == nullptr) return false;
    engine::Node* node = engine::ui::NodeFinder::find(root, path);
    // A missing node is null and fails every cast, ending in false. A plain Label, which is not a
    // widget, is accepted last.
    if (auto* label = dynamic_cast<engine::ui::Text*>(node)) {
        label->setString(text);
    } else if (auto* field = dynamic_cast<engine::ui::TextField*>(node)) {
        field->setString(text);
    } else if (auto* button = dynamic_cast<engine::ui::Button*>(node)) {
        button->setTitleText(text);
    } else if (auto* plain = dynamic_cast<engine::Label*>(node)) {
        plain->setString(text);
    } else {
        return false;
    }
    return true;
}

void bindBackKey(engine::Node* owner, std::function<void()> onBack) {
    if (owner == nullptr) return;
    auto* keys = engine::EventListenerKeyboard::create();
    // The event is not stopped here, so other listeners can still hear the same key.
    keys->onKeyReleased = [onBack = std::move(onBack)](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::Back && onBack) onBack();
    };
    owner->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, owner);
}

namespace {

// isVisible tells a node's own flag only, so a pop-up inside a hidden parent is found by walking
// up to the root.
bool visibleUpward(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The busy indicator of the screen that holds the node, while it shows.
bool screenIsBusy(const engine::Node* node) {
    // The nearest VNScene above the node decides; a scene without an indicator, or a node outside
    // any such scene, counts as not busy.
    for (; node != nullptr; node = node->getParent()) {
        if (auto* scene = dynamic_cast<const VNScene*>(node)) {
            const engine::Node* indicator = scene->getLoadingIndicator();
            return indicator != nullptr && indicator->isVisible();
        }
    }
    return false;
}

}  // namespace

void bindPopupBackKey(engine::Node* popup, std::function<bool()> onBack) {
    if (popup == nullptr || !onBack) return;
    auto* keys = engine::EventListenerKeyboard::create();
    // Listeners hear a key in drawing order, the topmost first, so the pop-up
    // drawn over another (and over its screen) answers first.
    keys->onKeyReleased = [popup, onBack = std::move(onBack)](engine::KeyCode key, engine::Event* event) {
        // Returning here leaves the event running, so a hidden pop-up passes the key to the next
        // listener. The captured pointer relies on the dispatcher tying this listener to popup.
        if (key != engine::KeyCode::Back || !visibleUpward(popup) || screenIsBusy(popup)) return;
        if (onBack()) event->stopPropagation();
    };
    popup->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, popup);
}

namespace {
// The mark's address is all it says: no other user data is set on buttons.
const char kChosenMark = 'c';
}  // namespace

// Unmarking a widget whose user data points elsewhere leaves that data alone, while marking
// overwrites whatever was there. The const_cast only fits setUserData's parameter; the byte is
// never written here.
void markChosen(engine::ui::Widget* option, bool chosen) {
    if (option == nullptr) return;
    if (chosen)
        option->setUserData(const_cast<char*>(&kChosenMark));
    else if (option->getUserData() == &kChosenMark)
        option->setUserData(nullptr);
}

bool isMarkedChosen(const engine::Node* node) { return node != nullptr && node->getUserData() == &kChosenMark; }

}  // namespace screen
