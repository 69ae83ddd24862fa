/*
 * Builds a request card from a layout and turns the first button press into one answer. The press
 * updates the card's own request copy, shrinks the card and only then calls the owner, which
 * therefore sees the new state and height. fitToBase() derives positions and entry height from the
 * box, so it must run after each change of the box's size.
 */
#include "screens/chat/GameRequestNode.h"

#include <new>

#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "ui/ScreenBindings.h"

namespace {
// From the top of the box: the title, the message and the buttons' middles.
constexpr float kTitleDepth = 45.0f;
constexpr float kMessageDepth = 115.0f;
constexpr float kButtonsHeight = 65.0f;
}  // namespace

GameRequestNode* GameRequestNode::create(const Notification& request, AnswerCallback onAnswer) {
    auto* card = new (std::nothrow) GameRequestNode();
    if (card == nullptr) return nullptr;
    if (!card->initCard(request, std::move(onAnswer))) {
        // The new object is still owned here, so a failed setup releases it by hand; on success
        // autorelease() leaves it to the caller to retain or add to a parent.
        card->release();
        return nullptr;
    }
    card->autorelease();
    return card;
}

bool GameRequestNode::initCard(const Notification& request, AnswerCallback onAnswer) {
    if (!Node::init()) return false;
    engine::Node* root = engine::LayoutLoader::createNode(kLayout);
    if (root == nullptr) {
        engine::log("GameRequestNode: %s could not be loaded", kLayout);
        return false;
    }
    using engine::ui::NodeFinder;
    base_ = NodeFinder::findAs<engine::ui::Layout>(root, "popUpBase");
    title_ = NodeFinder::findAs<engine::ui::Text>(root, "txtPopUpTitle");
    message_ = NodeFinder::findAs<engine::ui::Text>(root, "txtmsg");
    accept_ = NodeFinder::findAs<engine::ui::Widget>(root, "btnAccept");
    reject_ = NodeFinder::findAs<engine::ui::Widget>(root, "btnReject");
    // These pointers are used unchecked by the rest of the class, so a layout missing one of them
    // fails the creation.
    if (base_ == nullptr || title_ == nullptr || message_ == nullptr || accept_ == nullptr || reject_ == nullptr) {
        engine::log("GameRequestNode: %s lacks its parts", kLayout);
        return false;
    }
    addChild(root);
    request_ = request;
    onAnswer_ = std::move(onAnswer);
    title_->setString("Game Room Request (" + std::to_string(request.roomUserId) + ")");
    message_->setString(request.message);
    // A request answered earlier gets the small look, and its buttons are never bound.
    if (request.state != NotificationStateUnanswered) {
        decreaseHeight();
        return true;
    }
    screen::bindButton(accept_, [this] { acceptButtonPressed(); });
    screen::bindButton(reject_, [this] { rejectButtonPressed(); });
    fitToBase();
    return true;
}

// Depths count down from the top edge while y grows upwards: in a box 200 high the title stands at
// 155 and the message at 85. The entry height at scale 0.8 is 200 * 0.8 + 10 * 0.8 = 168.
void GameRequestNode::fitToBase() {
    const engine::Size size = base_->getContentSize();
    title_->setPosition(engine::Vec2(size.width / 2.0f, size.height - kTitleDepth));
    message_->setPosition(engine::Vec2(size.width / 2.0f, size.height - kMessageDepth));
    accept_->setPositionY(kButtonsHeight);
    reject_->setPositionY(kButtonsHeight);
    entryHeight_ = size.height * getScaleY() + kMargin * getScaleY();
}

void GameRequestNode::decreaseHeight() {
    accept_->setVisible(false);
    reject_->setVisible(false);
    base_->setContentSize(engine::Size(kAnsweredWidth, kAnsweredHeight));
    fitToBase();
}

void GameRequestNode::acceptButtonPressed() { answer(true); }

void GameRequestNode::rejectButtonPressed() { answer(false); }

void GameRequestNode::answer(bool accepted) {
    // A second touch on the other button while the first answer is on its
    // way must not answer twice.
    if (request_.state != NotificationStateUnanswered) return;
    request_.state = accepted ? NotificationStateAccepted : NotificationStateRejected;
    request_.message = accepted ? kAcceptedText : kRejectedText;
    message_->setString(request_.message);
    decreaseHeight();
    if (onAnswer_) {
        // The local copy keeps the function alive during the call, even if the owner removes this
        // card in it.
        auto callback = onAnswer_;
        callback(request_, accepted);
    }
}

void GameRequestNode::setScale(float scale) {
    const float before = getScaleY();
    engine::Node::setScale(scale);
    // Rescales the height already worked out: 210 at scale 1 becomes 168 at 0.8. An old scale of 0
    // is left out because it would divide by zero.
    if (before != 0.0f) entryHeight_ = entryHeight_ / before * scale;
}
