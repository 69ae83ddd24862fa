#pragma once

#include "platform/engine/Node.h"

class BuddyDetail;
namespace engine::ui {
class Text;
}

// The style of a leaderboard row (stored as an int).
enum LeaderboardListType : int {
    LeaderboardListTypeGold = 0,
    LeaderboardListTypeSilver = 1,
    LeaderboardListTypeBronze = 2,
    LeaderboardListTypeFriends = 3,
};

// One player of a leaderboard: rank, picture, name and coins, in its
// band's look.
class LeaderboardPlayerNode : public engine::Node {
public:
    static constexpr const char* kLayout = "LeaderboardNode.csb";
    static constexpr const char* kPictureKey = "scheduleProfilePic";

    // The record is not owned: it belongs to whoever made it and must
    // outlive the row.
    static LeaderboardPlayerNode* create(const BuddyDetail* detail, int rank, LeaderboardListType style);
    // "5." for 5.
    void updateRank(int rank);
    // The social picture, one frame after the row was made.
    void scheduleProfilePic(float dt);

    const BuddyDetail* getDetail() const { return detail_; }
    engine::ui::Text* getRankText() const { return rankText_; }
    LeaderboardListType getStyle() const { return style_; }

protected:
    LeaderboardPlayerNode() = default;
    ~LeaderboardPlayerNode() override = default;
    bool initRow(int rank, LeaderboardListType style);

private:
    const BuddyDetail* detail_ = nullptr;
    engine::Node* profileBaseNode_ = nullptr;
    engine::ui::Text* rankText_ = nullptr;
    LeaderboardListType style_ = LeaderboardListTypeGold;
};
