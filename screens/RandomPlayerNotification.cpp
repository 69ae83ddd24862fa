/*
 * Builds a card from two layouts, hanging the player icon inside the card's own placeholder, and
 * refills that one card for each player it is given. Setup fails as a whole if the name, the rank
 * or the picture's place is missing, so the later setter uses those three without checking them.
 * The gender icons stay optional. Showing and hiding are timeline clips and do not touch the
 * contents.
 */
#include "screens/RandomPlayerNotification.h"

#include <string>

#include "core/BuddyDetail.h"
#include "core/DisplayText.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Widget.h"
#include "ui/SocialPictureAddress.h"
#include "ui/SpriteFromUrl.h"

using engine::ui::NodeFinder;

namespace {
constexpr float kPictureAlphaThreshold = 0.35f;
}  // namespace

// The new card starts with one reference of its own: autorelease hands it to the engine on
// success, and release gives it up when init fails.
RandomPlayerNotification* RandomPlayerNotification::create() {
    auto* card = new RandomPlayerNotification();
    if (card->init()) {
        card->autorelease();
        return card;
    }
    card->release();
    return nullptr;
}

bool RandomPlayerNotification::init() {
    if (!engine::Node::init()) return false;
    engine::Node* layout = clips_.load(this, kLayout, "rootNode");
    if (layout == nullptr) return false;

    engine::Node* iconPlace = NodeFinder::find(layout, "playerIcon_PH");
    engine::Node* icon = engine::LayoutLoader::createNode(kIconLayout);
    engine::Node* iconRoot = icon ? NodeFinder::find(icon, "rootNode") : nullptr;
    if (iconPlace == nullptr || iconRoot == nullptr) {
        engine::log("RandomPlayerNotification: no place for the player icon");
        return false;
    }
    iconPlace->addChild(icon);
    name_ = NodeFinder::findAs<engine::ui::Text>(iconRoot, "Player_Name");
    if (engine::Node* indicator = NodeFinder::find(iconRoot, "roundStartIndicator")) indicator->setVisible(false);
    // The icon's touch panel is switched off, since the card binds no action to it.
    if (auto* touch = NodeFinder::findAs<engine::ui::Widget>(iconRoot, "touchPanel")) touch->setTouchEnabled(false);
    if (engine::Node* place = NodeFinder::find(iconRoot, "Player_Profile_PH")) {
        // The frame image serves as the stencil: the picture is drawn just where the frame's alpha
        // passes the threshold, which trims it to the frame's shape.
        pictureClip_ = engine::ClippingNode::create(NodeFinder::find(iconRoot, "inner_frame"));
        pictureClip_->setAlphaThreshold(kPictureAlphaThreshold);
        place->addChild(pictureClip_);
    }
    femaleIcon_ = NodeFinder::find(iconRoot, "Player_icon_Female");
    maleIcon_ = NodeFinder::find(iconRoot, "Player_icon_Male");
    // The seat icon's other marks have no place on the card.
    for (const char* mark : {"Player_icon_AI_Male", "Player_icon_AI_Female", "nodeRank", "looserMark", "winnerGlow",
                             "Timer"})
        if (engine::Node* node = iconRoot->findDescendantByName(mark)) node->setVisible(false);
    rank_ = NodeFinder::findAs<engine::ui::Text>(layout, "txtRank");
    if (name_ == nullptr || rank_ == nullptr || pictureClip_ == nullptr) {
        engine::log("RandomPlayerNotification: layout %s lacks the name, the rank or the picture's place", kLayout);
        return false;
    }
    return true;
}

void RandomPlayerNotification::setBuddyDetail(const BuddyDetail& detail, int rank, bool global) {
    // The card is reused, so what the last player left visible is hidden before the new choice is
    // made.
    for (engine::Node* node : {maleIcon_, femaleIcon_, static_cast<engine::Node*>(pictureClip_)})
        if (node != nullptr) node->setVisible(false);
    pictureClip_->removeAllChildren();
    // An id of 0 counts as having no picture. Such a player, or one whose picture is not to be
    // shown, gets the icon of their gender instead.
    if (detail.isPictureVisible && detail.facebookId != 0) {
        const std::string address = socialPictureAddress(detail.facebookId);
        if (SpriteFromUrl* picture = SpriteFromUrl::create(address.c_str(), kPicturePlaceholder, true, false, false)) {
            picture->setScale(kPictureScale);
            pictureClip_->addChild(picture);
        }
        pictureClip_->setVisible(true);
    } else if (engine::Node* icon = detail.isMale ? maleIcon_ : femaleIcon_) {
        icon->setVisible(true);
    }
    name_->setString(getValidName(detail.name, kNameLength, false));
    // Rank 5 with global set reads "Global: 5", otherwise "Friends: 5".
    rank_->setString((global ? "Global: " : "Friends: ") + std::to_string(rank));
    clips_.play("Appear");
}

void RandomPlayerNotification::hide() { clips_.play("Disappear"); }

void RandomPlayerNotification::show() { clips_.play("Appear"); }
