#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "online/ChatMessage.h"

// Looks up the sender of a chat message who is not in the social-network
// manager's player list: fetches the sender's details, adds the sender as a
// chat partner who is not a friend with an unread message, and hands the
// message to the unknown-sender listener.
//
// One lookup per sender is in flight at a time: messages from a sender whose
// lookup is still running join it, and each is handed to the listener when
// the reply comes. Each request keeps its own reply, so a reply can only be
// paired with its own sender. A getter lives until its reply.
class ChatMessageGetter : public std::enable_shared_from_this<ChatMessageGetter> {
public:
    static std::shared_ptr<ChatMessageGetter> create(const ChatMessage& message);
    static std::shared_ptr<ChatMessageGetter> create();

    // Starts (or joins) the lookup for the message's sender.
    static void lookUp(const ChatMessagePtr& message);
    // The local player wrote to somebody the list does not know (found by
    // tag): fetches the partner's details and adds the partner as one who is
    // not a friend, with nothing unread, so the conversation has its row.
    static void lookUpPartner(std::uint64_t partnerId);
    static std::size_t inFlightCount();

    void getUserDetails();

    std::uint64_t senderId = 0;
    std::uint64_t receiverId = 0;
    std::string text;
    bool isGameRequest = false;

private:
    ChatMessageGetter() = default;
    void onDetails(std::shared_ptr<class BuddyDetail> detail);
    ChatMessagePtr messageFor() const;

    static constexpr std::chrono::seconds kReplyWait{30};
    std::chrono::steady_clock::time_point startedAt_;
    // Further messages from the same sender that arrived during the lookup.
    std::vector<std::shared_ptr<ChatMessageGetter>> joined_;
};
