#pragma once

#include <string>
#include <vector>

#include "online/SavedRoom.h"
#include "screens/FramedScreen.h"
#include "screens/ReplyWait.h"
#include "ui/ScreenBindings.h"

class GameRoomNamePopup;
class GameRoomSelectionNode;

// The player's saved friends' rooms, one row each, and rows that create a
// new room up to five places: a room's row starts a game in it, renames it
// or changes its players (the room-name pop-up, then the room creation
// screen), or deletes it. Back to quick buddy play.
class SavedGameRooms : public FramedScreen {
public:
    static constexpr const char* kLayout = "GameRoomSelectionScreen.csb";
    static constexpr int kPlaces = 5;
    static constexpr float kRowPitch = 195.0f;

    static SavedGameRooms* createScene();

    // The list's reply.
    void show(std::vector<SavedRoomPtr> rooms);
    void refreshScreen();
    // The rows' callbacks (a create row edits no room).
    void startGame(const SavedRoomPtr& room);
    void editRoomDetails(const SavedRoomPtr& room);
    void deleteGameroom(const SavedRoomPtr& room);
    // The name pop-up's callbacks: on to the room creation screen with the
    // accepted name, or a rename of a saved room to it.
    void nextButtonPressedInPopup(const SavedRoomPtr& room, const std::string& name);
    void cancelOrUpdateButtonPressedInPopup(const SavedRoomPtr& room, const std::string& name);
    void roomIdSetCallback();
    void playerCountSetCallback(int count);
    void backButtonPressed();
    void onKeyReleased();
    // Quick buddy play (nothing calls it: the button and the key go there).
    void backAction();

    const std::vector<SavedRoomPtr>& getSavedRooms() const { return savedRooms_; }
    const std::vector<GameRoomSelectionNode*>& getRows() const { return rows_; }
    GameRoomNamePopup* getNamePopup() const { return namePopup_; }
    const SavedRoomPtr& getSelectedRoom() const { return selectedRoom_; }

protected:
    SavedGameRooms();
    ~SavedGameRooms() override;
    bool build();
    void onExit() override;

private:
    void requestList();
    void clearRows();
    GameRoomSelectionNode* rowFor(int roomId) const;
    void showMessage(const std::string& title, const std::string& text);
    void renameAnswered(const SavedRoomPtr& room, const std::string& name, int roomId, bool refused);
    void renameFailed(const SavedRoomPtr& room, const std::string& text);
    void deleteAnswered();
    void deleteFailed(const SavedRoomPtr& room, std::size_t place);
    void startFailed();
    void hideIndicator();

    SavedRoomPtr selectedRoom_;
    std::vector<GameRoomSelectionNode*> rows_;  // retained
    engine::Node* rowPanel_ = nullptr;
    GameRoomNamePopup* namePopup_ = nullptr;    // a child
    std::vector<SavedRoomPtr> savedRooms_;
    bool starting_ = false;
    ReplyWait wait_;
    screen::Lifeline lifeline_;
};
