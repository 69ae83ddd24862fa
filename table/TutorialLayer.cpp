/*
 * Shows a tutorial bubble with a text and an Okay button, and can point at a card with an animated
 * hand. Showing a text holds the game's pause; Okay releases it, hides the layer and runs a
 * callback that is used once and may show the next bubble. The layout must supply the bubble and
 * the button, while the timeline, the hands and the label may be absent and are checked at each
 * use.
 */
#include "table/TutorialLayer.h"

#include "core/VNSoundManager.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/Button.h"
#include "table/Player.h"
#include "table/VNGameManager.h"
#include "ui/UIMangaer.h"

TutorialLayer* TutorialLayer::create() {
    auto* layer = new TutorialLayer();
    // autorelease() comes only after a successful init(), so a failed layer is deleted here and
    // nowhere else.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

TutorialLayer::~TutorialLayer() {
    if (timeline_) timeline_->release();
}

bool TutorialLayer::init() {
    if (!engine::Layer::init()) return false;
    engine::Node* root = engine::LayoutLoader::createNode(kLayout);
    if (!root) {
        engine::log("TutorialLayer: %s could not be loaded", kLayout);
        return false;
    }
    addChild(root);
    if (auto manager = UIMangaer::create(root)) manager->basicLayerSetup();
    timeline_ = engine::LayoutLoader::createTimeline(kLayout);
    if (timeline_) {
        // Later showTutorialLayer() calls play this timeline again, so the layer keeps its own
        // reference, which the destructor gives back.
        timeline_->retain();
        root->runAction(timeline_);
    }
    engine::Node* bottomRight = root->findDescendantByName("bottomRight");
    okay_ = bottomRight ? bottomRight->findDescendantByName("btnOkay") : nullptr;
    if (auto* button = dynamic_cast<engine::ui::Widget*>(okay_))
        button->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
            okayPressed(sender, type);
        });
    engine::Node* centre = root->findDescendantByName("centerPanel");
    dragHand_ = centre ? centre->findDescendantByName("Hand_AnimationCardDrag") : nullptr;
    tapHand_ = centre ? centre->findDescendantByName("Hand_AnimationTap") : nullptr;
    if (dragHand_) dragHand_->setVisible(false);
    if (tapHand_) tapHand_->setVisible(false);
    engine::Node* bottomCenter = root->findDescendantByName("bottomCenter");
    bubble_ = bottomCenter ? bottomCenter->findDescendantByName("popupBg") : nullptr;
    text_ = bubble_ ? bubble_->findDescendantByName("tutorialText") : nullptr;
    // showTutorialLayer() resizes the bubble without a null check, so a layout lacking it has to
    // fail here.
    if (!bubble_ || !okay_) {
        engine::log("TutorialLayer: the layout lacks its bubble or Okay button");
        return false;
    }
    // The fixed width of 1250 wraps the text, and the height of 0 lets the label grow with its
    // lines; the bubble's height is taken from that.
    label_ = engine::Label::createWithTTF("", "Fonts/Futura Round Bold.ttf", 36, engine::Size(1250, 0),
                                          engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    if (label_) {
        label_->setName("tutorialLabel");
        bubble_->addChild(label_);
    }
    setVisible(false);
    return true;
}

void TutorialLayer::showTutorialLayer(const std::string& text) {
    if (timeline_) timeline_->play("moveTutorialPopup", false);
    setVisible(true);
    if (manager_) manager_->pause.hold(GamePause::Tutorial);
    // Without a label the layer is still visible and Okay still ends the pause.
    if (!label_) return;
    label_->setString(text);
    const engine::Size labelSize = label_->getContentSize();
    // Measured after the new text is set: a label 90 high gives a bubble 110 high with the text
    // centred at 55. The width stays as it was.
    const engine::Size bubbleSize(bubble_->getContentSize().width, labelSize.height + 20.f);
    bubble_->setContentSize(bubbleSize);
    label_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label_->setPosition(engine::Vec2(bubbleSize.width / 2.f, bubbleSize.height / 2.f));
}

void TutorialLayer::okayPressed(engine::Ref*, engine::ui::TouchEventType type) {
    // The visibility test ignores a touch that ends after the layer is hidden, so one bubble
    // cannot be closed twice.
    if (type != engine::ui::TouchEventType::Ended || !isVisible()) return;
    VNSoundManager::getInstance()->playSoundSFX(1);
    if (dragHand_) dragHand_->setVisible(false);
    if (tapHand_) tapHand_->setVisible(false);
    if (timeline_) timeline_->pause();
    // Releasing the pause and hiding the layer must come before the callback; done afterwards,
    // they would undo the bubble it may have just opened.
    if (manager_) manager_->pause.releaseAll(GamePause::Tutorial);
    setVisible(false);
    // The callback may open the next bubble (and set a new callback).
    std::function<void()> callback = std::move(okayCallback_);
    // A moved-from function has no specified content, so it is emptied explicitly, and before the
    // call, because clearing it later would wipe a callback set by the next step.
    okayCallback_ = nullptr;
    if (callback) callback();
}

// Lines the hand up with the suggested card. The two have different parents, so the position goes
// through world space, and only x is taken, leaving the hand's height alone. With no suggested
// card the hand appears where it last was.
void TutorialLayer::cardDragAnimation() {
    if (!dragHand_) return;
    auto* seat = manager_ ? dynamic_cast<Player*>(manager_->getMainPlayer()) : nullptr;
    VNCard* card = seat ? seat->getSuggestedSprite() : nullptr;
    if (card && card->getParent() && dragHand_->getParent()) {
        const engine::Vec2 world = card->getParent()->convertToWorldSpace(card->getPosition());
        const engine::Vec2 local = dragHand_->getParent()->convertToNodeSpace(world);
        dragHand_->setPositionX(local.x);
    }
    dragHand_->setVisible(true);
}

void TutorialLayer::cardTapAnimation() {
    if (tapHand_) tapHand_->setVisible(true);
}
