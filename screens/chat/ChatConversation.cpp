/*
 * Turns a partner's stored messages into list entries and stacks them. open() empties the list,
 * notes the partner, adds an entry per message and then lays them out. Adding sets only an entry's
 * x, so a caller that adds a single message must call repositionCurrentMessages() afterwards.
 */
#include "screens/chat/ChatConversation.h"

#include <algorithm>

#include "core/BuddyDetail.h"
#include "online/ChatHistroyHandler.h"
#include "online/VNFacebookManager.h"
#include "platform/engine/ui/ScrollView.h"
#include "screens/chat/MessageNode.h"

ChatConversation::ChatConversation(engine::ui::ScrollView* list, Style style,
                                   GameRequestNode::AnswerCallback onAnswer)
    : list_(list), style_(style), onAnswer_(std::move(onAnswer)) {}

ChatConversation::~ChatConversation() = default;

// The entries leave the list before the vector lets go of them, while the pointers are still good.
void ChatConversation::clear() {
    if (list_ != nullptr) {
        for (ChatNode* entry : entries_) list_->removeChild(entry);
    }
    entries_.clear();
}

std::size_t ChatConversation::open(std::uint64_t partner) {
    clear();
    // Set before the messages are added, since the partner's id decides whose bubble each one is.
    partner_ = partner;
    VNFacebookManager::BuddyPtr record = VNFacebookManager::sharedManager()->getBuddyDetailByUserId(partner);
    partnerName_ = record ? record->name : std::string();
    const std::vector<ChatMessagePtr> history = ChatHistroyHandler::getInstance()->getChatHistoryWithUser(partner);
    for (const ChatMessagePtr& message : history) addNewMessageInCurrentMessageList(message);
    // With no history the inner container keeps its previous size.
    if (!history.empty()) repositionCurrentMessages();
    return history.size();
}

void ChatConversation::addNewMessageInCurrentMessageList(const ChatMessagePtr& message) {
    if (!message || list_ == nullptr) return;
    const float width = list_->getInnerContainerSize().width;
    ChatNode* entry = nullptr;
    float x = 0.0f;
    if (message->isGameRequest) {
        entry = GameRequestNode::create(message->request, onAnswer_);
        if (entry != nullptr && style_.cardScale != 1.0f) entry->setScale(style_.cardScale);
        x = width / 2.0f;
    } else {
        // With partner 7, a message from 3 to 7 is mine under both rules, and one from 7 to 3
        // under neither.
        const bool mine = style_.mineBySender ? message->senderId != partner_ : message->receiverId == partner_;
        MessageNode* bubble = MessageNode::create(mine, message->text, message->messageId);
        if (bubble != nullptr) bubble->setAuthor(mine ? "You" : partnerName_);
        entry = bubble;
        // The list is turned by 180°, so a small x appears on the right of the screen: own bubbles
        // go right, the partner's left.
        x = mine ? kBubbleInset : width - kBubbleInset;
    }
    if (entry == nullptr) return;
    // Cancels the list's own turn so that the entry reads upright.
    entry->setRotation(180.0f);
    entry->setPositionX(x);
    entries_.pushBack(entry);
    list_->addChild(entry);
}

void ChatConversation::repositionCurrentMessages() {
    if (list_ == nullptr) return;
    float total = 0.0f;
    for (const ChatNode* entry : entries_) total += entry->getEntryHeight();
    const engine::Size inner(list_->getInnerContainerSize().width, std::max(total, style_.leastHeight));
    list_->setInnerContainerSize(inner);
    // Heights 100, 200 and 50, oldest first, total 350, so the container gets the least height of
    // 900. The newest entry is placed at 900, the next at 850 and the oldest at 650.
    float y = inner.height;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        (*it)->setPositionY(y);
        y -= (*it)->getEntryHeight();
    }
    list_->jumpToTop();
}
