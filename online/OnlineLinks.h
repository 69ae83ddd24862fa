#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BuddyDetail.h"
#include "online/ChatMessage.h"

// What the server client asks of the online services that are built around
// it (the chat channel, the chat history, the social-network manager).
// Each of them sets its entries when it starts; an empty entry is skipped.
struct OnlineLinks {
    using BuddyPtr = std::shared_ptr<BuddyDetail>;

    // Chat channel: copy a new signed-in id and token.
    std::function<void(std::uint64_t userId, const std::string& accessToken)> updateChatCredentials;
    // Chat channel: leave the chat and join it again under the current id;
    // `done` must run whatever the outcome.
    std::function<void(std::function<void()> done)> reconnectChat;

    // Chat history: store a game-room request with its sender.
    std::function<void(const ChatMessagePtr&)> addNewMessageForUser;

    // Social-network manager: the friend records it keeps (shared, so a
    // record handed on never dangles).
    std::function<BuddyPtr(std::uint64_t userId)> friendByUserId;
    std::function<BuddyPtr(std::uint64_t facebookId)> friendByFacebookId;
    std::function<void(const BuddyPtr&)> addFetchedFriend;
    // A chat sender who is not a friend joins the player list; the
    // manager's unknown-sender listener hears the sender's message.
    std::function<void(const BuddyPtr&)> addChatPartner;
    std::function<void(const ChatMessagePtr&)> unknownSender;
    // The friends who play the game (for the friend-activity counts).
    std::function<std::vector<BuddyPtr>()> friendList;
};
