#pragma once

#include <functional>
#include <memory>

#include "online/ChatMessage.h"

// The shared chat slots a chat screen holds while it is in front: the chat
// channel's message listener, the server client's game-request listener, the
// social-network manager's unknown-sender listener, and the channel's sent
// callback. Every handler put in a slot is marked as this holder's, so that
// giving the slots up (or the holder going) empties only the slots that
// still hold this holder's handlers, never a later screen's.
class ChatListenerSlots {
public:
    using Handler = std::function<void(const ChatMessagePtr&)>;

    ChatListenerSlots();
    ~ChatListenerSlots();
    ChatListenerSlots(const ChatListenerSlots&) = delete;
    ChatListenerSlots& operator=(const ChatListenerSlots&) = delete;

    // Messages (and game requests) to `onMessage`; senders found by the
    // unknown-sender lookup to `onUnknownSender` (may be empty).
    void take(Handler onMessage, Handler onUnknownSender);
    // Empties the listener slots still held (not the sent callback).
    void release();
    bool holdsListeners() const;

    // A sent callback marked as this holder's, for the channel's sendMessage.
    Handler sentHandler(Handler onSent);
    // Empties the channel's sent callback when it is still this holder's.
    void releaseSent();
    bool holdsSent() const;

private:
    struct Marked;
    Handler mark(Handler handler) const;
    bool ours(const Handler& slot) const;
    bool ours(const std::function<void(ChatMessagePtr)>& slot) const;

    std::shared_ptr<int> owner_;
    // Whether slots were ever filled: a holder that never took any leaves
    // the services alone (and does not bring them into being).
    bool tookListeners_ = false;
    bool gaveSent_ = false;
};
