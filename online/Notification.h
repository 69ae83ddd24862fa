#pragma once

#include <cstdint>
#include <string>

// The player's answer to a game-room request; one digit in the chat history.
enum NotificationState : int {
    NotificationStateUnanswered = 0,
    NotificationStateAccepted = 1,
    NotificationStateRejected = 2,
};

// One game-room request from a friend, as notification polling found it.
// Copied by value.
struct Notification {
    std::int32_t notificationId = 0;
    std::int32_t notificationType = 0;  // 1 for a game-room request
    std::int32_t roomId = 0;
    std::uint64_t senderUserId = 0;     // server user ids are 64-bit
    std::int32_t roomUserId = 0;        // sent back when the request is answered
    std::string message;
    std::string messageId;
    NotificationState state = NotificationStateUnanswered;
    std::int32_t historyIndex = 0;      // set by the chat history
};
