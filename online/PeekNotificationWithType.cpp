/*
 * Builds a notice whose two text fields both start as the default sentence of its kind. A caller
 * that knows a real count then overwrites text, while defaultText keeps the original wording.
 */
#include "online/PeekNotificationWithType.h"

#include <new>

std::string PeekNotificationWithType::defaultTextFor(int type) {
    switch (type) {
        case PeekNotificationTypeFriendsInRoom: return "- 0 friends are in game room";
        case PeekNotificationTypeFriendsOnline: return "- 0 friends are online";
        case PeekNotificationTypeLeaderboardRankUp: return "- A friend's leader board rank up";
        case PeekNotificationTypeFriendLeftRoom: return "- A friend left game room";
        case PeekNotificationTypeFriendJoinedGame: return "- A friend just joined game";
        case PeekNotificationTypeFriendLoggedIn: return "- A friend just logged in";
        default: return std::string();
    }
}

PeekNotificationWithType* PeekNotificationWithType::createWithType(PeekNotificationType type) {
    auto* notice = new (std::nothrow) PeekNotificationWithType();
    if (notice == nullptr) return nullptr;
    notice->type = type;
    notice->defaultText = defaultTextFor(type);
    notice->text = notice->defaultText;
    // The caller gets no reference of its own: whoever keeps the notice must retain it, as the
    // queue does.
    notice->autorelease();
    return notice;
}
