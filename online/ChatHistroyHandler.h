#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "online/ChatMessage.h"

// The last ten entries of the conversation with each partner, and the order
// of the conversations (most recent last), kept in the settings store.
//
// Besides the stored text (kept in the established forms: "MY_MSG" + text
// for the player's own, "GAME_REQUEST_<slot>_<state>_<message>" for a game
// request, the text itself otherwise) every entry records its kind under a
// key of its own, so that a received text that happens to begin with one of
// those prefixes reads back as the plain text it was. Entries written before
// kinds were stored are read by their prefix. Main thread only.
class ChatHistroyHandler {
public:
    enum EntryKind : int { EntryUnknown = -1, EntryReceived = 0, EntryOwn = 1, EntryGameRequest = 2 };

    static constexpr int kMaxMessagesPerUser = 10;

    static ChatHistroyHandler* getInstance();
    static void destroyInstance();  // tests: the next getInstance() reloads the order

    // Stores a message (a sent one under its receiver, anything else under
    // its sender) and moves the partner to the end of the order.
    void addNewMessageForUser(const ChatMessagePtr& message);
    // The stored entries with a partner, oldest first.
    std::vector<ChatMessagePtr> getChatHistoryWithUser(std::uint64_t partnerId) const;
    // Rewrites the stored game request the record was read from, with its new state.
    void updateMessage(const ChatMessagePtr& message);
    // Removes the entry with the record's message id from its conversation.
    void removeMessageForUser(const ChatMessagePtr& message);
    void addIdInChatHistory(std::uint64_t partnerId);

    const std::vector<std::uint64_t>& getConversationOrder() const { return conversationOrder_; }
    int getMaxMessagesPerUser() const { return kMaxMessagesPerUser; }

    // Keys and entry access (the settings store's chat-history keys).
    static int getChatHistoryCountForUser(std::uint64_t partnerId);
    static void setChatHistoryCountForUser(std::uint64_t partnerId, int count);
    static std::string getSavedMessage(std::uint64_t partnerId, int slot);
    static std::string getSavedMessageID(std::uint64_t partnerId, int slot);
    static int getRoomUserIdForNotification(std::uint64_t partnerId, int slot);
    static void setRoomUserIdForNotification(std::uint64_t partnerId, int slot, int roomUserId);
    static int getEntryKind(std::uint64_t partnerId, int slot);
    static int getChatHistoryOrderSize();
    static std::uint64_t getChatHistoryUserIdOnIndex(int position);

private:
    ChatHistroyHandler();
    static std::unique_ptr<ChatHistroyHandler>& instanceSlot();
    // The player's own id, read at each use: sign-in and account links change it.
    static std::uint64_t ownUserId();
    void saveChatMessageWith(const ChatMessage& message, std::uint64_t partnerId, int slot, bool own);
    static void replaceChatMessageWith(std::uint64_t partnerId, int target, int source);
    static void updateGameRequestMessage(const ChatMessage& message, std::uint64_t partnerId, int slot);
    static void markUnread(const ChatMessagePtr& message);
    void writeOrder() const;

    std::vector<std::uint64_t> conversationOrder_;
};
