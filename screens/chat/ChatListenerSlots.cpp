/*
 * Fills callback slots that live in shared services and later empties just those still holding
 * this object's handlers. Each handler is wrapped together with a shared owner pointer, and ours()
 * recovers the wrapper from a slot to compare that pointer. take() pairs with release() and
 * sentHandler() with releaseSent(); the destructor runs both releases.
 */
#include "screens/chat/ChatListenerSlots.h"

#include "online/ChatSocketServerHandler.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"

// The handler type every slot holds when filled by a holder: its mark tells
// whose it is.
struct ChatListenerSlots::Marked {
    // Compared by address. A wrapper left in a slot keeps the int alive, so a later holder cannot
    // be given the same address and be mistaken for this one.
    std::shared_ptr<int> owner;
    Handler handler;
    void operator()(const ChatMessagePtr& message) const {
        if (handler) handler(message);
    }
};

// The value 0 is never read; only the pointer's identity counts.
ChatListenerSlots::ChatListenerSlots() : owner_(std::make_shared<int>(0)) {}

ChatListenerSlots::~ChatListenerSlots() {
    release();
    releaseSent();
}

ChatListenerSlots::Handler ChatListenerSlots::mark(Handler handler) const {
    // An empty handler stays empty instead of becoming a wrapper, so the slot still tests as
    // unset.
    if (!handler) return nullptr;
    return Marked{owner_, std::move(handler)};
}

bool ChatListenerSlots::ours(const Handler& slot) const {
    // target() gives null for an empty slot and for a callable of another type, so foreign
    // handlers are never taken for ours.
    const Marked* marked = slot.target<Marked>();
    return marked != nullptr && marked->owner == owner_;
}

bool ChatListenerSlots::ours(const std::function<void(ChatMessagePtr)>& slot) const {
    const Marked* marked = slot.target<Marked>();
    return marked != nullptr && marked->owner == owner_;
}

void ChatListenerSlots::take(Handler onMessage, Handler onUnknownSender) {
    tookListeners_ = true;
    // onMessage is copied here because the next assignment moves it. That one stores the wrapper
    // directly: a Handler put into a std::function of another signature would be nested, and
    // target() would not find the wrapper.
    ChatSocketServerHandler::getInstance()->messageListener = mark(onMessage);
    // The same handler type in the server client's slot, so that it too can
    // be recognised as ours.
    ServerHandler::getInstance()->gameRequestListener = Marked{owner_, std::move(onMessage)};
    VNFacebookManager::sharedManager()->unknownSenderListener = mark(std::move(onUnknownSender));
}

void ChatListenerSlots::release() {
    // The flag is not reset, so calling this again is harmless: each slot is checked anew.
    if (!tookListeners_) return;
    ChatSocketServerHandler* chat = ChatSocketServerHandler::getInstance();
    if (ours(chat->messageListener)) chat->messageListener = nullptr;
    ServerHandler* server = ServerHandler::getInstance();
    if (ours(server->gameRequestListener)) server->gameRequestListener = nullptr;
    VNFacebookManager* social = VNFacebookManager::sharedManager();
    if (ours(social->unknownSenderListener)) social->unknownSenderListener = nullptr;
}

// True while at least one of the three slots is still ours, even if another screen has taken the
// others.
bool ChatListenerSlots::holdsListeners() const {
    if (!tookListeners_) return false;
    return ours(ChatSocketServerHandler::getInstance()->messageListener) ||
           ours(ServerHandler::getInstance()->gameRequestListener) ||
           ours(VNFacebookManager::sharedManager()->unknownSenderListener);
}

ChatListenerSlots::Handler ChatListenerSlots::sentHandler(Handler onSent) {
    // Noted when the handler is handed out; whether the channel really holds it is checked later
    // through its mark.
    gaveSent_ = true;
    return mark(std::move(onSent));
}

void ChatListenerSlots::releaseSent() {
    if (!gaveSent_) return;
    ChatSocketServerHandler* chat = ChatSocketServerHandler::getInstance();
    if (ours(chat->sentCallback)) chat->sentCallback = nullptr;
}

bool ChatListenerSlots::holdsSent() const { return gaveSent_ && ours(ChatSocketServerHandler::getInstance()->sentCallback); }
