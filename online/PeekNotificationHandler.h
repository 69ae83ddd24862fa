#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/BuddyDetail.h"
#include "online/PeekNotificationWithType.h"
#include "platform/engine/Vector.h"

// The queue of friend-activity notices waiting for the main menu's strip,
// fed by the friend-list refresh (the counts) and by notification polling.
// Main thread only.
class PeekNotificationHandler {
public:
    static PeekNotificationHandler* getInstance();

    // Counts the social-network manager's friends (through the server
    // client's links) and queues a notice for each count that changed.
    void setOnlineStatusMsg();
    void setOnlineStatusMsg(const std::vector<std::shared_ptr<BuddyDetail>>& friends);
    // Queues the notice unless an equal one waits; tells the listener either
    // way.
    void addNotification(PeekNotificationWithType* notice);
    // Takes the oldest queued notice equal to the given one out.
    void removeNotification(PeekNotificationWithType* notice);

    int onlineFriendCount = 0;
    int inRoomFriendCount = 0;
    engine::Vector<PeekNotificationWithType*> noticeQueue;  // oldest first, retained
    std::function<void(PeekNotificationWithType*)> noticeListener;

    PeekNotificationHandler(const PeekNotificationHandler&) = delete;
    PeekNotificationHandler& operator=(const PeekNotificationHandler&) = delete;

private:
    PeekNotificationHandler() = default;
};
