#pragma once

#include <string>

#include "platform/engine/Ref.h"

// The kinds of friend-activity notice.
enum PeekNotificationType : int {
    PeekNotificationTypeFriendsInRoom = 0,      // a count
    PeekNotificationTypeFriendsOnline = 1,      // a count
    PeekNotificationTypeLeaderboardRankUp = 2,
    PeekNotificationTypeFriendLeftRoom = 3,
    PeekNotificationTypeFriendJoinedGame = 4,
    PeekNotificationTypeFriendLoggedIn = 5,
};

// One notice for the main menu's friend-activity strip. Two notices are
// equal when their types and texts are.
class PeekNotificationWithType : public engine::Ref {
public:
    // Autoreleased; both texts are the kind's default ("" outside 0 to 5).
    static PeekNotificationWithType* createWithType(PeekNotificationType type);
    static std::string defaultTextFor(int type);

    bool isEqual(const PeekNotificationWithType& other) const {
        return type == other.type && text == other.text;
    }

    PeekNotificationType type = PeekNotificationTypeFriendsInRoom;
    std::string text;
    std::string defaultText;

protected:
    PeekNotificationWithType() = default;
};
