/*
 * Shows the player's saved rooms and carries out creating, renaming, deleting and starting them
 * through the server. The list reply fills savedRooms_, from which refreshScreen builds the rows;
 * row presses come back here as callbacks with the room. Each server request goes through wait_
 * with a failure handler, and its reply is wrapped by lifeline_ so that it is dropped once the
 * screen has left. Renames and deletes show their result on the row at once and are undone on
 * failure. selectedRoom_ carries the room from a press to the later steps of a delete or a start.
 */
#include "screens/rooms/SavedGameRooms.h"

#include <algorithm>
#include <new>

#include "core/CoreTypes.h"
#include "core/DisplayText.h"
#include "core/SceneRoute.h"
#include "core/VNDataManager.h"
#include "online/ServerHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "screens/rooms/GameRoomCreateScene.h"
#include "screens/rooms/GameRoomNamePopup.h"
#include "screens/rooms/GameRoomSelectionNode.h"
#include "ui/CommonPopup.h"
#include "ui/LoadingIndicatorLayer.h"

namespace {
// Puts the name pop-up above siblings of the screen with a lower z order.
constexpr int kNamePopupZ = 50;
}

SavedGameRooms* SavedGameRooms::createScene() {
    auto* scene = new (std::nothrow) SavedGameRooms();
    if (scene != nullptr && scene->build()) {
        scene->autorelease();
        return scene;
    }
    if (scene != nullptr) scene->release();
    return nullptr;
}

SavedGameRooms::SavedGameRooms() : wait_(this) {}

// The rows hold an extra reference taken in refreshScreen, which has to be given back here.
SavedGameRooms::~SavedGameRooms() { clearRows(); }

// Only a missing frame makes this fail. Without the name pop-up the list still works, and
// editRoomDetails does nothing. The request goes out last, when the panel and pop-up are already
// in place for the reply.
bool SavedGameRooms::build() {
    if (!initFramed(kLayout)) return false;
    screen::bindButton(frameBackButton(), [this] { backButtonPressed(); });
    rowPanel_ = getPanel();
    namePopup_ = GameRoomNamePopup::create(
        getLoadingIndicator(), getCommonPopup(),
        [this](const SavedRoomPtr& room, const std::string& name) { nextButtonPressedInPopup(room, name); },
        [this](const SavedRoomPtr& room, const std::string& name) { cancelOrUpdateButtonPressedInPopup(room, name); },
        this);
    if (namePopup_ != nullptr) addChild(namePopup_, kNamePopupZ);
    screen::bindBackKey(this, [this] { onKeyReleased(); });
    requestList();
    return true;
}

// Ends the guarded replies and the running wait before the base class does its own exit work.
void SavedGameRooms::onExit() {
    // However the screen goes, a reply still on its way finds nothing.
    lifeline_.end();
    wait_.stop();
    FramedScreen::onExit();
}

void SavedGameRooms::hideIndicator() {
    // A reply may come before the screen is on stage, where the game data's
    // notice does not reach: the screen's own indicator is hidden directly.
    if (LoadingIndicatorLayer* indicator = getLoadingIndicator()) indicator->hide();
    VNDataManager::getInstance()->hideIndicator();
}

void SavedGameRooms::showMessage(const std::string& title, const std::string& text) {
    if (CommonPopup* popup = getCommonPopup()) popup->show(1, title, text, "OKAY", "", nullptr, nullptr, 0.0f);
}

// --- the list ------------------------------------------------------------------------

void SavedGameRooms::requestList() {
    ServerHandler* server = ServerHandler::getInstance();
    wait_.start(
        server->savedRoomListCallback,
        [this, server] {
            server->getSavedBuddyRoomList(
                lifeline_.guard([this](std::vector<SavedRoomPtr> rooms) { show(std::move(rooms)); }));
        },
        [this] { showMessage("Saved Rooms", "Your saved rooms could not be loaded.\nPlease try again later."); },
        "Getting Saved Rooms");
}

