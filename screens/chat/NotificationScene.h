#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "online/ChatMessage.h"
#include "online/Notification.h"
#include "platform/engine/Vector.h"
#include "platform/engine/ui/TextField.h"
#include "screens/SimpleMenuScene.h"
#include "screens/chat/ChatListenerSlots.h"
#include "ui/ScreenBindings.h"

class ChatConversation;
class GameRequestAnswer;
class NotificationListPlayer;
namespace engine {
namespace ui {
class ScrollView;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

// The chat inbox (scene type 7): the chat partners (the latest
// conversations first, then the other friends) beside the conversation with
// the selected one, where the player reads and sends messages and answers
// friends' game-room requests; a search filters the partners by name or
// player tag. While it runs it holds the chat listener slots.
class NotificationScene : public SimpleMenuScene {
public:
    static constexpr const char* kLayout = "NotificationScreen.csb";
    static constexpr const char* kBackground = "MainBackground.png";
    static constexpr std::uint64_t kNoPartner = ~std::uint64_t{0};
    static constexpr float kRowPitch = 115.0f;
    static constexpr float kLeastListHeight = 950.0f;
    static constexpr float kPlaceHolderDepth = 60.0f;
    static constexpr float kLeastConversationHeight = 900.0f;
    static constexpr float kChatCheckInterval = 3.0f;
    static constexpr const char* kChatCheckKey = "scheduleForChatConnectionCheck";

    static NotificationScene* createScene();

    void newChatMessage(const ChatMessagePtr& message);
    void listItemClicked(std::uint64_t userId);
    void gameRequestResponse(const Notification& request, bool accepted);
    void textSendButtonAction();
    void nameTextFieldEvent(engine::ui::TextFieldEventType type);
    void scheduleForChatConnectionCheck(float dt);
    // Empties the chat slots, then the main menu.
    void backAction() override;

    void refreshBuddyList();
    void refreshMessageList(std::uint64_t userId);
    void searchFbFriends(const std::string& query);

    std::uint64_t getSelectedPartner() const { return selectedPartner_; }
    const engine::Vector<NotificationListPlayer*>& getRows() const { return rows_; }
    const std::vector<int>& getSearchHits() const { return hits_; }
    NotificationListPlayer* rowFor(std::uint64_t userId) const;
    ChatConversation* getConversation() const { return conversation_.get(); }
    GameRequestAnswer* getRequestAnswer() const { return answer_.get(); }
    const ChatListenerSlots& getSlots() const { return slots_; }
    engine::ui::ScrollView* getPartnerList() const { return partnerList_; }
    engine::ui::Slider* getSlider() const { return slider_; }
    engine::ui::TextField* getInput() const { return input_; }
    engine::ui::TextField* getSearchField() const { return search_; }
    engine::Node* getConversationGroup() const { return conversationGroup_; }
    engine::ui::Text* getNoFriendsText() const { return noFriends_; }
    engine::ui::Text* getNoMessagesText() const { return noMessages_; }

protected:
    NotificationScene();
    ~NotificationScene() override;

private:
    bool initInbox();
    void sendMessage();
    void onUnknownSender(const ChatMessagePtr& message);
    void addRow(const std::shared_ptr<class BuddyDetail>& player);
    // Sizes the partner list's container for n rows.
    void resizeContainer(std::size_t n);
    // The rows of the latest conversations first, the others as they were.
    void refreshBuddyListVector();
    // Every row placed (or the search's hits when a search is typed).
    void refreshBuddyListPosition();
    void placeRow(NotificationListPlayer* row, std::size_t position);
    void showSelectedLook();
    void repositionCurrentMessages();

    std::uint64_t selectedPartner_ = kNoPartner;
    engine::Vector<NotificationListPlayer*> rows_;
    std::vector<int> hits_;
    std::unique_ptr<ChatConversation> conversation_;
    std::unique_ptr<GameRequestAnswer> answer_;
    ChatListenerSlots slots_;
    screen::Lifeline lifeline_;
    engine::ui::ScrollView* partnerList_ = nullptr;  // the layout's nodes
    engine::ui::Slider* slider_ = nullptr;
    engine::Node* placeHolder_ = nullptr;            // kept across rebuilds
    engine::ui::Text* noFriends_ = nullptr;
    engine::ui::Text* noMessages_ = nullptr;
    engine::Node* conversationGroup_ = nullptr;
    engine::ui::ScrollView* messageList_ = nullptr;
    engine::ui::TextField* input_ = nullptr;
    engine::ui::TextField* search_ = nullptr;
};
