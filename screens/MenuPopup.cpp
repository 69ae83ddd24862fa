/*
 * Loads the drop-down layout, wires its four items to stored callbacks and plays the opening and
 * closing clips. A touch on an item passes through its handler to run, which reacts when the touch
 * ends and calls the matching callback. The shown_ flag decides which clip toggleShow plays and
 * whether the back key is consumed here.
 */
#include "screens/MenuPopup.h"

#include <utility>

#include "online/VNLoginManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/NodeFinder.h"
#include "ui/ScreenBindings.h"

using engine::ui::NodeFinder;
using engine::ui::TouchEventType;
using engine::ui::Widget;

MenuPopup* MenuPopup::create(Callback buddies, Callback leaderboard, Callback achievements, Callback settings) {
    auto* popup = new MenuPopup();
    if (popup->initWith(std::move(buddies), std::move(leaderboard), std::move(achievements), std::move(settings))) {
        popup->autorelease();
        return popup;
    }
    popup->release();
    return nullptr;
}

bool MenuPopup::initWith(Callback buddies, Callback leaderboard, Callback achievements, Callback settings) {
    if (!engine::Node::init()) return false;
    buddiesCallback_ = std::move(buddies);
    leaderboardCallback_ = std::move(leaderboard);
    achievementsCallback_ = std::move(achievements);
    settingsCallback_ = std::move(settings);

    engine::Node* layout = clips_.load(this, kLayout);
    // Returning false makes create release the half-built node and hand back null.
    if (layout == nullptr) return false;

    using namespace std::placeholders;
    using Handler = void (MenuPopup::*)(engine::Ref*, TouchEventType);
    const struct {
        const char* item;
        Handler handler;
    } items[] = {{"item_Buddy", &MenuPopup::buddiesButtonPressed},
                 {"item_Leaderboard", &MenuPopup::leaderboardButtonPressed},
                 {"item_Achievements", &MenuPopup::achievementButtonPressed},
                 {"item_Settings", &MenuPopup::settingButtonPressed}};
    engine::Node* panel = NodeFinder::find(layout, "panelMenu");
    if (panel == nullptr) return false;
    for (const auto& entry : items) {
        auto* item = NodeFinder::findAs<Widget>(panel, entry.item);
        auto* button = item ? NodeFinder::findAs<Widget>(item, "btnItem") : nullptr;
        // The item and its inner button share one handler, so either can take the touch. A missing
        // one is skipped, whereas a missing panel fails the whole creation.
        for (Widget* widget : {item, button}) {
            if (widget != nullptr) widget->addTouchEventListener(std::bind(entry.handler, this, _1, _2));
        }
    }
    // The back key folds an open drop-down away; a closed one leaves it to the menu.
    screen::bindPopupBackKey(this, [this] {
        if (!shown_) return false;
        toggleShow();
        return true;
    });
    return true;
}

// The flag flips as the clip starts, not when it ends, so a second call during "Appear" already
// plays "Disappear".
void MenuPopup::toggleShow() {
    clips_.play(shown_ ? "Disappear" : "Appear");
    shown_ = !shown_;
}

void MenuPopup::hide() {
    // Comes before the shown_ test, so the callback is emptied even when the drop-down is already
    // closed.
    VNLoginManager::getInstance()->statusCallback = nullptr;
    if (!shown_) return;
    clips_.play("Disappear");
    shown_ = false;
}

void MenuPopup::run(TouchEventType type, const Callback& callback) {
    if (type != TouchEventType::Ended) return;
    // The click sounds even if the callback is empty.
    screen::playClick();
    // A copy: most callbacks leave the screen, and this drop-down with it.
    if (Callback copy = callback) copy();
}

void MenuPopup::buddiesButtonPressed(engine::Ref*, TouchEventType type) { run(type, buddiesCallback_); }
void MenuPopup::leaderboardButtonPressed(engine::Ref*, TouchEventType type) { run(type, leaderboardCallback_); }
void MenuPopup::achievementButtonPressed(engine::Ref*, TouchEventType type) { run(type, achievementsCallback_); }
void MenuPopup::settingButtonPressed(engine::Ref*, TouchEventType type) { run(type, settingsCallback_); }