// The reply replaces the whole list. Null entries are dropped here, so the rows made from
// savedRooms_ all have a room and null is left to mean an empty place.
void SavedGameRooms::show(std::vector<SavedRoomPtr> rooms) {
    wait_.finished();
    savedRooms_.clear();
    for (SavedRoomPtr& room : rooms)
        if (room) savedRooms_.push_back(std::move(room));
    refreshScreen();
}

// Each row has two references, one from its parent and one from the retain in refreshScreen.
// Removing it gives back the first and release the second; the vector is emptied afterwards so
// that no stale pointer stays behind.
void SavedGameRooms::clearRows() {
    for (GameRoomSelectionNode* row : rows_) {
        row->removeFromParentAndCleanup(true);
        row->release();
    }
    rows_.clear();
}

// Rebuilds every row from savedRooms_, so the serials and positions close up after a delete.
// Without the placeholder there is no starting position, and the list stays empty.
void SavedGameRooms::refreshScreen() {
    clearRows();
    hideIndicator();
    engine::Node* place = rowPanel_ ? engine::ui::NodeFinder::find(rowPanel_, "placeHolderGameRooms") : nullptr;
    if (place == nullptr) return;
    const engine::Vec2 first = place->getPosition();
    const auto addRow = [this, first](int index, const SavedRoomPtr& room) {
        GameRoomSelectionNode::RoomCallback start;
        GameRoomSelectionNode::RoomCallback remove;
        // An empty place gets no start or delete callback, only the edit one, which opens the
        // pop-up for a new room.
        if (room) {
            start = [this](const SavedRoomPtr& r) { startGame(r); };
            remove = [this](const SavedRoomPtr& r) { deleteGameroom(r); };
        }
        GameRoomSelectionNode* row = GameRoomSelectionNode::create(
            std::to_string(index + 1), room, std::move(start),
            [this](const SavedRoomPtr& r) { editRoomDetails(r); }, std::move(remove));
        if (row == nullptr) return;
        // Rows run downwards from the placeholder: index 0 sits on it and index 2 lies two pitches
        // lower, with the serial "3".
        row->setPosition(first.x, first.y - kRowPitch * static_cast<float>(index));
        row->retain();
        rows_.push_back(row);
        rowPanel_->addChild(row);
    };
    const int count = static_cast<int>(savedRooms_.size());
    // Saved rooms come first and empty places fill the rest. With two rooms, indexes 0 and 1 show
    // them and 2 to 4 are places to create one; with six rooms all six are shown and the second
    // loop does not run.
    for (int i = 0; i < count; ++i) addRow(i, savedRooms_[static_cast<std::size_t>(i)]);
    // Five rooms or more leave no place to create one.
    for (int i = count; i < kPlaces; ++i) addRow(i, nullptr);
}

// Returns the first row whose room has this id, or null. The id is read from the shared record at
// the time of the call, not from when the row was made.
GameRoomSelectionNode* SavedGameRooms::rowFor(int roomId) const {
    for (GameRoomSelectionNode* row : rows_)
        if (row->getRoomId() == roomId) return row;
    return nullptr;
}

// --- creating and renaming -----------------------------------------------------------

void SavedGameRooms::editRoomDetails(const SavedRoomPtr& room) {
    if (isBusy() || namePopup_ == nullptr) return;
    selectedRoom_ = room;
    namePopup_->show(room);
}

// The scene is replaced only when the creation screen could be built; otherwise this screen stays
// as it is.
void SavedGameRooms::nextButtonPressedInPopup(const SavedRoomPtr& room, const std::string& name) {
    if (!room) return;
    if (GameRoomCreateScene* scene = GameRoomCreateScene::createScene(room, name))
        engine::Director::getInstance()->replaceScene(scene);
}

