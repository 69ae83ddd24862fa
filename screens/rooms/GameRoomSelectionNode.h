#pragma once

#include <functional>
#include <string>

#include "online/SavedRoom.h"
#include "platform/engine/Node.h"

namespace engine::ui {
class Text;
class Widget;
}  // namespace engine::ui

// One place of the saved rooms list: a saved room (its name, start and
// delete) or, with no room, a place to create one ("Create New Room").
// The body and the create button call the edit callback.
class GameRoomSelectionNode : public engine::Node {
public:
    using RoomCallback = std::function<void(const SavedRoomPtr&)>;
    static constexpr const char* kLayout = "GameRoomNode.csb";
    static constexpr const char* kCreateText = "Create New Room";
    static constexpr int kNameLength = 10;

    // `serial` is the place ("1" to "5"); any callback may be empty. Null
    // when the layout cannot be loaded.
    static GameRoomSelectionNode* create(const std::string& serial, const SavedRoomPtr& room, RoomCallback start,
                                         RoomCallback edit, RoomCallback remove);

    // A room, or with none the create state.
    void setSavedRoom(const SavedRoomPtr& room);
    // The shown room's id, -1 when the row shows no room.
    int getRoomId() const { return room_ ? room_->roomId : -1; }
    const SavedRoomPtr& getRoom() const { return room_; }
    // A start that failed may be tried again.
    void enableStart();

    engine::ui::Text* getNameText() const { return name_; }
    engine::ui::Text* getSerialText() const { return serial_; }
    engine::ui::Widget* getStartButton() const { return start_; }
    engine::Node* getRoomGroup() const { return withRoom_; }
    engine::Node* getCreateGroup() const { return withoutRoom_; }

protected:
    GameRoomSelectionNode() = default;

private:
    bool initRow(const std::string& serial, const SavedRoomPtr& room, RoomCallback start, RoomCallback edit,
                 RoomCallback remove);
    void onStartButtonPressed();
    void call(const RoomCallback& callback) const;

    SavedRoomPtr room_;
    RoomCallback onStart_;
    RoomCallback onEdit_;
    RoomCallback onDelete_;
    engine::Node* withRoom_ = nullptr;
    engine::Node* withoutRoom_ = nullptr;
    engine::ui::Text* name_ = nullptr;
    engine::ui::Text* serial_ = nullptr;
    engine::ui::Widget* start_ = nullptr;
};
