#include "online/ChatHistroyHandler.h"

#include <algorithm>

#include "core/UserDefaultManager.h"
#include "online/ChannelServices.h"
#include "online/ChatMessageGetter.h"
#include "platform/engine/NoDestructor.h"
#include "platform/engine/UserDefault.h"

namespace {

const std::string kCount = "CHAT_HISTORY_COUNT_";
const std::string kWith = "CHAT_HISTORY_WITH_";
const std::string kMsgId = "MsgId";
const std::string kRoomUser = "ROOM_USER_ID_";
const std::string kKind = "CHAT_HISTORY_KIND_";
const std::string kOrderSize = "CHAT_HISTORY_ORDER_SIZE";
const std::string kOrderIndex = "CHAT_HISTORY_USERID_ON_INDEX";
// The exact partner id beside the double the order keeps (which cannot hold
// ids above 2 to the power 53).
const std::string kOrderIdText = "CHAT_HISTORY_USERID_TEXT_ON_INDEX";
const std::string kOwnPrefix = "MY_MSG";
const std::string kRequestPrefix = "GAME_REQUEST_";
constexpr std::size_t kRequestMinLength = 17;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

std::string slotKey(const std::string& family, std::uint64_t partner, int slot) {
    return family + std::to_string(partner) + "_" + std::to_string(slot);
}
std::string textKey(std::uint64_t partner, int slot) { return slotKey(kWith, partner, slot); }
std::string idKey(std::uint64_t partner, int slot) { return kMsgId + textKey(partner, slot); }

bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

int digitAt(const std::string& text, std::size_t pos) {
    return pos < text.size() && text[pos] >= '0' && text[pos] <= '9' ? text[pos] - '0' : -1;
}

std::string requestText(int slot, int state, const std::string& message) {
    return kRequestPrefix + std::to_string(slot) + "_" + std::to_string(state) + "_" + message;
}

}  // namespace

std::unique_ptr<ChatHistroyHandler>& ChatHistroyHandler::instanceSlot() {
    static engine::NoDestructor<std::unique_ptr<ChatHistroyHandler>> instance;
    return *instance;
}

ChatHistroyHandler* ChatHistroyHandler::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new ChatHistroyHandler());
    return slot.get();
}

void ChatHistroyHandler::destroyInstance() { instanceSlot().reset(); }

ChatHistroyHandler::ChatHistroyHandler() {
    ChannelServices::installServerLinks();
    const int size = getChatHistoryOrderSize();
    for (int i = 0; i < size; ++i) conversationOrder_.push_back(getChatHistoryUserIdOnIndex(i));
}

std::uint64_t ChatHistroyHandler::ownUserId() { return ChannelServices::getInstance()->currentIdentity().userId; }

// --- keys ---

int ChatHistroyHandler::getChatHistoryCountForUser(std::uint64_t partnerId) {
    return std::clamp(store()->getIntegerForKey(kCount + std::to_string(partnerId), 0), 0, kMaxMessagesPerUser);
}
void ChatHistroyHandler::setChatHistoryCountForUser(std::uint64_t partnerId, int count) {
    store()->setIntegerForKey(kCount + std::to_string(partnerId), count);
}
std::string ChatHistroyHandler::getSavedMessage(std::uint64_t partnerId, int slot) {
    return store()->getStringForKey(textKey(partnerId, slot), "");
}
std::string ChatHistroyHandler::getSavedMessageID(std::uint64_t partnerId, int slot) {
    return store()->getStringForKey(idKey(partnerId, slot), "");
}
int ChatHistroyHandler::getRoomUserIdForNotification(std::uint64_t partnerId, int slot) {
    return store()->getIntegerForKey(slotKey(kRoomUser, partnerId, slot), 0);
}
void ChatHistroyHandler::setRoomUserIdForNotification(std::uint64_t partnerId, int slot, int roomUserId) {
    store()->setIntegerForKey(slotKey(kRoomUser, partnerId, slot), roomUserId);
}
int ChatHistroyHandler::getEntryKind(std::uint64_t partnerId, int slot) {
    return store()->getIntegerForKey(slotKey(kKind, partnerId, slot), EntryUnknown);
}
int ChatHistroyHandler::getChatHistoryOrderSize() { return std::max(0, store()->getIntegerForKey(kOrderSize, 0)); }
std::uint64_t ChatHistroyHandler::getChatHistoryUserIdOnIndex(int position) {
    const std::string exact = store()->getStringForKey(kOrderIdText + std::to_string(position), "");
    if (!exact.empty() && exact.find_first_not_of("0123456789") == std::string::npos && exact.size() <= 20) {
        return std::strtoull(exact.c_str(), nullptr, 10);
    }
    const double value = store()->getDoubleForKey(kOrderIndex + std::to_string(position), 0.0);
    return value > 0 && value < 1.8e19 ? static_cast<std::uint64_t>(value) : 0;
}

