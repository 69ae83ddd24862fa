/*
 * Builds and drives one inbox row. create runs initRow, which loads the layout, finds its nodes,
 * connects the press handlers and starts a repeating refresh of the picture or icon. A tap ends in
 * selectPlayer, which calls the owner back and then changes the look, while a long hold ends in
 * the block question. The player record is shared with the rest of the program, so the row reads
 * its flags again at each refresh. A row does not clear the look of others: the owner calls
 * setInactive on the one selected before.
 */
#include "screens/chat/NotificationListPlayer.h"

#include <new>

#include "core/BuddyDetail.h"
#include "core/UserDefaultManager.h"
#include "online/ServerHandler.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Utf8.h"
#include "screens/chat/ChatPopups.h"
#include "ui/ScreenBindings.h"
#include "ui/SocialPictureAddress.h"
#include "ui/SpriteFromUrl.h"

namespace {
const engine::Color4B kOutline{255, 255, 255, 255};
const engine::Color3B kSelectedColour{40, 110, 180};
constexpr int kBlockType = 1;
}  // namespace

// The new row starts with one reference. A failed initRow releases it, which destroys the row, and
// a good one is autoreleased, so the caller has to add it to a parent or retain it.
NotificationListPlayer* NotificationListPlayer::create(const BuddyPtr& player, SelectCallback onSelect) {
    if (!player) return nullptr;
    auto* row = new (std::nothrow) NotificationListPlayer();
    if (row == nullptr) return nullptr;
    if (!row->initRow(player, std::move(onSelect))) {
        row->release();
        return nullptr;
    }
    row->autorelease();
    return row;
}

// The panel and the name are required, because later methods use them without a check. The other
// nodes may be missing from the layout, which is why each use of them tests for null.
bool NotificationListPlayer::initRow(const BuddyPtr& player, SelectCallback onSelect) {
    if (!Node::init()) return false;
    engine::Node* root = engine::LayoutLoader::createNode(kLayout);
    if (root == nullptr) {
        engine::log("NotificationListPlayer: %s could not be loaded", kLayout);
        return false;
    }
    using engine::ui::NodeFinder;
    panel_ = NodeFinder::findAs<engine::ui::Layout>(root, "notificationPanel");
    name_ = NodeFinder::findAs<engine::ui::Text>(root, "playerNameLabel");
    if (panel_ == nullptr || name_ == nullptr) {
        engine::log("NotificationListPlayer: %s lacks its panel or name", kLayout);
        return false;
    }
    picturePlace_ = NodeFinder::find(root, "profilePicPH");
    maleIcon_ = NodeFinder::find(root, "Player_icon_Male");
    femaleIcon_ = NodeFinder::find(root, "Player_icon_Female");
    selectedBase_ = NodeFinder::find(root, "profileBaseActiveChat");
    unselectedBase_ = NodeFinder::find(root, "profileBaseInactiveChat");
    unreadMark_ = NodeFinder::find(root, "notificationIcon");
    mask_ = NodeFinder::find(root, "blueBase");
    addChild(root);
    player_ = player;
    onSelect_ = std::move(onSelect);

    panel_->setPressZoomEnabled(false);
    // Touches pass on to the list underneath, so a drag that starts on a row can still scroll it.
    panel_->setSwallowTouches(false);
    screen::bindLongPress(panel_, kLongPress,
                          screen::PressHandlers{[this] { onPressBegan(); },
                                                [this] {
                                                    screen::playClick();
                                                    selectPlayer(true);
                                                },
                                                [this] { onHeld(); }});
    if (unselectedBase_) unselectedBase_->setVisible(true);
    if (selectedBase_) selectedBase_->setVisible(false);
    if (unreadMark_) unreadMark_->setVisible(false);

    fullName_ = player->name;
    // The limit counts bytes, not characters: a 15-byte name is shown whole and a 16-byte one is
    // cut, so accented names reach it with fewer letters. fullName_ keeps the whole name for the
    // block question.
    name_->setString(fullName_.size() > kNameBytes ? engine::ui::Utf8::bytePrefix(fullName_, kNameBytes) : fullName_);
    // The unread state comes from the player record, so a row built anew by a list rebuild gets
    // its mark back.
    if (player->hasNewMessage) setNotificationFromBuddy();

    // Run once by hand, so that the right picture or icon shows before the timer's first call. It
    // reads player_, which must be set by now.
    refreshNode(0.0f);
    schedule([this](float dt) { refreshNode(dt); }, kRefreshInterval, "refreshNode");
    return true;
}

