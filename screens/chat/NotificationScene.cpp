/*
 * Runs the inbox by keeping the partner rows and the open conversation in step. rows_ holds the
 * rows in list order, hits_ holds indexes into it, and selectedPartner_ is a user id, so the
 * selection outlives a rebuild of the rows. A tap goes from the row's selectPlayer to
 * listItemClicked and on to refreshMessageList, which opens the conversation. Incoming messages
 * arrive through the listener slots, which are taken once the lists and the conversation exist.
 * Whatever changes the order of rows_ must then call refreshBuddyListPosition, which moves the
 * rows and applies a typed search again.
 */
#include "screens/chat/NotificationScene.h"

#include <algorithm>
#include <new>
#include <optional>
#include <unordered_set>

#include "core/BuddyDetail.h"
#include "core/CoreTypes.h"
#include "core/UserDefaultManager.h"
#include "online/ChatHistroyHandler.h"
#include "online/ChatSocketServerHandler.h"
#include "online/ServerHandler.h"
#include "online/VNFacebookManager.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "screens/chat/ChatConversation.h"
#include "screens/chat/ChatPopups.h"
#include "screens/chat/ChatSending.h"
#include "screens/chat/GameRequestAnswer.h"
#include "screens/chat/NotificationListPlayer.h"
#include "screens/chat/PartnerSearch.h"
#include "ui/MainBackground.h"
#include "ui/UIMangaer.h"

using engine::ui::NodeFinder;

// Defined here rather than in the header because the unique_ptr members need the complete
// ChatConversation and GameRequestAnswer types.
NotificationScene::NotificationScene() = default;

NotificationScene::~NotificationScene() {
    // Whatever the way out, nothing of this screen stays in the slots.
    lifeline_.end();
    // Balances the retain in initInbox. The pointer is null when that method failed before taking
    // the reference.
    if (placeHolder_ != nullptr) placeHolder_->release();
}

