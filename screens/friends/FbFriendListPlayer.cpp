/*
 * Builds one friend's row from a layout and keeps it current by polling the shared BuddyDetail
 * record on a timer, so code that changes the record need not tell the row. Three groups of
 * buttons lie in the same row and the visible one is the row's node type. Add and delete switch
 * the group first and then call the owner, which may switch it back. Only the base node is
 * required; other layout nodes may be null and are tested at use.
 */
#include "screens/friends/FbFriendListPlayer.h"

#include <new>

#include "core/BuddyDetail.h"
#include "core/DisplayText.h"
#include "core/UserDefaultManager.h"
#include "online/VNFacebookManager.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "screens/PlayerRowParts.h"
#include "screens/chat/MessagePopup.h"
#include "ui/ScreenBindings.h"

using engine::ui::NodeFinder;

namespace {
// The order is the node type: setNodeType uses it as the index, and initRow binds the add button
// in group 0 and the delete button in group 2.
constexpr const char* kGroupNames[3] = {"msgAndAddNode", "msgNode", "msgAndDeleteNode"};
}

// Returns null without a detail, so the other methods can read detail_ unchecked. A row that fails
// to load is released here, and a good one is autoreleased for the caller to attach.
FbFriendListPlayer* FbFriendListPlayer::create(const BuddyPtr& detail, PlayerCallback onAdd, PlayerCallback onDelete,
                                               FbPlayerNodeType type, MessagePopup* chatWindow) {
    if (!detail) return nullptr;
    auto* row = new (std::nothrow) FbFriendListPlayer();
    if (row == nullptr) return nullptr;
    if (!row->initRow(detail, std::move(onAdd), std::move(onDelete), type, chatWindow)) {
        row->release();
        return nullptr;
    }
    row->autorelease();
    return row;
}

// The scheduled lambdas capture this and must not run once the row is gone.
FbFriendListPlayer::~FbFriendListPlayer() { unscheduleAllCallbacks(); }

bool FbFriendListPlayer::initRow(const BuddyPtr& detail, PlayerCallback onAdd, PlayerCallback onDelete,
                                 FbPlayerNodeType type, MessagePopup* chatWindow) {
    if (!Node::init()) return false;
    engine::Node* root = engine::LayoutLoader::createNode(kLayout);
    base_ = root != nullptr ? NodeFinder::find(root, "buddyBase") : nullptr;
    if (base_ == nullptr) {
        engine::log("FbFriendListPlayer: %s could not be loaded", kLayout);
        return false;
    }
    addChild(root);
    detail_ = detail;
    onAdd_ = std::move(onAdd);
    onDelete_ = std::move(onDelete);
    chatWindow_ = chatWindow;

    // Each group has its own message button and unread dot, so both are looked up three times.
    for (int i = 0; i < 3; ++i) {
        groups_[i] = NodeFinder::find(base_, kGroupNames[i]);
        if (groups_[i] == nullptr) continue;
        unread_[i] = NodeFinder::find(groups_[i], "newNotification");
        screen::bindButton(groups_[i], "messageButton", [this] { onMessageButtonPressed(); });
    }
    if (groups_[0] != nullptr) screen::bindButton(groups_[0], "addButton", [this] { onAddButtonPressed(); });
    if (groups_[2] != nullptr) screen::bindButton(groups_[2], "deleteButton", [this] { onDeleteButtonPressed(); });
    status_ = NodeFinder::findAs<engine::ui::Text>(base_, "onlineStatusLabel");
    if (status_ != nullptr) {
        online_ = NodeFinder::find(status_, "online");
        offline_ = NodeFinder::find(status_, "offline");
        busy_ = NodeFinder::find(status_, "busy");
    }
    picturePlace_ = NodeFinder::find(base_, "profilePicPH");
    maleIcon_ = NodeFinder::find(base_, "Player_icon_Male");
    femaleIcon_ = NodeFinder::find(base_, "Player_icon_Female");
    name_ = NodeFinder::findAs<engine::ui::Text>(base_, "playerNameLabel");
    starOn_ = screen::bindButton(base_, "starIconEnable", [this] { onFavouriteButtonPressed(); });
    starOff_ = screen::bindButton(base_, "starIconDisable", [this] { onFavouriteButtonPressed(); });

    // Stored under the user id, the same key that onFavouriteButtonPressed writes.
    favourite_ = UserDefaultManager::getInstance()->getFavoriteStateForFacbookId(detail_->userId);
    showStars();
    if (name_ != nullptr) name_->setString(getValidName(detail_->name, kNameLength));
    setNodeType(type);
    // Run once by hand so the row is complete before the timer's first turn.
    refreshNode(0.0f);
    schedule([this](float dt) { refreshNode(dt); }, kRefreshInterval, kRefreshKey);
    return true;
}

// Hides all groups before showing one. A type outside 0 to 2 leaves none visible, and getNodeType
// then returns -1.
void FbFriendListPlayer::setNodeType(int type) {
    for (engine::Node* group : groups_)
        if (group != nullptr) group->setVisible(false);
    if (type >= 0 && type < 3 && groups_[type] != nullptr) groups_[type]->setVisible(true);
}

int FbFriendListPlayer::getNodeType() const {
    for (int i = 0; i < 3; ++i)
        if (groups_[i] != nullptr && groups_[i]->isVisible()) return i;
    return -1;
}

engine::Node* FbFriendListPlayer::getGroup(int type) const { return type >= 0 && type < 3 ? groups_[type] : nullptr; }

std::uint64_t FbFriendListPlayer::getPLayerUserID() const { return detail_->userId; }

engine::Node* FbFriendListPlayer::getStatusIcon(int status) const {
    switch (status) {
        case 1: return online_;
        case 2: return offline_;
        case 3: return busy_;
        default: return nullptr;
    }
}