// The record keeps its name until the server has taken the new one: a
// refused or failed rename leaves the room as it was.
void SavedGameRooms::cancelOrUpdateButtonPressedInPopup(const SavedRoomPtr& room, const std::string& name) {
    // The pop-up reports a cancelled new room with a null room, and then there is nothing to save.
    if (!room) return;
    // The row shows the new name at once.
    if (GameRoomSelectionNode* row = rowFor(room->roomId))
        if (engine::ui::Text* text = row->getNameText())
            text->setString(getValidName(name, GameRoomSelectionNode::kNameLength, false));
    ServerHandler* server = ServerHandler::getInstance();
    // The server gets a changed copy, so the shared record still has the old name for renameFailed
    // to put back.
    SavedRoom renamed = *room;
    renamed.name = name;
    wait_.start(
        server->savedRoomSaveCallback,
        [this, server, renamed, room, name] {
            server->buddyRoomSave(renamed, lifeline_.guard([this, room, name](int roomId, bool refused) {
                                      renameAnswered(room, name, roomId, refused);
                                  }));
        },
        [this, room] { renameFailed(room, "Your room could not be updated.\nPlease try again later."); },
        "Updating");
}

// Handles the three outcomes of a rename: a refused name, a reply with id 0, and success. Only
// success writes to the record.
void SavedGameRooms::renameAnswered(const SavedRoomPtr& room, const std::string& name, int roomId, bool refused) {
    wait_.finished();
    hideIndicator();
    if (refused) {
        // The empty text restores the row without the general failure message, so that only the
        // reason below is shown.
        renameFailed(room, "");
        showMessage("Room Name!", "You cannot keep offensive words as a room name!");
        return;
    }
    // A reply without the room's id saved nothing we can tell.
    if (roomId == 0) {
        renameFailed(room, "Your room could not be updated.\nPlease try again later.");
        return;
    }
    room->name = name;
    // The id is written before the row is looked up. The row shares this record, so rowFor finds
    // it even if the server answered with a different id.
    room->roomId = roomId;
    if (GameRoomSelectionNode* row = rowFor(roomId)) row->setSavedRoom(room);
    showMessage("Room Updated", "Your room has been updated\nLets Play!");
}

// Showing the unchanged record again replaces the new name that was put on the label early.
void SavedGameRooms::renameFailed(const SavedRoomPtr& room, const std::string& text) {
    if (GameRoomSelectionNode* row = rowFor(room->roomId)) row->setSavedRoom(room);
    if (!text.empty()) showMessage("Room not updated", text);
}

// --- deleting ------------------------------------------------------------------------

void SavedGameRooms::deleteGameroom(const SavedRoomPtr& room) {
    if (!room || isBusy()) return;
    selectedRoom_ = room;
    CommonPopup* popup = getCommonPopup();
    if (popup == nullptr) return;
    const std::string question = "Are you sure want to delete\nyour " +
                                 getValidName(room->name, GameRoomSelectionNode::kNameLength, false) + " saved room";
    popup->show(2, "Are you sure?", question, "YES", "NO", lifeline_.guard([this] {
        const SavedRoomPtr chosen = selectedRoom_;
        if (!chosen) return;
        if (GameRoomSelectionNode* row = rowFor(chosen->roomId)) row->setSavedRoom(nullptr);
        const auto it = std::find(savedRooms_.begin(), savedRooms_.end(), chosen);
        // The position is kept for deleteFailed. In a list A, B, C, deleting B stores 1 and leaves
        // A, C. For a room that is not in the list this is the list's size, which puts it at the
        // end on failure.
        const std::size_t place = static_cast<std::size_t>(it - savedRooms_.begin());
        if (it != savedRooms_.end()) savedRooms_.erase(it);
        ServerHandler* server = ServerHandler::getInstance();
        const int id = chosen->roomId;
        wait_.start(
            server->savedRoomDeleteCallback,
            [this, server, id] { server->buddyRoomDelete(id, lifeline_.guard([this] { deleteAnswered(); })); },
            [this, chosen, place] { deleteFailed(chosen, place); }, "Deleting");
        // The failure handler holds the room itself, so the selection is no longer needed once the
        // wait has begun.
        selectedRoom_.reset();
    }),
                nullptr, 0.0f);
}

