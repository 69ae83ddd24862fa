/*
 * Builds one chat line from a layout file and turns a held press on it into a report question.
 * create() fills the labels through initLine(), which also hooks both labels to onPress() unless
 * the line is the player's own. onPress() and the delayed pressDelayEnded() work together through
 * pressTime_: a time means the finger is still down, -1 means the press is over.
 */
#include "table/GroupMessageNode.h"

#include <chrono>
#include <new>

#include "core/DisplayText.h"
#include "online/ServerHandler.h"
#include "platform/engine/CallFunc.h"
#include "platform/engine/DelayTime.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/ui/Text.h"
#include "ui/CommonPopup.h"
#include "ui/VNScene.h"

namespace {
// Whole seconds since the epoch. With the clock set after 1970 the value is positive, so it cannot
// be mistaken for the -1 that marks an ended press.
std::int64_t wallSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
}  // namespace

GroupMessageNode* GroupMessageNode::create(const std::string& name, const std::string& text, int senderRoomId,
                                           bool ownLine) {
    auto* line = new (std::nothrow) GroupMessageNode();
    if (!line) return nullptr;
    if (!line->initLine(name, text, senderRoomId, ownLine)) {
        line->release();
        return nullptr;
    }
    // The creation reference goes to the release pool, so the caller must add the line to a parent
    // or retain it before the pool is emptied.
    line->autorelease();
    return line;
}

bool GroupMessageNode::initLine(const std::string& name, const std::string& text, int senderRoomId, bool ownLine) {
    if (!Node::init()) return false;
    engine::Node* root = engine::LayoutLoader::createNode(kLayout);
    if (!root) {
        engine::log("GroupMessageNode: %s could not be loaded", kLayout);
        return false;
    }
    name_ = dynamic_cast<engine::ui::Text*>(root->findDescendantByName("txtName"));
    message_ = dynamic_cast<engine::ui::Text*>(root->findDescendantByName("txtMsg"));
    if (!name_ || !message_) {
        engine::log("GroupMessageNode: %s lacks its labels", kLayout);
        return false;
    }
    addChild(root);
    sender_ = senderRoomId;
    text_ = text;
    name_->setString(getValidName(name, kNameLength, false) + ": ");
    message_->setString(text);
    message_->setPositionX(name_->getContentSize().width + kNameGap);
    height_ = message_->getContentSize().height + kLinePadding;
    if (!ownLine) {
        for (engine::ui::Text* label : {name_, message_}) {
            label->setTouchEnabled(true);
            label->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType type) { onPress(sender, type); });
        }
    }
    return true;
}

void GroupMessageNode::onPress(engine::Ref* sender, engine::ui::TouchEventType type) {
    switch (type) {
    case engine::ui::TouchEventType::Began: {
        pressTime_ = wallSeconds();
        // Lifting the finger does not cancel this delay; pressDelayEnded() looks at pressTime_
        // instead and does nothing when it is -1.
        auto* wait = engine::Sequence::create(engine::DelayTime::create(kLongPress),
                                              engine::CallFunc::create([this] { pressDelayEnded(); }));
        runAction(wait);
        break;
    }
    case engine::ui::TouchEventType::Moved: {
        // A finger that leaves the line, or a drag the scroll view took
        // over, is no longer a press.
        auto* label = dynamic_cast<engine::ui::Widget*>(sender);
        if (label && !label->isHighlighted()) pressTime_ = -1;
        break;
    }
    case engine::ui::TouchEventType::Ended:
    case engine::ui::TouchEventType::Canceled:
        // A cancelled touch (the scroll view took it) ends the press too.
        pressTime_ = -1;
        break;
    }
}

void GroupMessageNode::pressDelayEnded() {
    if (pressTime_ == -1) return;
    showReportPopup();
}

void GroupMessageNode::showReportPopup() {
    auto* screen = dynamic_cast<VNScene*>(engine::Director::getInstance()->getRunningScene());
    CommonPopup* popup = screen ? screen->getCommonPopup() : nullptr;
    if (!popup) return;
    // Another message that may not be covered stays, and keeps its type.
    if (CommonPopup::isBlockingType(popup->getRecentPopupType())) return;
    // Copies, so that an answer given much later does not depend on this chat line still being
    // there.
    const int sender = sender_;
    const std::string messageId = messageId_;
    const std::string text = text_;
    popup->show(
        2, "Report Message!", "You can choose to report this message.\nThis will be reviewed by our administrator.",
        "YES", "NO",
        [popup, sender, messageId, text] {
            // Both answers put the type back, so the alert mark lasts only until the question is
            // answered. A negative sender is sent as 0, because -1 cast to an unsigned 64-bit
            // number would become a huge one.
            popup->setRecentPopupType(CommonPopupTypeNone);
            // The first argument is not sent: the server knows the line by its id.
            ServerHandler::getInstance()->reportUserMessage(static_cast<std::uint64_t>(sender < 0 ? 0 : sender),
                                                            messageId, text, kTableChatType);
        },
        [popup] { popup->setRecentPopupType(CommonPopupTypeNone); }, 0.f);
    popup->setRecentPopupType(CommonPopupTypeAlert);
}
