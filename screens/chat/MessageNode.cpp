/*
 * Builds a bubble from a layout that holds both the player's and the partner's version, showing
 * one and hiding the other. The text is cut into lines first, then the label is measured, the box
 * sized from it and the label centred over the box, so each step depends on the one before. The
 * partner's bubble also gets a long press that leads to the report question.
 */
#include "screens/chat/MessageNode.h"

#include <new>

#include "online/ServerHandler.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Utf8.h"
#include "screens/chat/ChatPopups.h"
#include "ui/ScreenBindings.h"

MessageNode* MessageNode::create(bool mine, const std::string& text, const std::string& messageId) {
    auto* bubble = new (std::nothrow) MessageNode();
    if (bubble == nullptr) return nullptr;
    if (!bubble->initBubble(mine, text, messageId)) {
        bubble->release();
        return nullptr;
    }
    bubble->autorelease();
    return bubble;
}

// Counts bytes, not characters: 120 plain ASCII bytes become pieces of 50, 50 and 20, each with a
// line break. A text of exactly 50 bytes, or an empty one, comes back unchanged.
std::string MessageNode::lineText(const std::string& text) {
    if (text.size() <= kLineBytes) return text;
    std::string lines;
    for (std::size_t at = 0; at < text.size();) {
        std::string piece = engine::ui::Utf8::bytePrefix(text.substr(at), kLineBytes);
        // Without this fallback an empty piece would leave `at` where it is and the loop would
        // never end.
        if (piece.empty()) piece = text.substr(at, kLineBytes);  // damaged text: bytes as they come
        lines += piece + "\n";
        at += piece.size();
    }
    return lines;
}

bool MessageNode::initBubble(bool mine, const std::string& text, const std::string& messageId) {
    if (!Node::init()) return false;
    engine::Node* root = engine::LayoutLoader::createNode(kLayout);
    if (root == nullptr) {
        engine::log("MessageNode: %s could not be loaded", kLayout);
        return false;
    }
    engine::Node* own = root->getChildByName("myMessageNode");
    engine::Node* partner = root->getChildByName("friendMessageNode");
    engine::Node* group = mine ? own : partner;
    box_ = group ? engine::ui::NodeFinder::findAs<engine::ui::Layout>(group, "msgBox") : nullptr;
    label_ = group ? engine::ui::NodeFinder::findAs<engine::ui::Text>(group, "txt") : nullptr;
    author_ = group ? engine::ui::NodeFinder::findAs<engine::ui::Text>(group, "txtAuthor") : nullptr;
    // The box and label are required; the author label may be missing, in which case setAuthor()
    // does nothing.
    if (box_ == nullptr || label_ == nullptr) {
        engine::log("MessageNode: %s lacks its bubble", kLayout);
        return false;
    }
    addChild(root);
    if (own) own->setVisible(mine);
    if (partner) partner->setVisible(!mine);
    mine_ = mine;
    text_ = text;
    messageId_ = messageId;
    box_->setPressZoomEnabled(false);

    label_->setString(lineText(text));
    const engine::Size measured = label_->getContentSize();
    // The same byte limit as in lineText() picks the fixed or the measured height. A label 120
    // high gives a box of 150 and an entry of 160; in both cases the entry is 10 taller than its
    // box.
    if (text.size() <= kLineBytes) {
        box_->setContentSize(engine::Size(measured.width + kBoxPadding, kOneLineBoxHeight));
        entryHeight_ = kOneLineEntryHeight;
    } else {
        box_->setContentSize(engine::Size(measured.width + kBoxPadding, measured.height + kBoxExtraHeight));
        entryHeight_ = measured.height + kEntryExtraHeight;
    }
    // The text over the box's middle (it stands beside the box, not in it,
    // so that a touch on the words is one on the box).
    const engine::Size boxSize = box_->getContentSize();
    const engine::Vec2 anchor = box_->getAnchorPoint();
    // Moves from the box's anchor point to its middle: with anchor x at 1 and a width of 200 the
    // shift is -100, with 0.5 it is 0.
    label_->setPosition(box_->getPosition() + engine::Vec2((0.5f - anchor.x) * boxSize.width,
                                                           (0.5f - anchor.y) * boxSize.height));

    // Only the partner's words can be reported.
    if (!mine) {
        box_->setSwallowTouches(false);
        screen::bindLongPress(box_, kLongPress, screen::PressHandlers{nullptr, nullptr, [this] { showBlockUserPopup(); }});
    }
    return true;
}

void MessageNode::setAuthor(const std::string& name) {
    if (author_ == nullptr) return;
    author_->setString(name);
    constexpr float kGap = 12.0f;
    // Measured from the label, which stands at the box's middle: a box 147 wide puts the name 73.5
    // + 12 = 85.5 away. The anchor makes the name grow away from the box.
    const float half = box_->getContentSize().width / 2.0f + kGap;
    // Own bubbles stand on the right of the turned list, the partner's on the left.
    author_->setAnchorPoint(engine::Vec2(mine_ ? 1.0f : 0.0f, 0.5f));
    author_->setPosition(label_->getPosition() + engine::Vec2(mine_ ? -half : half, 0.0f));
}

void MessageNode::showBlockUserPopup() {
    // Copies, not `this`, go into the question, since the bubble may be gone from the list before
    // the player answers.
    const std::string messageId = messageId_;
    const std::string text = text_;
    chatpopup::ask(chatpopup::runningScreenPopup(), "Report Message!",
                   "You can choose to report this message.\nThis will be reviewed by our administrator.",
                   [messageId, text] {
                       // The server knows the message by its id; the sender is not sent.
                       ServerHandler::getInstance()->reportUserMessage(0, messageId, text, kPrivateChatType);
                   });
}
