#pragma once

#include <memory>
#include <string>
#include <vector>

#include "online/OnlineTypes.h"
#include "platform/engine/ui/TextField.h"
#include "screens/FramedScreen.h"
#include "screens/ReplyWait.h"
#include "screens/friends/FriendListParts.h"
#include "screens/friends/PlayerTagSearch.h"
#include "ui/ScreenBindings.h"

class BuddyDetail;
class FbFriendListPlayer;
class MessagePopup;
class WaitingRoomPlayer;
namespace engine {
class EventListenerCustom;
namespace ui {
class Text;
class Widget;
}  // namespace ui
}  // namespace engine

// Quick buddy play: the local player and three others picked from the
// social-network friends (or found by player tag) take the four seats,
// and the start asks the server for a buddy room and opens its waiting
// room. Also the social-network sign-in and the way to the saved rooms. The
// row of a player found by tag is one of the list's rows.
class BuddyPlayScene : public FramedScreen, public FriendListParts {
public:
    using BuddyPtr = std::shared_ptr<BuddyDetail>;
    static constexpr const char* kLayout = "BuddyPlayScreen.csb";
    static constexpr float kLeastListHeight = 560.0f;
    static constexpr float kPlaceholderDepth = 85.0f;
    static constexpr int kRoomSize = 4;
    static constexpr float kSeatScale = 0.64f;
    static constexpr float kSeatPitch = 205.0f;
    static constexpr const char* kWaitingRoomTitle = "Quick Buddy play";
    static constexpr int kPendingSavedRooms = 6;  // the game data's pending action

    // The flag has no effect.
    static BuddyPlayScene* createScene(bool fromInvite);

    // The seats (the rows' add and delete callbacks; the search variants
    // leave the rows' order alone).
    void addPlayersToQuickGameList(const BuddyPtr& detail);
    void deletePlayersFromQuickGameList(const BuddyPtr& detail);
    void addSearchPlayersToQuickGameList(const BuddyPtr& detail);
    void deleteSearchPlayersFromQuickGameList(const BuddyPtr& detail);

    // The list.
    void addFriendsDetails();
    void reorderFbFriendListPlayer();
    void resizeContainer(int rows);
    void searchFbFriends(const std::string& query, bool byTagWhenEmpty);
    void searchByTag(const std::string& text);
    void refreshFriendList();
    void refreshFriendListBySearchTag(const BuddyPtr& detail);
    // Sized for every row, each at its index (nothing calls it).
    void repositionBuddyList();
    void textFieldEvent(engine::ui::TextFieldEventType type);

    // The flow.
    void startButtonPressed();
    void roomIdSetCallback();
    void playerCountSetCallback(int playerCount);
    void gameRoomButtonPressed();
    void checkAndLoadSavedGameRoomScreen();
    void fbLoginButtonPressed();
    void fbLoggedInCallback(bool ok);
    void onGetFaceBookFriends(bool ok);
    void onFBFriendsDetailRefreshed();
    void backAction();

    int getMemberCount() const { return memberCount_; }
    const std::vector<WaitingRoomPlayer*>& getSeats() const { return seats_; }
    engine::ui::Widget* getStartButton() const { return startButton_; }
    engine::ui::Widget* getSignInButton() const { return signInButton_; }
    engine::Node* getSignInButtonHolder() const { return signInHolder_; }
    bool isStarting() const { return starting_; }

protected:
    BuddyPlayScene();
    ~BuddyPlayScene() override;
    bool build();
    void onExit() override;

private:
    void addSeat(const BuddyPtr& detail, bool reorder);
    void deleteSeat(const BuddyPtr& detail, bool reorder);
    void placeSeats();
    bool isSeated(std::uint64_t userId) const;
    void showStartEnabled(bool enabled);
    void startFailed();
    void onRoomStatus(WaitingRoomStatus status);
    // The "QUICK GAME" warning first while friends are picked.
    void warnUnsaved(std::function<void()> then);
    void leave();
    void stopListeningForFriends();

    std::vector<WaitingRoomPlayer*> seats_;  // retained; seat 0 is the local player
    int memberCount_ = 0;
    engine::Node* seatPanel_ = nullptr;
    engine::Node* seatPlace_ = nullptr;
    engine::ui::Widget* startButton_ = nullptr;
    engine::ui::Widget* signInButton_ = nullptr;
    engine::Node* signInHolder_ = nullptr;
    engine::EventListenerCustom* friendsListener_ = nullptr;  // the dispatcher's
    PlayerTagSearch tagSearch_;
    ReplyWait startWait_;
    bool starting_ = false;
    screen::Lifeline lifeline_;
};
