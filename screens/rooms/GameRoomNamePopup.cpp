/*
 * Runs the pop-up that takes a room name from typing to one of two callbacks. show sets up the
 * texts for the room it is given, and a null room means a new one. The two buttons then read the
 * field, pass it through validateRoomName and hide the pop-up before they call out. Next hands
 * over a room and its name, making a fresh record if there was none, while the other button
 * cancels a new room or finishes a rename. The shared state is room_ and previousName_, which show
 * must set before a button is handled.
 */
#include "screens/rooms/GameRoomNamePopup.h"

#include <new>

#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextField.h"
#include "screens/rooms/SavedGameRooms.h"
#include "ui/CommonPopup.h"
#include "ui/ScreenBindings.h"
#include "ui/UIMangaer.h"

using engine::ui::NodeFinder;

GameRoomNamePopup* GameRoomNamePopup::create(LoadingIndicatorLayer* indicator, CommonPopup* popup, NameCallback next,
                                             NameCallback update, const SavedGameRooms* rooms) {
    auto* layer = new (std::nothrow) GameRoomNamePopup();
    // The callbacks are moved on into the layer. When initPopup fails, the half-built layer is
    // released here and the caller gets null.
    if (layer != nullptr && layer->initPopup(indicator, popup, std::move(next), std::move(update), rooms)) {
        layer->autorelease();
        return layer;
    }
    if (layer != nullptr) layer->release();
    return nullptr;
}

// The timeline is retained by this layer and its last-frame callback captures this, so the
// callback is cleared before the reference is given up.
GameRoomNamePopup::~GameRoomNamePopup() {
    if (timeline_ != nullptr) {
        timeline_->clearLastFrameCallFunc();
        timeline_->release();
    }
}

bool GameRoomNamePopup::initPopup(LoadingIndicatorLayer* indicator, CommonPopup* popup, NameCallback next,
                                  NameCallback update, const SavedGameRooms* rooms) {
    if (!engine::Layer::init()) return false;
    engine::Node* root = engine::LayoutLoader::createNode(kLayout);
    if (root == nullptr) {
        engine::log("GameRoomNamePopup: layout %s missing", kLayout);
        return false;
    }
    addChild(root);
    if (auto fitter = UIMangaer::create(root)) fitter->basicLayerSetup();
    timeline_ = engine::LayoutLoader::createTimeline(kLayout);
    if (timeline_ != nullptr) {
        timeline_->retain();
        root->runAction(timeline_);
    }
    indicator_ = indicator;
    popup_ = popup;
    rooms_ = rooms;
    onNext_ = std::move(next);
    onUpdate_ = std::move(update);
    // The center node is required, because every control is looked up below it. The controls
    // themselves may be missing, which is why later code tests each pointer.
    engine::Node* center = NodeFinder::find(root, "center");
    if (center == nullptr) return false;
    title_ = NodeFinder::findAs<engine::ui::Text>(center, "txtTitle");
    input_ = NodeFinder::findAs<engine::ui::TextField>(center, "txtInput");
    if (input_ != nullptr) input_->setPlaceHolderColor(engine::Color4B(191, 191, 191, 255));
    cancel_ = screen::bindButton(center, "btnCancel", [this] { onCancelButtonPressed(); });
    if (cancel_ != nullptr) cancelLabel_ = NodeFinder::findAs<engine::ui::Text>(cancel_, "txt");
    next_ = screen::bindButton(center, "btnNext", [this] { onNextButtonPressed(); });
    // The back key closes it without a name (and without renaming).
    screen::bindPopupBackKey(this, [this] {
        hide();
        return true;
    });
    setVisible(false);
    return true;
}

// A saved room puts its current name in the field and turns the cancel button into DONE; a null
// room starts with an empty field and CANCEL.
void GameRoomNamePopup::show(const SavedRoomPtr& room) {
    room_ = room;
    previousName_ = room_ ? room_->name : "";
    if (title_ != nullptr) title_->setString(room_ ? "UPDATE NAME FOR YOUR ROOM" : "ENTER NAME FOR YOUR ROOM");
    if (input_ != nullptr) input_->setString(previousName_);
    if (cancelLabel_ != nullptr) cancelLabel_->setString(room_ ? "DONE" : "CANCEL");
    setVisible(true);
    if (timeline_ != nullptr) {
        // A closing animation may still be running from hide. Without this its last frame would
        // make the reopened pop-up invisible.
        timeline_->clearLastFrameCallFunc();
        timeline_->play("Appear", false);
    }
}

// The field lets go of the keyboard first. With a timeline the layer stays visible until the last
// frame of Disappear; without one it vanishes at once.
void GameRoomNamePopup::hide() {
    if (input_ != nullptr) input_->detachWithIME();
    if (timeline_ == nullptr) {
        setVisible(false);
        return;
    }
    timeline_->setLastFrameCallFunc([this] {
        timeline_->clearLastFrameCallFunc();
        setVisible(false);
    });
    timeline_->play("Disappear", false);
}

std::string GameRoomNamePopup::typedName() const { return input_ != nullptr ? input_->getString() : ""; }

void GameRoomNamePopup::refuse(const std::string& title, const std::string& text) {
    if (popup_ != nullptr) popup_->show(1, title, text, "OKAY", "", nullptr, nullptr, 0.0f);
}

bool GameRoomNamePopup::validateRoomName() {
    const std::string name = typedName();
    if (rooms_ != nullptr) {
        for (const SavedRoomPtr& other : rooms_->getSavedRooms()) {
            // The room being renamed is skipped by pointer, so keeping "Club" on its own record
            // passes, while "Club" on another record is refused.
            if (other == room_ || !other) continue;
            if (other->name == name) {
                refuse("Name already taken", "Try with different game room name");
                return false;
            }
        }
    }
    // Bytes, not characters: two two-byte characters make a name.
    if (name.size() < kLeastLength) {
        refuse("Invalid name", "Give at least 4 characters\nfor a game room");
        return false;
    }
    return true;
}

// A refused name leaves the pop-up open with the text still in the field.
void GameRoomNamePopup::onNextButtonPressed() {
    if (!validateRoomName()) return;
    const std::string name = typedName();
    hide();
    if (!onNext_) return;
    // A new room is a record of its own, saved by the room creation screen.
    SavedRoomPtr room = room_ ? room_ : std::make_shared<SavedRoom>();
    // Only a fresh record takes the name here. A saved room keeps its old one, and the new name
    // travels beside it as the second argument.
    if (!room_) room->name = name;
    room_ = room;
    onNext_(room, name);
}

// With no room this is a plain cancel, reported as a null room and an empty name. With a saved
// room it is DONE: the name must pass the same check as for Next, and an unchanged name closes the
// pop-up without calling onUpdate_.
void GameRoomNamePopup::onCancelButtonPressed() {
    if (!room_) {
        hide();
        if (onUpdate_) onUpdate_(nullptr, "");
        return;
    }
    if (!validateRoomName()) return;
    const std::string name = typedName();
    hide();
    if (onUpdate_ && name != previousName_) onUpdate_(room_, name);
}
