/*
 * Builds the chat panel from its layout, stacks incoming lines in a scroll view and passes typed
 * text to its owner. create() gives out a node only when init() has found its required widgets, so
 * sending and adding lines use them without null tests. Typed text goes from the send button
 * through sendPressed() to sendCallback and adds no line itself; lines enter only through
 * addNewMessage(). A touch on the blanket does not hide the list but asks the owner through
 * closeRequested.
 */
#include "table/GroupChatNode.h"

#include <algorithm>
#include <new>

#include "core/VNSoundManager.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/TextField.h"
#include "table/GroupMessageNode.h"

GroupChatNode* GroupChatNode::create() {
    auto* node = new (std::nothrow) GroupChatNode();
    if (!node) return nullptr;
    if (!node->init()) {
        // The new node holds one reference: release() destroys it here, while autorelease() below
        // leaves it to the pool, so a caller must add or retain it to keep it.
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

// Balances the retain in init(); the pointer is null when init() failed before the timeline was
// made.
GroupChatNode::~GroupChatNode() {
    if (timeline_) timeline_->release();
}

bool GroupChatNode::init() {
    if (!Node::init()) return false;
    engine::Node* root = engine::LayoutLoader::createNode(kLayout);
    if (!root) {
        engine::log("GroupChatNode: %s could not be loaded", kLayout);
        return false;
    }
    addChild(root);
    timeline_ = engine::LayoutLoader::createTimeline(kLayout);
    timeline_->retain();
    root->runAction(timeline_);

    // The descendant search does not cover the root itself, so its own name is tested first; a
    // layout without that name is searched from its root.
    engine::Node* rootNode = root->getName() == "rootNode" ? root : root->findDescendantByName("rootNode");
    if (!rootNode) rootNode = root;
    messagePanel_ = dynamic_cast<engine::ui::Widget*>(rootNode->findDescendantByName("All_msg"));
    blanket_ = messagePanel_ ? dynamic_cast<engine::ui::Widget*>(messagePanel_->findDescendantByName("blanket"))
                             : nullptr;
    scrollView_ = messagePanel_
                      ? dynamic_cast<engine::ui::ScrollView*>(messagePanel_->findDescendantByName("chatScrollView"))
                      : nullptr;
    input_ = dynamic_cast<engine::ui::TextField*>(rootNode->findDescendantByName("inputText"));
    sendButton_ = dynamic_cast<engine::ui::Widget*>(rootNode->findDescendantByName("btnSend"));
    if (!messagePanel_ || !blanket_ || !scrollView_ || !input_ || !sendButton_) {
        engine::log("GroupChatNode: %s lacks one of All_msg, blanket, chatScrollView, inputText, btnSend", kLayout);
        return false;
    }

    messagePanel_->setVisible(false);
    blanket_->setTouchEnabled(true);
    blanket_->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::Ended) return;
        if (closeRequested) {
            // Called through a copy, so the function stays alive even if the owner replaces or
            // clears closeRequested while it runs.
            auto close = closeRequested;
            close();
        }
    });
    scrollView_->setScrollBarEnabled(false);
    input_->addEventListener([](engine::Ref*, engine::ui::TextFieldEventType) {});
    sendButton_->setTouchEnabled(true);
    sendButton_->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::Ended) sendPressed();
    });
    return true;
}

void GroupChatNode::displayMessage(bool show) {
    if (messagePanel_) messagePanel_->setVisible(show);
}

// The sound plays even when nothing is sent. Only a fully empty text is refused, so spaces alone
// go out. Without a callback the typed text stays in the field.
void GroupChatNode::sendPressed() {
    VNSoundManager::getInstance()->playSoundSFX(1);
    const std::string text = input_->getString();
    if (text.empty() || !sendCallback) return;
    auto send = sendCallback;
    send(text);
    input_->setString("");
}

// Each line starts where the one before it ends: the first at y 10 and, if that is 60 high, the
// second at 70. A line that cannot be created is skipped and leaves no gap.
void GroupChatNode::addNewMessage(const std::string& name, const std::string& text, const std::string& messageId,
                                  int senderRoomId) {
    const bool own = isLocalSender && isLocalSender(senderRoomId);
    GroupMessageNode* line = GroupMessageNode::create(name, text, senderRoomId, own);
    if (!line) return;
    line->setMessageId(messageId);
    line->setRotation(-180.f);
    const GroupMessageNode* previous = lines_.back();
    const float y = previous ? previous->getPositionY() + previous->getHeight() : kFirstLineY;
    line->setPosition(engine::Vec2(kLineX, y));
    lines_.pushBack(line);
    const float bottom = y + line->getHeight();
    if (bottom > kViewHeight) {
        // The content only grows: lines are never taken away.
        const float height = std::max(bottom, scrollView_->getInnerContainerSize().height);
        scrollView_->setInnerContainerSize(engine::Size(kContentWidth, height));
    }
    scrollView_->addChild(line);
}
