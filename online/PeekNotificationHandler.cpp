/*
 * Turns friend lists into counted notices, queues them and hands them to one listener. The call
 * without arguments fetches the list through the server client's links and passes it to the
 * overload, which feeds addNotification. The last announced counts are kept between calls, so an
 * unchanged count stays silent.
 */
#include "online/PeekNotificationHandler.h"

#include <string>

#include "online/ServerHandler.h"

PeekNotificationHandler* PeekNotificationHandler::getInstance() {
    static PeekNotificationHandler* instance = new PeekNotificationHandler();
    return instance;
}

void PeekNotificationHandler::setOnlineStatusMsg() {
    const OnlineLinks& links = ServerHandler::getInstance()->links;
    if (!links.friendList) return;
    setOnlineStatusMsg(links.friendList());
}

void PeekNotificationHandler::setOnlineStatusMsg(const std::vector<std::shared_ptr<BuddyDetail>>& friends) {
    if (friends.empty()) return;
    int online = 0;
    int inRoom = 0;
    for (const auto& buddy : friends) {
        if (!buddy) continue;
        if (buddy->status == 1) ++online;
        else if (buddy->status == 3) ++inRoom;
    }
    // A count of zero announces nothing and leaves the remembered number alone. With 2 remembered,
    // a refresh that finds 3 stores 3 and queues "- 3 friends are online"; the next refresh with 3
    // is silent.
    if (online >= 1 && online != onlineFriendCount) {
        onlineFriendCount = online;
        if (auto* notice = PeekNotificationWithType::createWithType(PeekNotificationTypeFriendsOnline)) {
            notice->text = "- " + std::to_string(online) + (online == 1 ? " friend is online" : " friends are online");
            addNotification(notice);
        }
    }
    if (inRoom >= 1 && inRoom != inRoomFriendCount) {
        inRoomFriendCount = inRoom;
        if (auto* notice = PeekNotificationWithType::createWithType(PeekNotificationTypeFriendsInRoom)) {
            notice->text = "- " + std::to_string(inRoom) +
                           (inRoom == 1 ? " friend is in game room" : " friends are in game room");
            addNotification(notice);
        }
    }
}

void PeekNotificationHandler::addNotification(PeekNotificationWithType* notice) {
    if (notice == nullptr) return;
    bool queued = false;
    for (PeekNotificationWithType* waiting : noticeQueue) {
        // Equality covers type and text, so "- 1 friend is online" and "- 2 friends are online"
        // can wait side by side.
        if (waiting->isEqual(*notice)) {
            queued = true;
            break;
        }
    }
    if (!queued) noticeQueue.pushBack(notice);
    if (noticeListener) {
        // Held while the listener runs, which may drop it from the queue.
        notice->retain();
        // Called through a copy, so a listener that replaces or clears noticeListener does not
        // destroy the function while it runs.
        auto listener = noticeListener;
        listener(notice);
        notice->release();
    }
}

void PeekNotificationHandler::removeNotification(PeekNotificationWithType* notice) {
    if (notice == nullptr) return;
    for (auto it = noticeQueue.begin(); it != noticeQueue.end(); ++it) {
        if ((*it)->isEqual(*notice)) {
            noticeQueue.erase(it);
            // Leaves at once because the erase has invalidated the iterator.
            return;
        }
    }
}
