#pragma once

#include <cstdint>
#include <memory>

#include "online/ChatMessage.h"
#include "online/Notification.h"
#include "platform/engine/Layer.h"
#include "screens/chat/ChatListenerSlots.h"
#include "ui/ScreenBindings.h"

class ChatConversation;
class CommonPopup;
class GameRequestAnswer;
class LoadingIndicatorLayer;
namespace engine {
namespace timeline {
class ActionTimeline;
}
namespace ui {
class ScrollView;
class TextField;
}  // namespace ui
}  // namespace engine

// The one-to-one chat window the friends' screens lay over their lists: the
// send view types one message to a friend, the history view shows the
// conversation and its game-room requests. It uses the loading indicator
// and the pop-up of the screen it lies on. While the history view is open
// it holds the chat listener slots; whatever way it goes, it leaves no
// callback of its own behind in the chat services.
class MessagePopup : public engine::Layer {
public:
    static constexpr const char* kLayout = "MessagePopUp.csb";
    static constexpr float kLeastConversationHeight = 510.0f;
    static constexpr float kCardScale = 0.8f;

    // Null when the layout cannot be loaded.
    static MessagePopup* create(LoadingIndicatorLayer* indicator, CommonPopup* popup);

    void showSendView(std::uint64_t userId);
    void showHistoryView(std::uint64_t userId);
    void hidePopUp();
    void onSendButtonPressed();
    void onCancelButtonPressed();
    void onDoneButtonPressed();
    void newChatMessage(const ChatMessagePtr& message);
    void gameRequestResponse(const Notification& request, bool accepted);
    void refreshMessageList(std::uint64_t userId);

    std::uint64_t getPartner() const { return partner_; }
    bool isSendViewShown() const;
    bool isHistoryViewShown() const;
    engine::ui::TextField* getInput() const { return input_; }
    ChatConversation* getConversation() const { return conversation_.get(); }
    GameRequestAnswer* getRequestAnswer() const { return answer_.get(); }
    const ChatListenerSlots& getSlots() const { return slots_; }
    engine::timeline::ActionTimeline* getTimeline() const { return timeline_; }

protected:
    MessagePopup();
    ~MessagePopup() override;

private:
    bool initWindow(LoadingIndicatorLayer* indicator, CommonPopup* popup);
    void open(bool history, std::uint64_t userId);
    void sendMessage();
    void onSent(const ChatMessagePtr& message);

    LoadingIndicatorLayer* indicator_ = nullptr;  // the screen's, not owned
    CommonPopup* popup_ = nullptr;                // the screen's, not owned
    engine::timeline::ActionTimeline* timeline_ = nullptr;  // retained
    engine::ui::TextField* input_ = nullptr;      // the layout's nodes
    engine::Node* sendGroup_ = nullptr;
    engine::Node* historyGroup_ = nullptr;
    engine::ui::ScrollView* messageList_ = nullptr;
    std::uint64_t partner_ = 0;
    std::unique_ptr<ChatConversation> conversation_;
    std::unique_ptr<GameRequestAnswer> answer_;
    ChatListenerSlots slots_;
    screen::Lifeline lifeline_;
};
