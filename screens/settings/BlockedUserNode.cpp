/*
 * Builds one row of the blocked list from a layout and a borrowed player record, and asks for a
 * confirmation before it hands that record to the callback it was given. Creation fills in the
 * texts and the button at once, while a Facebook picture is left to a scheduled step. The question
 * goes through the running scene's common pop-up, whose recent type doubles as the lock against a
 * second confirmation.
 */
#include "screens/settings/BlockedUserNode.h"

#include <new>
#include <string>

#include "core/BuddyDetail.h"
#include "core/SceneRoute.h"
#include "core/VNDataManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "screens/PlayerRowParts.h"
#include "ui/CommonPopup.h"
#include "ui/ScreenBindings.h"
#include "ui/VNScene.h"

BlockedUserNode* BlockedUserNode::create(const BuddyDetail* detail, int serial, Unblock unblock) {
    if (detail == nullptr) {
        engine::log("BlockedUserNode: no player for the row");
        return nullptr;
    }
    auto* row = new (std::nothrow) BlockedUserNode();
    if (row == nullptr) return nullptr;
    row->detail_ = detail;
    row->unblock_ = std::move(unblock);
    // The record has to be stored before this call, which reads the name and the Facebook id
    // through it.
    if (!row->initRow(serial)) {
        row->release();
        return nullptr;
    }
    row->autorelease();
    return row;
}

bool BlockedUserNode::initRow(int serial) {
    if (!engine::Node::init()) return false;
    engine::Node* root = engine::LayoutLoader::createNode(kLayout);
    if (root == nullptr) {
        engine::log("BlockedUserNode: layout %s missing", kLayout);
        return false;
    }
    addChild(root);
    serialText_ = engine::ui::NodeFinder::findAs<engine::ui::Text>(root, "serialNumberLabel");
    updateSerialNumber(serial);
    auto* name = engine::ui::NodeFinder::findAs<engine::ui::Text>(root, "playerName");
    playerrow::showName(name, detail_->name);
    screen::bindButton(root, "btnUnblock", [this] { onUnBlockUserButtonPressed(); });
    if (engine::Node* band = root->getChildByName("gold")) band->setVisible(true);
    const engine::Color4B gold(132, 112, 24, 255);
    for (engine::ui::Text* text : {serialText_, name})
        if (text != nullptr) text->enableOutline(gold, 4);

    profileBaseNode_ = engine::ui::NodeFinder::find(root, "profileBaseNode");
    // A Facebook id of 0 means there is no picture to fetch, so the row shows the layout's male
    // icon instead.
    if (detail_->facebookId != 0) {
        scheduleOnce([this](float dt) { scheduleProfilePic(dt); }, 0.0f, kPictureKey);
    } else if (profileBaseNode_ != nullptr) {
        if (engine::Node* avatar = profileBaseNode_->getChildByName("Player_icon_Male")) avatar->setVisible(true);
    }
    return true;
}

void BlockedUserNode::updateSerialNumber(int serial) {
    if (serialText_ != nullptr) serialText_->setString(std::to_string(serial) + ".");
}

void BlockedUserNode::onUnBlockUserButtonPressed() { showUnBlockUserPopup(); }

void BlockedUserNode::showUnBlockUserPopup() {
    auto* screen = dynamic_cast<VNScene*>(engine::Director::getInstance()->getRunningScene());
    CommonPopup* popup = screen != nullptr ? screen->getCommonPopup() : nullptr;
    // One confirmation at a time.
    if (popup == nullptr || popup->getRecentPopupType() == CommonPopupTypeAlert) return;
    popup->show(2, "UNBLOCK USER", "Are you want to unblock the \n" + detail_->name, "YES", "NO",
                [this, popup] {
                    // Both answers have to free the type, or the check above would turn away later
                    // taps.
                    popup->setRecentPopupType(CommonPopupTypeNone);
                    if (unblock_) unblock_(*detail_);
                },
                [popup] { popup->setRecentPopupType(CommonPopupTypeNone); }, 0.0f);
    // From here until YES or NO that check returns early, for this row and the others alike, as
    // they share the scene's pop-up.
    popup->setRecentPopupType(CommonPopupTypeAlert);
}

void BlockedUserNode::getBlockedUserCount(const ServerHandler::BuddyList& list) {
    // With one blocked player left the blocked players route is opened again; with none left it is
    // the settings.
    VNDataManager::getInstance()->openRoute(list.empty() ? SceneRoute::Settings : SceneRoute::BlockedPlayers);
}

void BlockedUserNode::scheduleProfilePic(float) {
    unschedule(kPictureKey);
    playerrow::addRowPicture(profileBaseNode_, detail_->facebookId);
}