// Hides the icons and pictures first, then shows those that fit the record now. Status 1 to 3
// picks the word at status - 1, so 3 gives "Busy"; any other value shows no icon and leaves the
// last word standing. The length limit applies to the name alone, before the tag is added: "Ana"
// with tag "T12" reads "Ana (T12)".
void FbFriendListPlayer::refreshNode(float) {
    for (engine::Node* icon : {online_, offline_, busy_})
        if (icon != nullptr) icon->setVisible(false);
    if (name_ != nullptr) {
        std::string shown = getValidName(detail_->name, kNameLength);
        if (detail_->userId != 0) shown += " (" + detail_->tag + ")";
        name_->setString(shown);
    }
    static const char* const kStatusWords[] = {"Online", "Offline", "Busy"};
    if (detail_->status >= 1 && detail_->status <= 3) {
        if (status_ != nullptr) status_->setString(kStatusWords[detail_->status - 1]);
        if (engine::Node* icon = getStatusIcon(detail_->status)) icon->setVisible(true);
    }
    showUnread(detail_->hasNewMessage);
    for (engine::Node* node : {picturePlace_, maleIcon_, femaleIcon_})
        if (node != nullptr) node->setVisible(false);
    if (detail_->isPictureVisible && detail_->facebookId != 0) {
        if (picturePlace_ != nullptr) picturePlace_->setVisible(true);
        // The refresh repeats, so both tests are needed to keep the picture from being requested
        // again while it waits or after it was started.
        if (!pictureLoaded_ && !isScheduled(kPictureKey))
            scheduleOnce([this](float dt) { scheduleProfilePic(dt); }, 0.0f, kPictureKey);
    } else if (engine::Node* icon = detail_->isMale ? maleIcon_ : femaleIcon_) {
        icon->setVisible(true);
    }
}

void FbFriendListPlayer::scheduleProfilePic(float) {
    if (pictureLoaded_) return;
    // Set before the nodes are checked, so the row makes one attempt however it ends.
    pictureLoaded_ = true;
    engine::Node* stencil = NodeFinder::find(base_, "blueBase");
    if (stencil == nullptr || picturePlace_ == nullptr) return;
    // The frame cuts the picture; it is not drawn itself.
    stencil->retain();
    // The retain above keeps the node alive here, where it loses its parent. Its old position
    // belonged to that parent and is reset.
    stencil->removeFromParent();
    stencil->setPosition(engine::Vec2());
    stencil->setOpacity(0);
    stencil->setVisible(true);
    playerrow::addSocialPicture(picturePlace_, stencil, detail_->facebookId, kPictureScale);
    stencil->release();
}

void FbFriendListPlayer::showStars() {
    if (starOn_ != nullptr) starOn_->setVisible(favourite_);
    if (starOff_ != nullptr) starOff_->setVisible(!favourite_);
}

// The stars stay hidden through later refreshes, because refreshNode does not touch them.
void FbFriendListPlayer::hideFavouriteStars() {
    if (starOn_ != nullptr) starOn_->setVisible(false);
    if (starOff_ != nullptr) starOff_->setVisible(false);
}

// Sets the dot in all three groups, so it is still right after add or delete switches the visible
// one.
void FbFriendListPlayer::showUnread(bool shown) {
    for (engine::Node* dot : unread_)
        if (dot != nullptr) dot->setVisible(shown);
}

bool FbFriendListPlayer::isUnreadShown() const {
    const int type = getNodeType();
    // The type is tested first, as -1 must not index the array.
    return type >= 0 && unread_[type] != nullptr && unread_[type]->isVisible();
}

// --- the buttons ---------------------------------------------------------------------

void FbFriendListPlayer::onFavouriteButtonPressed() {
    favourite_ = !favourite_;
    UserDefaultManager::getInstance()->setFavoriteStateForFacbookId(detail_->userId, favourite_);
    VNFacebookManager* social = VNFacebookManager::sharedManager();
    // A player found by tag may be unknown to the social manager; then only the stored flag
    // changes and no list is reordered.
    if (VNFacebookManager::BuddyPtr known = social->getBuddyDetailByUserId(detail_->userId)) {
        known->isFavourite = favourite_;
        social->reorderBuddyList();
    }
    showStars();
}

void FbFriendListPlayer::onAddButtonPressed() {
    // Must come before the callback: when the room is full the owner sets the row back to add, and
    // a later switch here would undo that.
    setNodeType(FbPlayerNodeTypeDeleteAndMessage);
    // The list may rebuild itself in the callback: the record is held here.
    const BuddyPtr detail = detail_;
    // The callback is copied to a local too, so it stays valid if the row is destroyed while it
    // runs. No member is used afterwards.
    if (PlayerCallback callback = onAdd_) callback(detail);
}

void FbFriendListPlayer::onDeleteButtonPressed() {
    setNodeType(FbPlayerNodeTypeAddAndMessage);
    const BuddyPtr detail = detail_;
    if (PlayerCallback callback = onDelete_) callback(detail);
}

void FbFriendListPlayer::onMessageButtonPressed() {
    if (chatWindow_ == nullptr) return;
    // An unread message opens the history and is marked read in both the record and the stored
    // flag; otherwise the next refresh would show the dot again. With nothing unread, the send
    // view opens.
    if (detail_->hasNewMessage) {
        detail_->hasNewMessage = false;
        UserDefaultManager::getInstance()->setNewNotificationForFacbookId(detail_->userId, false);
        showUnread(false);
        chatWindow_->showHistoryView(detail_->userId);
        return;
    }
    chatWindow_->showSendView(detail_->userId);
}
