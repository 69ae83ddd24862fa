#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "online/ChatMessage.h"
#include "platform/engine/Vector.h"
#include "screens/chat/ChatNode.h"
#include "screens/chat/GameRequestNode.h"

namespace engine {
namespace ui {
class ScrollView;
}
}  // namespace engine

// The conversation with one partner as the chat screens show it: bubbles
// and request cards, oldest first, in a list that is shown turned by 180°.
// Entries are turned as well and stacked from the top of the inner
// container down, newest first, so that on screen the newest is at the
// bottom and the list opens on it.
class ChatConversation {
public:
    struct Style {
        float leastHeight = 900.0f;  // the inner container is never lower
        float cardScale = 1.0f;
        // The window tells its own bubbles by the sender (not the partner),
        // the inbox by the receiver (the partner).
        bool mineBySender = false;
    };
    static constexpr float kBubbleInset = 5.0f;

    ChatConversation(engine::ui::ScrollView* list, Style style, GameRequestNode::AnswerCallback onAnswer);
    ~ChatConversation();
    ChatConversation(const ChatConversation&) = delete;
    ChatConversation& operator=(const ChatConversation&) = delete;

    // Empties the list and shows the stored conversation with the partner;
    // the number of entries shown.
    std::size_t open(std::uint64_t partner);
    // Empties the list (the entries go).
    void clear();
    // Appends one message as a bubble or a card; repositionCurrentMessages()
    // shows it in place.
    void addNewMessageInCurrentMessageList(const ChatMessagePtr& message);
    void repositionCurrentMessages();

    std::uint64_t getPartner() const { return partner_; }
    const engine::Vector<ChatNode*>& getEntries() const { return entries_; }
    engine::ui::ScrollView* getList() const { return list_; }

private:
    engine::ui::ScrollView* list_;  // in the screen's layout
    Style style_;
    GameRequestNode::AnswerCallback onAnswer_;
    std::uint64_t partner_ = 0;
    std::string partnerName_;  // beside the partner's bubbles
    engine::Vector<ChatNode*> entries_;
};