// The full rebuild renumbers the rows and moves the rooms below the gap up by one place.
void SavedGameRooms::deleteAnswered() {
    wait_.finished();
    refreshScreen();
}

// The row turned into a create place at once; a delete the server never
// confirmed puts the room back where it stood.
void SavedGameRooms::deleteFailed(const SavedRoomPtr& room, std::size_t place) {
    // The room goes back only if it is absent, so it cannot appear twice. With A, C left and place
    // 1 the list is A, B, C again; min keeps the position inside the list if it has become
    // shorter.
    if (std::find(savedRooms_.begin(), savedRooms_.end(), room) == savedRooms_.end())
        savedRooms_.insert(savedRooms_.begin() + static_cast<std::ptrdiff_t>(std::min(place, savedRooms_.size())),
                           room);
    refreshScreen();
    showMessage("Room not deleted", "Your room could not be deleted.\nPlease try again later.");
}

// --- starting ------------------------------------------------------------------------

void SavedGameRooms::startGame(const SavedRoomPtr& room) {
    if (!room || starting_) return;
    VNDataManager::getInstance()->setPreviousSceneType(SceneTypeSavedRooms);
    selectedRoom_ = room;
    starting_ = true;
    ServerHandler* server = ServerHandler::getInstance();
    const int id = room->roomId;
    wait_.start(
        server->roomStartCallback,
        [this, server, id] {
            server->buddyRoomStart(StartBuddyRoomTypeSaved, "", id,
                                   lifeline_.guard([this] { roomIdSetCallback(); }));
        },
        [this] { startFailed(); });
}

// The second step has a wait of its own. It can fail in two ways, by the wait's failure handler or
// by a failed status, and both lead to startFailed.
void SavedGameRooms::roomIdSetCallback() {
    ServerHandler* server = ServerHandler::getInstance();
    wait_.start(
        server->roomPlayerCountCallback,
        [this, server] {
            server->getRoomStatus(lifeline_.guard([this](int count) { playerCountSetCallback(count); }),
                                  lifeline_.guard([this](WaitingRoomStatus status) {
                                      if (status == WaitingRoomStatusFailed) startFailed();
                                  }),
                                  nullptr, nullptr);
        },
        [this] { startFailed(); });
}

// The last step clears starting_ and opens the waiting room. The reply brings only the count, so
// the title is taken from selectedRoom_.
void SavedGameRooms::playerCountSetCallback(int count) {
    wait_.finished();
    starting_ = false;
    hideIndicator();
    VNDataManager* data = VNDataManager::getInstance();
    data->setPreviousSceneType(SceneTypeSavedRooms);
    RouteArgs args;
    args.title = selectedRoom_ ? selectedRoom_->name : "";
    args.seats = count;
    data->openRoute(SceneRoute::WaitingRoom, args);
}

void SavedGameRooms::startFailed() {
    // Several paths lead here for one start. The first clears starting_, so a later one shows no
    // second message.
    if (!starting_) return;
    starting_ = false;
    wait_.stop();
    hideIndicator();
    if (selectedRoom_)
        if (GameRoomSelectionNode* row = rowFor(selectedRoom_->roomId)) row->enableStart();
    showMessage("Room not started", "Your room could not be started.\nPlease try again later.");
}

// --- leaving -------------------------------------------------------------------------

void SavedGameRooms::backButtonPressed() {
    if (isBusy()) return;
    backAction();
}

void SavedGameRooms::onKeyReleased() { backButtonPressed(); }

void SavedGameRooms::backAction() {
    RouteArgs args;
    args.flag = false;
    VNDataManager::getInstance()->openRoute(SceneRoute::BuddyPlay, args);
}