// --- writing ---

void ChatHistroyHandler::saveChatMessageWith(const ChatMessage& m, std::uint64_t partner, int slot, bool own) {
    auto* s = store();
    if (own) {
        s->setStringForKey(textKey(partner, slot), kOwnPrefix + m.text);
        s->setStringForKey(idKey(partner, slot), m.messageId);
        s->setIntegerForKey(slotKey(kKind, partner, slot), EntryOwn);
    } else if (m.isGameRequest) {
        setRoomUserIdForNotification(partner, slot, m.request.roomUserId);
        s->setStringForKey(textKey(partner, slot), requestText(slot, m.request.state, m.request.message));
        // A request has no message id; clear what an older entry left here.
        s->setStringForKey(idKey(partner, slot), "");
        s->setIntegerForKey(slotKey(kKind, partner, slot), EntryGameRequest);
    } else {
        s->setStringForKey(textKey(partner, slot), m.text);
        s->setStringForKey(idKey(partner, slot), m.messageId);
        s->setIntegerForKey(slotKey(kKind, partner, slot), EntryReceived);
    }
    setChatHistoryCountForUser(partner, slot + 1);
}

void ChatHistroyHandler::replaceChatMessageWith(std::uint64_t partner, int target, int source) {
    auto* s = store();
    const int kind = getEntryKind(partner, source);
    std::string text = getSavedMessage(partner, source);
    const bool request = kind == EntryGameRequest || (kind == EntryUnknown && startsWith(text, kRequestPrefix) &&
                                                      text.size() >= kRequestMinLength);
    if (request) {
        // The slot number inside the text follows the entry.
        if (text.size() > kRequestPrefix.size()) text[kRequestPrefix.size()] = static_cast<char>('0' + target);
        setRoomUserIdForNotification(partner, target, getRoomUserIdForNotification(partner, source));
    }
    s->setStringForKey(textKey(partner, target), text);
    s->setStringForKey(idKey(partner, target), getSavedMessageID(partner, source));
    s->setIntegerForKey(slotKey(kKind, partner, target), kind);
}

void ChatHistroyHandler::updateGameRequestMessage(const ChatMessage& m, std::uint64_t partner, int slot) {
    store()->setStringForKey(textKey(partner, slot), requestText(slot, m.request.state, m.request.message));
}

void ChatHistroyHandler::addNewMessageForUser(const ChatMessagePtr& message) {
    if (!message) return;
    const std::uint64_t own = ownUserId();
    const bool mine = own != 0 && message->senderId == own;
    const std::uint64_t partner = mine ? message->receiverId : message->senderId;
    if (partner == 0) return;  // nobody to file it under
    int count = getChatHistoryCountForUser(partner);
    int slot = count;
    if (count >= kMaxMessagesPerUser) {
        for (int i = 1; i < kMaxMessagesPerUser; ++i) replaceChatMessageWith(partner, i - 1, i);
        slot = kMaxMessagesPerUser - 1;
    }
    if (!mine && message->isGameRequest) message->request.historyIndex = slot;
    saveChatMessageWith(*message, partner, slot, mine);
    if (!mine) markUnread(message);
    if (mine) ChatMessageGetter::lookUpPartner(partner);
    addIdInChatHistory(partner);
}

void ChatHistroyHandler::markUnread(const ChatMessagePtr& message) {
    ChannelServices* services = ChannelServices::getInstance();
    ChannelServices::BuddyPtr known = services->findBuddy(message->senderId);
    if (known) {
        known->hasNewMessage = true;
        UserDefaultManager::getInstance()->setNewNotificationForFacbookId(known->userId, true);
        return;
    }
    ChatMessageGetter::lookUp(message);
}

