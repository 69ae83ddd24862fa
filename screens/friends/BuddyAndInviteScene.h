#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ui/TextField.h"
#include "screens/FramedScreen.h"
#include "screens/friends/FriendListParts.h"
#include "screens/friends/PlayerTagSearch.h"
#include "ui/ScreenBindings.h"

class BuddyDetail;
class FbFriendListPlayer;
class MessagePopup;
namespace engine::ui {
class Text;
}

// The local player's social-network friends who play, one row each with
// its online state, favourite star, unread dots and the button that opens
// the chat window; a search by name or tag as the player types, a search
// of any player by tag on the server when the keyboard closes, and the
// invitation share. Back to the main menu. The row of a player found by tag
// is not one of the list's: it is retained and shown in the list's view.
class BuddyAndInviteScene : public FramedScreen, public FriendListParts {
public:
    using BuddyPtr = std::shared_ptr<BuddyDetail>;
    static constexpr const char* kLayout = "BuddyInvite.csb";
    static constexpr float kLeastListHeight = 950.0f;
    static constexpr float kPlaceholderDepth = 100.0f;
    static constexpr const char* kInviteText = "#Quarrow - vornel card game, Lets play!";
    static constexpr const char* kInviteTitle = "vornel card";

    // The flag has no effect.
    static BuddyAndInviteScene* createScene(bool fromInvite);

    void searchFbFriends(const std::string& query, bool byTagWhenEmpty);
    void searchByTag(const std::string& text);
    void refreshFriendList();
    void refreshFriendListBySearchTag(const BuddyPtr& detail);
    void resizeContainer(int rows);
    void textFieldEvent(engine::ui::TextFieldEventType type);
    void inviteButtonPressed();
    // The main menu (nothing calls it: the button and the key go there).
    void backAction();

protected:
    BuddyAndInviteScene();
    ~BuddyAndInviteScene() override;
    bool build();
    void onExit() override;

private:
    void leave();
    void removeSearchRow();

    PlayerTagSearch tagSearch_;
    screen::Lifeline lifeline_;
};
