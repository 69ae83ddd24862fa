/*
 * Builds one row of the saved rooms list and switches it between showing a room and offering an
 * empty place. initRow loads the layout and binds the buttons once, and setSavedRoom then chooses
 * the visible group, the text and the colours, as often as the screen likes. Presses go through
 * call, which passes the room held at that moment, so a row that changed state needs no new
 * bindings. The edit callback therefore receives null from an empty place.
 */
#include "screens/rooms/GameRoomSelectionNode.h"

#include <new>

#include "core/DisplayText.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenBindings.h"

using engine::ui::NodeFinder;

namespace {
// A room's texts are orange on red-brown, a create place's light blue on dark blue.
const engine::Color4B kRoomOutline(91, 0, 0, 255);
const engine::Color4B kRoomText(243, 120, 30, 255);
const engine::Color4B kCreateOutline(0, 0, 108, 255);
const engine::Color4B kCreateColour(137, 179, 243, 255);
constexpr int kOutlineWidth = 2;

// Either label may be missing from the layout, so null is accepted here rather than tested at both
// calls.
void paint(engine::ui::Text* text, const engine::Color4B& outline, const engine::Color4B& colour) {
    if (text == nullptr) return;
    text->enableOutline(outline, kOutlineWidth);
    text->setTextColor(colour);
}
}  // namespace

GameRoomSelectionNode* GameRoomSelectionNode::create(const std::string& serial, const SavedRoomPtr& room,
                                                     RoomCallback start, RoomCallback edit, RoomCallback remove) {
    auto* row = new (std::nothrow) GameRoomSelectionNode();
    // The callbacks are moved into the row. A row whose initRow fails is released here and null is
    // returned.
    if (row != nullptr && row->initRow(serial, room, std::move(start), std::move(edit), std::move(remove))) {
        row->autorelease();
        return row;
    }
    if (row != nullptr) row->release();
    return nullptr;
}

bool GameRoomSelectionNode::initRow(const std::string& serial, const SavedRoomPtr& room, RoomCallback start,
                                    RoomCallback edit, RoomCallback remove) {
    if (!engine::Node::init()) return false;
    engine::Node* layout = engine::LayoutLoader::createNode(kLayout);
    if (layout == nullptr) {
        engine::log("GameRoomSelectionNode: layout %s missing", kLayout);
        return false;
    }
    addChild(layout);
    onStart_ = std::move(start);
    onEdit_ = std::move(edit);
    onDelete_ = std::move(remove);
    engine::Node* base = NodeFinder::find(layout, "gameRoomBase");
    // The base node is required, since all controls are searched below it; a missing group or
    // label only leaves that part out.
    if (base == nullptr) return false;
    screen::bindButton(base, "touchPanel", [this] { call(onEdit_); });
    serial_ = NodeFinder::findAs<engine::ui::Text>(base, "serialNumberLabel");
    // The serial arrives as a bare number, so "3" is shown as "3.".
    if (serial_ != nullptr) serial_->setString(serial + ".");
    name_ = NodeFinder::findAs<engine::ui::Text>(base, "gameRoomName");
    withRoom_ = NodeFinder::find(base, "withGameRoom");
    withoutRoom_ = NodeFinder::find(base, "withoutGameRoom");
    if (withRoom_ != nullptr) {
        start_ = screen::bindButton(withRoom_, "btnStartGame", [this] { onStartButtonPressed(); });
        screen::bindButton(withRoom_, "btnDeleteGameRoom", [this] { call(onDelete_); });
    }
    if (withoutRoom_ != nullptr) screen::bindButton(withoutRoom_, "btnCreateGameRoom", [this] { call(onEdit_); });
    // This comes last because it fills the labels and groups found above; called earlier it would
    // find null pointers and change nothing.
    setSavedRoom(room);
    return true;
}

// The row shares the record instead of copying it, so getRoomId follows later changes to the
// room's id. The name label is a copy of the text, however, so after a change of name this must be
// called again. Calling it with the same room also puts back a label that was overwritten from
// outside.
void GameRoomSelectionNode::setSavedRoom(const SavedRoomPtr& room) {
    room_ = room;
    if (withRoom_ != nullptr) withRoom_->setVisible(room_ != nullptr);
    if (withoutRoom_ != nullptr) withoutRoom_->setVisible(room_ == nullptr);
    const engine::Color4B& outline = room_ ? kRoomOutline : kCreateOutline;
    const engine::Color4B& colour = room_ ? kRoomText : kCreateColour;
    if (name_ != nullptr) name_->setString(room_ ? getValidName(room_->name, kNameLength, false) : kCreateText);
    paint(name_, outline, colour);
    paint(serial_, outline, colour);
}

void GameRoomSelectionNode::enableStart() {
    if (start_ != nullptr) start_->setTouchEnabled(true);
}

// The button is switched off before the callback runs, so a start that fails inside the callback
// can switch it on again through enableStart.
void GameRoomSelectionNode::onStartButtonPressed() {
    // A row starts its room at most once (until a failed start gives it back).
    if (start_ != nullptr) start_->setTouchEnabled(false);
    call(onStart_);
}

void GameRoomSelectionNode::call(const RoomCallback& callback) const {
    // The screen may rebuild its rows in the callback: the room is held here.
    const SavedRoomPtr room = room_;
    if (callback) callback(room);
}