NotificationScene* NotificationScene::createScene() {
    auto* scene = new (std::nothrow) NotificationScene();
    if (scene == nullptr) return nullptr;
    if (!scene->initInbox()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// The order of the steps matters: selecting the first row opens a conversation, so conversation_
// has to exist before that, and the rows have to exist before one can be selected.
bool NotificationScene::initInbox() {
    // Recorded here too, so that the back routing's way in (from a waiting
    // room, say) leaves no stale table or room type behind.
    if (!initMenu(kLayout, SceneTypeChatInbox)) return false;
    engine::Node* layout = getLayout();
    if (engine::Sprite* background = engine::Sprite::create(kBackground)) {
        background->setPosition(engine::Vec2(getContentSize().width / 2.0f, getContentSize().height / 2.0f));
        if (auto fitter = UIMangaer::create(layout)) background->setScale(mainBackgroundScale(*fitter));
        addChild(background, -1);
    }

    engine::Node* centre = NodeFinder::find(layout, "centerPanel");
    if (centre == nullptr) return false;
    partnerList_ = NodeFinder::findAs<engine::ui::ScrollView>(centre, "buddyScrollView");
    slider_ = NodeFinder::findAs<engine::ui::Slider>(centre, "buddyScrollViewSlider");
    noFriends_ = NodeFinder::findAs<engine::ui::Text>(centre, "txtNoFriendsFound");
    noMessages_ = NodeFinder::findAs<engine::ui::Text>(centre, "txtNoMessages");
    conversationGroup_ = NodeFinder::find(centre, "moveableElements");
    placeHolder_ = partnerList_ ? NodeFinder::find(partnerList_, "startPositionPH") : nullptr;
    messageList_ = conversationGroup_ ? NodeFinder::findAs<engine::ui::ScrollView>(conversationGroup_, "msgScrollView")
                                      : nullptr;
    // messageList_ is looked up through conversationGroup_, so passing this test also proves the
    // group is there. Later code uses it without a check.
    if (partnerList_ == nullptr || placeHolder_ == nullptr || messageList_ == nullptr) {
        engine::log("NotificationScene: %s lacks its lists", kLayout);
        // No reference has been taken yet, so the destructor must not find a pointer to release.
        placeHolder_ = nullptr;
        return false;
    }
    // refreshBuddyList removes all children of the list, this node among them, and then adds it
    // again. The extra reference keeps it alive in between.
    placeHolder_->retain();
    partnerList_->setScrollBarEnabled(false);
    partnerList_->setSwallowTouches(false);
    messageList_->setScrollBarEnabled(false);
    messageList_->setSwallowTouches(false);
    if (slider_ != nullptr) slider_->setPressZoomEnabled(false);
    screen::bindScrollSlider(partnerList_, slider_);

    search_ = screen::bindTextField(centre, "SearchbAr/txtSearch",
                                    [this](engine::ui::TextFieldEventType type) { nameTextFieldEvent(type); });
    // Typing into the message field does nothing until it is sent.
    input_ = screen::bindTextField(conversationGroup_, "chatBar/inputText", nullptr);
    bindButton("moveableElements/btnSend", [this] { textSendButtonAction(); });

    // The request comes in by value, so it stays valid while answering it changes the card that it
    // came from.
    conversation_ = std::make_unique<ChatConversation>(
        messageList_, ChatConversation::Style{kLeastConversationHeight, 1.0f, false},
        lifeline_.guard([this](Notification request, bool accepted) { gameRequestResponse(request, accepted); }));
    GameRequestAnswer::Screen answerScreen;
    answerScreen.owner = this;
    answerScreen.popup = getCommonPopup();
    answerScreen.indicator = getLoadingIndicator();
    answerScreen.relayHide = true;
    answerScreen.previousSceneType = SceneTypeChatInbox;
    answerScreen.leaving = [this] { slots_.release(); };
    answer_ = std::make_unique<GameRequestAnswer>(std::move(answerScreen));

    refreshBuddyList();
    // With no partner the conversation side stays hidden and selectedPartner_ stays kNoPartner,
    // until onUnknownSender brings a first row. Otherwise the top row is selected with its
    // callback, which opens its conversation.
    if (rows_.empty()) {
        conversationGroup_->setVisible(false);
    } else {
        rows_.front()->selectPlayer(true);
    }
    // Taken last, because both listeners use the rows and the conversation built above.
    slots_.take(lifeline_.guard([this](const ChatMessagePtr& m) { newChatMessage(m); }),
                lifeline_.guard([this](const ChatMessagePtr& m) { onUnknownSender(m); }));
    schedule([this](float dt) { scheduleForChatConnectionCheck(dt); }, kChatCheckInterval, kChatCheckKey);
    return true;
}

// --- the partner list ---

void NotificationScene::refreshBuddyList() {
    // Rebuilds the rows from nothing. The conversation order is read from its end, so its last
    // entry comes first: an order of 5, 9, 7 gives rows 7, 9, 5, followed by the friends whose ids
    // are not in it. The new rows carry no selected look, so the caller has to restore it.
    partnerList_->removeAllChildren();
    rows_.clear();
    partnerList_->addChild(placeHolder_);

    VNFacebookManager* social = VNFacebookManager::sharedManager();
    const std::uint64_t me = ServerHandler::getInstance()->userId;
    const std::vector<std::uint64_t>& order = ChatHistroyHandler::getInstance()->getConversationOrder();
    const std::unordered_set<std::uint64_t> talkedTo(order.begin(), order.end());
    std::unordered_set<std::uint64_t> shown;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        VNFacebookManager::BuddyPtr player = social->getBuddyDetailByUserId(*it);
        // insert reports false for an id that already has a row, so a repeated id is listed once,
        // at its latest place.
        if (!player || player->userId == 0 || !shown.insert(player->userId).second) continue;
        addRow(player);
    }
    for (const VNFacebookManager::BuddyPtr& player : social->friendList) {
        if (!player || player->userId == me || talkedTo.count(player->userId) != 0) continue;
        // A chat sender looked up twice is listed once.
        if (!shown.insert(player->userId).second) continue;
        addRow(player);
    }
    // Sizes the list and places the rows, or filters the new rows at once if a search is typed.
    refreshBuddyListPosition();
}

void NotificationScene::addRow(const std::shared_ptr<BuddyDetail>& player) {
    NotificationListPlayer* row = NotificationListPlayer::create(
        player, lifeline_.guard([this](std::uint64_t id) { listItemClicked(id); }));
    // Keeps rows_ free of null entries. create also refuses a null player, so the loops over rows_
    // can use both the row and its player without a check.
    if (row == nullptr) return;
    row->setGlobalZOrder(partnerList_->getGlobalZOrder() - 1.0f);
    rows_.pushBack(row);
    partnerList_->addChild(row);
}

// Eight rows need 920, which is below the limit of 951, so the height stays 950 and the slider is
// hidden. Nine rows need 1035, so the container grows and the slider shows. The placeholder moves
// with the top edge, to 1035 - 60 = 975 for nine rows, so this has to run before placeRow reads
// it.
void NotificationScene::resizeContainer(std::size_t n) {
    const float needed = kRowPitch * static_cast<float>(n);
    const bool longList = needed >= kLeastListHeight + 1.0f;
    const float height = longList ? needed : kLeastListHeight;
    partnerList_->setInnerContainerSize(engine::Size(partnerList_->getInnerContainerSize().width, height));
    if (slider_ != nullptr) slider_->setVisible(longList);
    placeHolder_->setPositionY(height - kPlaceHolderDepth);
    if (noFriends_ != nullptr) noFriends_->setVisible(n == 0);
}

// Position 0 lies on the placeholder and each next one 115 lower: with nine rows the first is at
// 975, the second at 860 and the last at 55.
void NotificationScene::placeRow(NotificationListPlayer* row, std::size_t position) {
    row->setPosition(engine::Vec2(placeHolder_->getPositionX(),
                                  placeHolder_->getPositionY() - kRowPitch * static_cast<float>(position)));
}

// With text in the search field the search does the placing, so a new message does not bring back
// rows that the player filtered out.
void NotificationScene::refreshBuddyListPosition() {
    if (search_ != nullptr && !search_->getString().empty()) {
        searchFbFriends(search_->getString());
        return;
    }
    resizeContainer(rows_.size());
    std::size_t i = 0;
    for (NotificationListPlayer* row : rows_) {
        row->setVisible(true);
        placeRow(row, i++);
    }
}

// Sorts the existing rows without building new ones. With rows A, B, C and an order of A, C the
// result is C, A, B. The rows do not move on screen, and hits_ may point at the wrong ones, until
// refreshBuddyListPosition runs.
void NotificationScene::refreshBuddyListVector() {
    const std::vector<std::uint64_t>& order = ChatHistroyHandler::getInstance()->getConversationOrder();
    engine::Vector<NotificationListPlayer*> sorted;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        for (NotificationListPlayer* row : rows_) {
            if (row->getPlayer()->userId == *it && !sorted.contains(row)) sorted.pushBack(row);
        }
    }
    // Rows without a conversation follow in the order they had. The sorted vector holds its own
    // references, so replacing rows_ frees no row.
    for (NotificationListPlayer* row : rows_) {
        if (!sorted.contains(row)) sorted.pushBack(row);
    }
    rows_ = std::move(sorted);
}