void ChatHistroyHandler::addIdInChatHistory(std::uint64_t partnerId) {
    auto it = std::find(conversationOrder_.rbegin(), conversationOrder_.rend(), partnerId);
    if (it != conversationOrder_.rend()) conversationOrder_.erase(std::next(it).base());
    conversationOrder_.push_back(partnerId);
    writeOrder();
}

void ChatHistroyHandler::writeOrder() const {
    auto* s = store();
    s->setIntegerForKey(kOrderSize, static_cast<int>(conversationOrder_.size()));
    for (std::size_t i = 0; i < conversationOrder_.size(); ++i) {
        s->setDoubleForKey(kOrderIndex + std::to_string(i), static_cast<double>(conversationOrder_[i]));
        s->setStringForKey(kOrderIdText + std::to_string(i), std::to_string(conversationOrder_[i]));
    }
}

// --- reading ---

std::vector<ChatMessagePtr> ChatHistroyHandler::getChatHistoryWithUser(std::uint64_t partner) const {
    std::vector<ChatMessagePtr> out;
    const std::uint64_t own = ownUserId();
    const int count = getChatHistoryCountForUser(partner);
    for (int slot = 0; slot < count; ++slot) {
        auto m = std::make_shared<ChatMessage>();
        const std::string text = getSavedMessage(partner, slot);
        m->messageId = getSavedMessageID(partner, slot);
        int kind = getEntryKind(partner, slot);
        if (kind == EntryUnknown) {
            // Written before kinds were kept: go by the prefix.
            if (startsWith(text, kOwnPrefix)) kind = EntryOwn;
            else if (startsWith(text, kRequestPrefix) && text.size() >= kRequestMinLength) kind = EntryGameRequest;
            else kind = EntryReceived;
        }
        if (kind == EntryOwn && startsWith(text, kOwnPrefix)) {
            m->senderId = own;
            m->receiverId = partner;
            m->text = text.substr(kOwnPrefix.size());
        } else {
            m->senderId = partner;
            m->receiverId = own;
            if (kind == EntryGameRequest && startsWith(text, kRequestPrefix) && text.size() >= kRequestMinLength &&
                digitAt(text, 13) >= 0 && digitAt(text, 15) >= 0) {
                m->isGameRequest = true;
                m->request.historyIndex = digitAt(text, 13);
                m->request.state = static_cast<NotificationState>(digitAt(text, 15));
                m->request.roomUserId = getRoomUserIdForNotification(partner, m->request.historyIndex);
                m->request.senderUserId = partner;
                m->request.message = text.substr(17);
            } else {
                m->text = text;
            }
        }
        out.push_back(std::move(m));
    }
    return out;
}

void ChatHistroyHandler::updateMessage(const ChatMessagePtr& message) {
    if (!message || !message->isGameRequest) return;
    const std::uint64_t partner = message->senderId;
    const int count = getChatHistoryCountForUser(partner);
    for (int slot = 0; slot < count; ++slot) {
        const std::string text = getSavedMessage(partner, slot);
        const int kind = getEntryKind(partner, slot);
        if (kind != EntryGameRequest && kind != EntryUnknown) continue;
        if (!startsWith(text, kRequestPrefix) || digitAt(text, 13) != message->request.historyIndex) continue;
        message->receiverId = ownUserId();
        updateGameRequestMessage(*message, partner, slot);
        return;
    }
}

void ChatHistroyHandler::removeMessageForUser(const ChatMessagePtr& message) {
    if (!message || message->messageId.empty()) return;
    const std::uint64_t own = ownUserId();
    const std::uint64_t partner = own != 0 && message->senderId == own ? message->receiverId : message->senderId;
    const int count = getChatHistoryCountForUser(partner);
    for (int slot = 0; slot < count; ++slot) {
        if (getSavedMessageID(partner, slot) != message->messageId) continue;
        for (int i = slot + 1; i < count; ++i) replaceChatMessageWith(partner, i - 1, i);
        setChatHistoryCountForUser(partner, count - 1);
        return;
    }
}
