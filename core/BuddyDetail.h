#pragma once

#include <cstdint>
#include <string>

// The record of one player as this device knows it: the local player, a
// friend, a leaderboard row, a remote seat or a computer player's borrowed
// identity. A plain value type; whoever builds one owns it.
class BuddyDetail {
public:
    static constexpr int kStatisticsCount = 5;
    static constexpr const char* kDefaultTag = "AAA000A";

    std::uint64_t userId = 0;          // server user id, 0 = none
    int roomPlayerId = 0;              // id inside the current game room, 0 = none
    std::uint64_t facebookId = 0;      // social-network id, 0 = none
    std::string name;
    bool onlinePreference = true;      // lets friends see the online state
    int status = 2;                    // 1 online, 2 offline, 3 busy (in a room)
    bool isFavourite = false;
    bool isPictureVisible = true;      // the social-network picture may be shown
    bool isMale = true;
    bool isFacebookFriend = true;      // false for chat partners who are not friends
    int statistics[kStatisticsCount] = {0, 0, 0, 0, 0};  // PlayerStatistics order
    int smartRank = 0;
    bool isDetailsFetched = false;
    bool hasNewMessage = false;
    bool isBlocked = false;
    std::string tag = kDefaultTag;     // the player tag, see setTag
    bool isBot = false;                // a computer identity on a waiting-room seat
    int botSeed = 1;                   // bot index (0 to 37) for such a seat

    // Recomputes the seven-character player tag from the user id.
    void setTag();

    // The tag of a user id. Ids above kMaxTaggedUserId do not fit seven
    // characters; they still give a tag (an alias), never a hang.
    static std::string tagForUserId(std::uint64_t userId);

    static constexpr std::uint64_t kMaxTaggedUserId = 438697999ULL;
    static constexpr std::uint64_t kTagOffset = 18278000ULL;
};
