#pragma once

#include <memory>
#include <string>
#include <vector>

#include "online/SavedRoom.h"
#include "platform/engine/ui/TextField.h"
#include "screens/FramedScreen.h"
#include "screens/ReplyWait.h"
#include "screens/friends/FriendList.h"
#include "ui/ScreenBindings.h"

class BuddyDetail;
class FbFriendListPlayer;
class MessagePopup;
class WaitingRoomPlayer;
namespace engine::ui {
class Text;
}

// Picks the three friends of a saved room and saves it on the server: the
// local player's seat and one seat per chosen friend at the top, the
// friends below (with a search by name or tag), each with its add or
// remove button and the chat window's. The room's record takes the name,
// the players and the id only once the server has saved them. Leaves only
// to the saved rooms screen.
class GameRoomCreateScene : public FramedScreen {
public:
    using BuddyPtr = std::shared_ptr<BuddyDetail>;
    static constexpr const char* kLayout = "GameRoomCreateScreen.csb";
    static constexpr std::size_t kRoomPlayers = 3;
    static constexpr float kLeastListHeight = 660.0f;
    static constexpr float kPlaceholderDepth = 85.0f;
    static constexpr float kTileScale = 0.64f;
    static constexpr float kTilePitch = 205.0f;
    static constexpr float kTitleWidth = 1000.0f;
    static constexpr int kOffensiveName = 237;

    // For the room (never null) under the name the pop-up accepted.
    static GameRoomCreateScene* createScene(const SavedRoomPtr& room, const std::string& name);

    void addPlayerToBuddyRoomList(const BuddyPtr& detail);
    void removePlayerFromBuddyRoomList(const BuddyPtr& detail);
    void saveButtonPressed();
    void backButtonPressed();
    void onKeyReleased();
    void backAction();
    void textFieldEvent(engine::ui::TextFieldEventType type);
    void searchFbFriends(const std::string& query);
    void refreshFriendList();
    void addWaitingRoomPlayer(const BuddyPtr& detail);
    void reorderFbFriendListPlayer();
    void resizeContainer(int count);

    const SavedRoomPtr& getRoom() const { return room_; }
    const std::string& getName() const { return name_; }
    const std::vector<BuddyPtr>& getChosenPlayers() const { return chosen_; }
    const std::vector<FbFriendListPlayer*>& getRows() const { return list_.rows(); }
    const std::vector<int>& getSearchHits() const { return hits_; }
    const std::vector<WaitingRoomPlayer*>& getTiles() const { return tiles_; }
    WaitingRoomPlayer* getOwnTile() const { return ownTile_; }
    FbFriendListPlayer* rowFor(std::uint64_t userId) const { return list_.rowFor(userId); }
    engine::ui::ScrollView* getScrollView() const { return list_.view(); }
    engine::ui::Slider* getSlider() const { return list_.slider(); }
    engine::Node* getRowPlaceholder() const { return list_.placeholder(); }
    engine::Node* getTilePlaceholder() const { return tilePlace_; }
    engine::ui::Text* getNoFriendsText() const { return noFriends_; }
    engine::ui::TextField* getSearchField() const { return search_; }

protected:
    GameRoomCreateScene(const SavedRoomPtr& room, const std::string& name);
    ~GameRoomCreateScene() override;
    bool build();
    void onExit() override;

private:
    void buildRows();
    void placeTiles();
    void saveAnswered(int roomId, bool refused);
    void showMessage(const std::string& title, const std::string& text);
    bool unchanged() const;
    void toSavedRooms();

    SavedRoomPtr room_;
    std::string name_;
    std::vector<BuddyPtr> chosen_;
    FriendList list_;
    std::vector<int> hits_;
    engine::Node* playersPanel_ = nullptr;
    engine::Node* tilePlace_ = nullptr;
    WaitingRoomPlayer* ownTile_ = nullptr;   // a child of the players panel
    std::vector<WaitingRoomPlayer*> tiles_;  // retained
    engine::ui::Text* noFriends_ = nullptr;
    engine::ui::TextField* search_ = nullptr;
    MessagePopup* chatWindow_ = nullptr;  // a child
    ReplyWait wait_;
    screen::Lifeline lifeline_;
};
