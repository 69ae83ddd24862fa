/*
 * Runs a chat window whose send and history views share one layout, one partner and one pair of
 * appear and disappear animations. Opening a view sets the partner that later sends, incoming
 * messages and request answers all use. Sending goes through the connection check and closes the
 * window once the message is confirmed; the history view fills its conversation and then listens
 * for new messages. An answer on a card passes from the conversation through gameRequestResponse()
 * to the answer object, which may leave for the waiting room.
 */
#include "screens/chat/MessagePopup.h"

#include <new>

#include "core/BuddyDetail.h"
#include "core/CoreTypes.h"
#include "core/UserDefaultManager.h"
#include "online/ChatSocketServerHandler.h"
#include "online/VNFacebookManager.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/TextField.h"
#include "screens/chat/ChatConversation.h"
#include "screens/chat/ChatPopups.h"
#include "screens/chat/ChatSending.h"
#include "screens/chat/GameRequestAnswer.h"
#include "ui/LoadingIndicatorLayer.h"
#include "ui/UIMangaer.h"

using engine::ui::NodeFinder;

MessagePopup::MessagePopup() = default;

MessagePopup::~MessagePopup() {
    // Ended first, so that guarded callbacks do nothing while the members below are being torn
    // down.
    lifeline_.end();
    if (timeline_ != nullptr) {
        // The last-frame function captures this window and must not stay in a timeline that
        // something else may still hold.
        timeline_->clearLastFrameCallFunc();
        timeline_->release();
    }
    // slots_ empties the listener slots and the sent callback still ours.
}

