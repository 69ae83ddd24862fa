#pragma once

#include <cstdint>
#include <vector>

#include "screens/friends/FriendList.h"

class FbFriendListPlayer;
class MessagePopup;
namespace engine {
class Node;
namespace ui {
class ScrollView;
class Slider;
class Text;
class TextField;
}  // namespace ui
}  // namespace engine

// What the screens that list the player's friends share: the list, the rows
// the last search matched, the row of a player found by tag, the "no
// friends" text, the search field and the chat window, with the getters the
// host and the tests read them by. The screen fills them in.
class FriendListParts {
public:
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
    FriendListParts(float leastListHeight, float placeholderDepth) : list_(leastListHeight, placeholderDepth) {}
    ~FriendListParts() = default;
    FriendListParts(const FriendListParts&) = delete;
    FriendListParts& operator=(const FriendListParts&) = delete;

    FriendList list_;
    std::vector<int> matched_;
    FbFriendListPlayer* searchRow_ = nullptr;  // how it is held: see the screen
    engine::ui::Text* noFriends_ = nullptr;
    engine::ui::TextField* search_ = nullptr;
    MessagePopup* chatWindow_ = nullptr;  // a child of the screen
};
