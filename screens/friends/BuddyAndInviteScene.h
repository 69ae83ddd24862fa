#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ui/TextField.h"
#include "screens/FramedScreen.h"
#include "screens/friends/FriendList.h"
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
// invitation share. Back to the main menu.
class BuddyAndInviteScene : public FramedScreen {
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

    const std::vector<FbFriendListPlayer*>& getRows() const { return list_.rows(); }
    const std::vector<int>& getMatchedRows() const { return matched_; }
    FbFriendListPlayer* getSearchRow() const { return searchRow_; }
    FbFriendListPlayer* rowFor(std::uint64_t userId) const { return list_.rowFor(userId); }
    engine::ui::ScrollView* getScrollView() const { return list_.view(); }
    engine::ui::Slider* getSlider() const { return list_.slider(); }
    engine::Node* getPlaceholder() const { return list_.placeholder(); }
    engine::ui::Text* getNoFriendsText() const { return noFriends_; }
    engine::ui::TextField* getSearchField() const { return search_; }
    MessagePopup* getChatWindow() const { return chatWindow_; }

protected:
    BuddyAndInviteScene();
    ~BuddyAndInviteScene() override;
    bool build();
    void onExit() override;

private:
    void leave();
    void removeSearchRow();

    FriendList list_;
    std::vector<int> matched_;
    FbFriendListPlayer* searchRow_ = nullptr;  // retained, shown in the list's view
    engine::ui::Text* noFriends_ = nullptr;
    engine::ui::TextField* search_ = nullptr;
    MessagePopup* chatWindow_ = nullptr;  // a child
    PlayerTagSearch tagSearch_;
    screen::Lifeline lifeline_;
};