MessagePopup* MessagePopup::create(LoadingIndicatorLayer* indicator, CommonPopup* popup) {
    auto* window = new (std::nothrow) MessagePopup();
    if (window == nullptr) return nullptr;
    if (!window->initWindow(indicator, popup)) {
        window->release();
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool MessagePopup::initWindow(LoadingIndicatorLayer* indicator, CommonPopup* popup) {
    if (!Layer::init()) return false;
    engine::Node* layout = engine::LayoutLoader::createNode(kLayout);
    if (layout == nullptr) {
        engine::log("MessagePopup: %s could not be loaded", kLayout);
        return false;
    }
    engine::Node* centre = NodeFinder::find(layout, "center");
    sendGroup_ = centre ? NodeFinder::find(centre, "sendNewMessage") : nullptr;
    historyGroup_ = centre ? NodeFinder::find(centre, "checkHistory") : nullptr;
    input_ = sendGroup_ ? NodeFinder::findAs<engine::ui::TextField>(sendGroup_, "txtFieldMsg") : nullptr;
    messageList_ = historyGroup_ ? NodeFinder::findAs<engine::ui::ScrollView>(historyGroup_, "msgScrollView") : nullptr;
    if (sendGroup_ == nullptr || historyGroup_ == nullptr || input_ == nullptr || messageList_ == nullptr) {
        engine::log("MessagePopup: %s lacks its views", kLayout);
        return false;
    }
    addChild(layout);
    if (auto fitter = UIMangaer::create(layout)) fitter->basicLayerSetup();
    timeline_ = engine::LayoutLoader::createTimeline(kLayout);
    // The window plays this timeline again at each opening and closing, so it keeps its own
    // reference until the destructor.
    timeline_->retain();
    layout->runAction(timeline_);
    indicator_ = indicator;
    popup_ = popup;

    input_->setPlaceHolderColor(engine::Color4B{191, 191, 191, 255});
    input_->setPressZoomEnabled(false);
    messageList_->setScrollBarEnabled(false);
    messageList_->setSwallowTouches(false);
    screen::bindButton(sendGroup_, "btnSend", [this] { onSendButtonPressed(); });
    screen::bindButton(sendGroup_, "btnCancel", [this] { onCancelButtonPressed(); });
    screen::bindButton(historyGroup_, "btnDone", [this] { onDoneButtonPressed(); });
    // The back key closes the window as its own button does.
    screen::bindPopupBackKey(this, [this] {
        if (isHistoryViewShown())
            onDoneButtonPressed();
        else
            onCancelButtonPressed();
        return true;
    });

    conversation_ = std::make_unique<ChatConversation>(
        messageList_, ChatConversation::Style{kLeastConversationHeight, kCardScale, true},
        lifeline_.guard([this](Notification request, bool accepted) { gameRequestResponse(request, accepted); }));
    GameRequestAnswer::Screen answerScreen;
    answerScreen.owner = this;
    answerScreen.popup = popup_;
    answerScreen.indicator = indicator_;
    answerScreen.previousSceneType = SceneTypeBuddyPlay;
    // The listener slots must be given up before the waiting room opens, while this window may
    // still exist.
    answerScreen.leaving = [this] { slots_.release(); };
    answer_ = std::make_unique<GameRequestAnswer>(std::move(answerScreen));

    setVisible(false);
    return true;
}

// A group keeps its visible flag after the window itself is hidden, so both flags have to be
// checked.
bool MessagePopup::isSendViewShown() const { return isVisible() && sendGroup_->isVisible(); }

bool MessagePopup::isHistoryViewShown() const { return isVisible() && historyGroup_->isVisible(); }

void MessagePopup::open(bool history, std::uint64_t userId) {
    setVisible(true);
    sendGroup_->setVisible(!history);
    historyGroup_->setVisible(history);
    partner_ = userId;
    // A window reopened while it is still disappearing has a pending function that would hide it
    // at the animation's end; it is removed before "Appear" plays.
    timeline_->clearLastFrameCallFunc();
    timeline_->play("Appear", false);
}

void MessagePopup::showSendView(std::uint64_t userId) {
    input_->setString("");
    open(false, userId);
}

void MessagePopup::showHistoryView(std::uint64_t userId) {
    // open() comes first because it sets the partner that newChatMessage() compares senders with.
    open(true, userId);
    refreshMessageList(userId);
    // Unknown senders too: the window shows only its partner's messages.
    auto listener = lifeline_.guard([this](const ChatMessagePtr& m) { newChatMessage(m); });
    slots_.take(listener, listener);
}

void MessagePopup::refreshMessageList(std::uint64_t userId) { conversation_->open(userId); }

void MessagePopup::hidePopUp() {
    // A confirmation that comes after the window closed finds nothing of it.
    slots_.releaseSent();
    // The window is hidden only at the animation's last frame, so until then the two view checks
    // above still report it as shown.
    timeline_->setLastFrameCallFunc([this] { setVisible(false); });
    timeline_->play("Disappear", false);
}

void MessagePopup::onCancelButtonPressed() { hidePopUp(); }

void MessagePopup::onDoneButtonPressed() {
    // hidePopUp() gives up only the sent callback, so the listeners taken by showHistoryView() are
    // released here.
    slots_.release();
    hidePopUp();
}

void MessagePopup::onSendButtonPressed() {
    // Only a call to sendMessage() is handed on, not the text: after a reconnect the field and the
    // partner are read as they are at that moment.
    sendOrConnect(popup_, indicator_, lifeline_, [this] { sendMessage(); });
}

void MessagePopup::sendMessage() {
    // Only an empty field is refused here; a text of spaces is sent.
    if (input_->getString().empty()) return;
    auto message = std::make_shared<ChatMessage>();
    message->receiverId = partner_;
    message->text = input_->getString();
    ChatSocketServerHandler::getInstance()->sendMessage(
        message, slots_.sentHandler(lifeline_.guard([this](const ChatMessagePtr& m) { onSent(m); })));
}

// A null confirmation leaves the window open. An accepted message closes it without clearing the
// field, which showSendView() does at the next opening.
void MessagePopup::onSent(const ChatMessagePtr& message) {
    if (!message) return;
    if (message->isAbusive) {
        // The text stays in the open send view.
        if (indicator_ != nullptr) indicator_->hide();
        chatpopup::tell(popup_, "Chat! ", "You cannot post offensive content in the chat!");
        return;
    }
    hidePopUp();
}

void MessagePopup::newChatMessage(const ChatMessagePtr& message) {
    if (!message || message->senderId != partner_) return;
    // The message is being read as it arrives, so the new-message mark is cleared both in the
    // buddy's record and in the stored settings. A partner with no buddy record skips this but
    // still gets the message shown.
    if (VNFacebookManager::BuddyPtr friendRecord = VNFacebookManager::sharedManager()->getBuddyDetailByUserId(partner_)) {
        friendRecord->hasNewMessage = false;
        UserDefaultManager::getInstance()->setNewNotificationForFacbookId(partner_, false);
    }
    conversation_->addNewMessageInCurrentMessageList(message);
    // Adding and placing are separate steps; the list is laid out again after the new entry is in.
    conversation_->repositionCurrentMessages();
}

void MessagePopup::gameRequestResponse(const Notification& request, bool accepted) {
    answer_->answer(request, accepted, partner_);
    // The answered card has already shrunk and lost its buttons by now, so the entries are placed
    // again to fit its new height.
    conversation_->repositionCurrentMessages();
}