// Gives null when no row has this id, for example before a partner was ever selected. Callers must
// check.
NotificationListPlayer* NotificationScene::rowFor(std::uint64_t userId) const {
    for (NotificationListPlayer* row : rows_) {
        if (row->getPlayer()->userId == userId) return row;
    }
    return nullptr;
}

// Passes false so that the callback stays out and the conversation is not opened a second time.
void NotificationScene::showSelectedLook() {
    if (NotificationListPlayer* row = rowFor(selectedPartner_)) row->selectPlayer(false);
}

// The previous row must be looked up first, because refreshMessageList overwrites
// selectedPartner_. The new row is not highlighted here: its own selectPlayer does that after this
// callback returns.
void NotificationScene::listItemClicked(std::uint64_t userId) {
    if (NotificationListPlayer* previous = rowFor(selectedPartner_)) previous->setInactive();
    refreshMessageList(userId);
}

// --- the conversation ---

void NotificationScene::refreshMessageList(std::uint64_t userId) {
    selectedPartner_ = userId;
    const std::size_t shown = conversation_->open(userId);
    if (noMessages_ != nullptr) noMessages_->setVisible(shown == 0);
}

void NotificationScene::repositionCurrentMessages() {
    conversation_->repositionCurrentMessages();
    if (noMessages_ != nullptr) noMessages_->setVisible(conversation_->getEntries().empty());
}

// Sorts a message into one of four cases: refused as abusive, sent by the open partner, sent to
// the open partner, or sent by someone else in the list. A sender without a row changes nothing in
// the list here; onUnknownSender adds such rows.
void NotificationScene::newChatMessage(const ChatMessagePtr& message) {
    if (!message) return;
    if (message->isAbusive) {
        chatpopup::tell(getCommonPopup(), "Chat! ", "You cannot post offensive content in the chat!");
        return;
    }
    VNFacebookManager* social = VNFacebookManager::sharedManager();
    if (message->senderId == selectedPartner_) {
        VNFacebookManager::BuddyPtr partner = social->getBuddyDetailByUserId(selectedPartner_);
        // A message from a blocked partner is dropped before it reaches the conversation or the
        // list order.
        if (partner && partner->isBlocked) return;
        if (partner) {
            // The conversation is open, so the message counts as read and both unread flags are
            // cleared.
            partner->hasNewMessage = false;
            UserDefaultManager::getInstance()->setNewNotificationForFacbookId(partner->userId, false);
        }
        conversation_->addNewMessageInCurrentMessageList(message);
        repositionCurrentMessages();
        // A partner already at the top needs no sorting. Otherwise the rows are sorted and the
        // front one gets the selected look, which relies on the conversation order already ending
        // with this sender.
        if (!rows_.empty() && rows_.front()->getPlayer()->userId == selectedPartner_) return;
        refreshBuddyListVector();
        refreshBuddyListPosition();
        if (!rows_.empty()) rows_.front()->selectPlayer(false);
        return;
    }
    if (message->receiverId == selectedPartner_) {
        // The player's own message, confirmed by the server.
        conversation_->addNewMessageInCurrentMessageList(message);
        // There is no return here: control goes on to look for the sender's row, and ends there if
        // the player has none.
        repositionCurrentMessages();
    }
    NotificationListPlayer* row = rowFor(message->senderId);
    if (row == nullptr) return;
    row->setNotificationFromBuddy();
    refreshBuddyListVector();
    refreshBuddyListPosition();
    showSelectedLook();
}

