#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Vector.h"
#include "screens/friends/FbFriendListPlayer.h"

namespace engine {
class Node;
namespace ui {
class ScrollView;
class Slider;
}  // namespace ui
}  // namespace engine

// The friend rows of a screen's scroll view, stacked 185 apart from the
// view's placeholder "startPosition_PH", with the slider
// beside the view showing only while the rows reach past the view's least
// height. The rows are kept (retained) in display order; the screens that
// show friends differ only in that least height and the placeholder's
// depth below the top.
class FriendList {
public:
    static constexpr float kRowPitch = 185.0f;
    static constexpr int kRowZ = 10;

    FriendList(float leastHeight, float placeholderDepth) : leastHeight_(leastHeight), depth_(placeholderDepth) {}
    ~FriendList();
    FriendList(const FriendList&) = delete;
    FriendList& operator=(const FriendList&) = delete;

    // The view (its own scroll bar off) and the slider tied to it; false
    // without a view or its placeholder.
    bool attach(engine::ui::ScrollView* view, engine::ui::Slider* slider);
    // Appends the row to the rows and the view.
    void add(FbFriendListPlayer* row);
    // Takes the row out of the rows and the view.
    void remove(FbFriendListPlayer* row);
    // A new display order (the same rows).
    void setOrder(std::vector<FbFriendListPlayer*> rows);

    // Sizes the view's content for `count` rows and puts the placeholder
    // below its top; true (and the slider shown) when the rows reach past
    // the least height.
    bool resize(std::size_t count);
    // Row k of what shows at the placeholder's x, k pitches below it.
    void place(engine::Node* row, std::size_t k) const;
    // Sized for every row, each at its place in the order (visibility kept).
    void placeAll();
    // Sized for the hits, every row hidden but the hits, each shown at its
    // place among them.
    void showOnly(const std::vector<int>& hits);
    // The indexes of the rows whose name or tag answers the query, in row
    // order (see partnerMatches).
    std::vector<int> search(const std::string& query) const;
    // The rows of these players first, in this order, then the others as
    // they stood.
    void putFirst(const std::vector<std::uint64_t>& userIds);

    // The social-network manager's friends as the lists show them: the
    // favourites first, each group in the manager's order. (The manager
    // puts them so after its first refresh only; later refreshes bring the
    // network's order back.)
    static std::vector<FbFriendListPlayer::BuddyPtr> friendsInOrder();

    const std::vector<FbFriendListPlayer*>& rows() const { return rows_; }
    std::size_t size() const { return rows_.size(); }
    FbFriendListPlayer* rowFor(std::uint64_t userId) const;
    engine::ui::ScrollView* view() const { return view_; }
    engine::ui::Slider* slider() const { return slider_; }
    engine::Node* placeholder() const { return placeholder_; }

private:
    const float leastHeight_;
    const float depth_;
    engine::ui::ScrollView* view_ = nullptr;
    engine::ui::Slider* slider_ = nullptr;
    engine::Node* placeholder_ = nullptr;
    std::vector<FbFriendListPlayer*> rows_;  // retained
};