// Hides all three nodes, then shows the one that fits the record now. A player whose picture is
// visible but whose facebookId is 0 gets a gender icon. The picture is built the first time it is
// wanted and later calls just show it.
void NotificationListPlayer::refreshNode(float) {
    if (picturePlace_) picturePlace_->setVisible(false);
    if (maleIcon_) maleIcon_->setVisible(false);
    if (femaleIcon_) femaleIcon_->setVisible(false);
    if (player_->isPictureVisible && player_->facebookId != 0) {
        if (!pictureMade_) setProfilePic();
        if (picturePlace_) picturePlace_->setVisible(true);
    } else if (player_->isMale) {
        if (maleIcon_) maleIcon_->setVisible(true);
    } else if (femaleIcon_) {
        femaleIcon_->setVisible(true);
    }
}

// The flag is set before the checks, so a row without the needed nodes does not try again at each
// refresh. The test that keeps this to one run is in refreshNode.
void NotificationListPlayer::setProfilePic() {
    pictureMade_ = true;
    if (picturePlace_ == nullptr || mask_ == nullptr) return;
    // The mask cuts the picture and is not shown itself.
    mask_->retain();
    mask_->removeFromParent();
    // The mask now lies in the clipping node's own space, where the picture also sits at the
    // origin, so its old layout offset has to go.
    mask_->setPosition(engine::Vec2());
    mask_->setVisible(true);
    engine::ClippingNode* clip = engine::ClippingNode::create(mask_);
    mask_->release();
    if (clip == nullptr) return;
    clip->setAlphaThreshold(kPictureAlphaThreshold);
    const std::string address = socialPictureAddress(player_->facebookId);
    if (SpriteFromUrl* picture = SpriteFromUrl::create(address.c_str(), kPicturePlaceholder, true, false, false)) {
        picture->setScale(kPictureScale);
        clip->addChild(picture);
    }
    picturePlace_->addChild(clip);
}

// The callback runs before the look is set, and the order matters: the inbox answers it by calling
// setInactive on the partner selected before. When the selected row is tapped again that is this
// same row, and the lines below give it its look back.
void NotificationListPlayer::selectPlayer(bool callBack) {
    if (callBack && onSelect_) {
        // The copy keeps the function object alive through the call even if onSelect_ changes
        // meanwhile.
        auto callback = onSelect_;
        callback(player_->userId);
    }
    panel_->setBackgroundColorType(engine::ui::Layout::BackgroundColorType::Solid);
    panel_->setBackgroundColor(kSelectedColour);
    player_->hasNewMessage = false;
    // The stored flag is keyed by userId, not by facebookId, and is cleared along with the one in
    // the record.
    UserDefaultManager::getInstance()->setNewNotificationForFacbookId(player_->userId, false);
    if (unreadMark_) unreadMark_->setVisible(false);
    if (selectedBase_) selectedBase_->setVisible(true);
    if (unselectedBase_) unselectedBase_->setVisible(false);
    name_->disableOutline();
}

// Changes the look alone and leaves the record's hasNewMessage as it is.
void NotificationListPlayer::setNotificationFromBuddy() {
    if (unreadMark_) unreadMark_->setVisible(true);
    name_->enableOutline(kOutline, 1);
}

// Undoes the selected look and drops the name's outline, but leaves the unread mark as it stands.
void NotificationListPlayer::setInactive() {
    panel_->setBackgroundColorType(engine::ui::Layout::BackgroundColorType::None);
    panel_->setTouchEnabled(true);
    if (selectedBase_) selectedBase_->setVisible(false);
    if (unselectedBase_) unselectedBase_->setVisible(true);
    name_->disableOutline();
}

// The selection has no flag of its own: the visible base is the state. Without that node in the
// layout the answer is false.
bool NotificationListPlayer::isSelected() const { return selectedBase_ != nullptr && selectedBase_->isVisible(); }

bool NotificationListPlayer::isUnreadShown() const { return unreadMark_ != nullptr && unreadMark_->isVisible(); }

engine::Vec2 NotificationListPlayer::listPosition() const {
    // The row sits in the list's inner container, which moves as the list scrolls.
    const engine::Node* container = getParent();
    return container != nullptr ? container->getPosition() : engine::Vec2();
}

void NotificationListPlayer::onPressBegan() { pressListPosition_ = listPosition(); }

// Compares where the list is now with where it was when the press began. A list that moved 12
// units still counts as held and the question opens; one that moved 20 or more was being scrolled.
void NotificationListPlayer::onHeld() {
    if (listPosition().distance(pressListPosition_) >= kScrollTolerance) return;
    showBlockUserPopup();
}

void NotificationListPlayer::showBlockUserPopup() {
    // The answer holds the player record and not the row, since a list rebuild may destroy the row
    // while the question is open. isBlocked is set right after the request, without looking at a
    // result.
    BuddyPtr player = player_;
    chatpopup::ask(chatpopup::runningScreenPopup(), "BLOCK USER", "Are you want to block the \n" + fullName_,
                   [player] {
                       ServerHandler::getInstance()->blockUser(player->userId, nullptr, kBlockType);
                       player->isBlocked = true;
                   });
}
