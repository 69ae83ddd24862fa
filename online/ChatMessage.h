#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "online/Notification.h"

// One chat message, or a game-room request carried as one. Shared between
// the chat history, the screens and whoever made it.
struct ChatMessage {
    std::uint64_t senderId = 0;
    std::uint64_t receiverId = 0;
    std::string text;        // a game request's text is in request.message
    std::string messageId;   // the server's id, used to report a message
    bool isGameRequest = false;
    Notification request;
    bool isAbusive = false;
};

using ChatMessagePtr = std::shared_ptr<ChatMessage>;