void NotificationScene::onUnknownSender(const ChatMessagePtr& message) {
    // The sender now has a player record: rebuild the list with the new row,
    // keeping the conversation that shows.
    if (!message || rowFor(message->senderId) != nullptr) return;
    // Read before the rebuild, which empties rows_.
    const bool hadRows = !rows_.empty();
    refreshBuddyList();
    if (rows_.empty()) return;
    // The first partner to appear: the conversation side was hidden until now, and selecting the
    // row opens the messages, so no unread mark is needed.
    if (!hadRows) {
        conversationGroup_->setVisible(true);
        rows_.front()->selectPlayer(true);
        return;
    }
    // The rebuilt rows all start unselected, while selectedPartner_ and the open conversation have
    // not changed.
    showSelectedLook();
    if (NotificationListPlayer* row = rowFor(message->senderId)) row->setNotificationFromBuddy();
}

void NotificationScene::gameRequestResponse(const Notification& request, bool accepted) {
    answer_->answer(request, accepted, selectedPartner_);
    repositionCurrentMessages();  // the answered card is shorter
}

void NotificationScene::textSendButtonAction() {
    sendOrConnect(getCommonPopup(), getLoadingIndicator(), lifeline_, [this] { sendMessage(); });
}

// The text is not put into the conversation here. It appears when the message comes back to
// newChatMessage with the selected partner as its receiver.
void NotificationScene::sendMessage() {
    if (input_ == nullptr || input_->getString().empty()) return;
    // Without a partner there is nowhere to send: the text stays.
    if (selectedPartner_ == kNoPartner) return;
    auto message = std::make_shared<ChatMessage>();
    message->receiverId = selectedPartner_;
    message->text = input_->getString();
    ChatSocketServerHandler::getInstance()->sendMessage(message, nullptr);
    input_->setString("");
}

// --- the search ---

void NotificationScene::nameTextFieldEvent(engine::ui::TextFieldEventType type) {
    if (search_ == nullptr) return;
    if (std::optional<std::string> query = screen::searchQuery(type, *search_)) searchFbFriends(*query);
}

// Collects the matching indexes first, then hides all rows and places the hits without gaps: hits
// 1 and 3 take positions 0 and 1. No hit leaves the least height and shows the text for no
// friends. The selected partner and the open conversation stay, even if that row is now hidden.
void NotificationScene::searchFbFriends(const std::string& query) {
    hits_.clear();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const BuddyDetail& player = *rows_.at(i)->getPlayer();
        if (partnerMatches(query, player.name, player.tag)) hits_.push_back(static_cast<int>(i));
    }
    resizeContainer(hits_.size());
    for (NotificationListPlayer* row : rows_) row->setVisible(false);
    std::size_t position = 0;
    for (int index : hits_) {
        NotificationListPlayer* row = rows_.at(static_cast<std::size_t>(index));
        row->setVisible(true);
        placeRow(row, position++);
    }
}

// --- the chat connection and the way out ---

void NotificationScene::scheduleForChatConnectionCheck(float) {
    // Reconnects when the device is online, the player has a Facebook login and the chat socket is
    // down. Otherwise this tick does nothing.
    if (!isConnected()) return;
    if (!UserDefaultManager::getInstance()->isFacbookLogin()) return;
    ChatSocketServerHandler* chat = ChatSocketServerHandler::getInstance();
    if (!chat->socketConnected) chat->reconnectChat(nullptr);
}

void NotificationScene::backAction() {
    // The slots are given up before the scene changes, so messages arriving during the change no
    // longer come here.
    slots_.release();
    SimpleMenuScene::backAction();
}
