/*
 * Builds one seat tile from the icon layout and switches its picture, gender icons, computer icons
 * and name to match the player detail it is given. init() looks the layout's parts up once and
 * keeps plain pointers to them; a part that is missing stays null and is skipped later. A seat
 * starts with the loading icon showing, and updatePlayerDetails() then fills it, passing a detail
 * with a non-zero user id through setBuddyDetails() and handling id 0 itself. Both write into the
 * shared detail, so its other holders see the changed name or picture flag too.
 */
#include "screens/WaitingRoomPlayer.h"

#include "core/DisplayText.h"
#include "core/UserDefaultManager.h"
#include "core/VNDataManager.h"
#include "online/ServerHandler.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Log.h"
#include "platform/engine/timeline/ActionTimeline.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Widget.h"
#include "table/PlayerTurnIndicator.h"
#include "table/TableClips.h"
#include "ui/SocialPictureAddress.h"
#include "ui/SpriteFromUrl.h"

namespace {
constexpr float kPictureAlphaThreshold = 0.35f;
constexpr float kPictureScale = 0.53f;
constexpr const char* kPicturePlaceholder = "Assets/Sample_300.png";
// A detail carrying this name is treated like one with no name: setBuddyDetails() gives it a
// random one.
constexpr const char* kBotPlayerName = "Bot Player";

void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}
}  // namespace

WaitingRoomPlayer::WaitingRoomPlayer() : detail_(std::make_shared<BuddyDetail>()) {
    // Id 1 rather than 0, because 0 stands for a computer identity in updatePlayerDetails().
    // isFree() does not look at this id but at the room player id.
    detail_->userId = kNobody;
}

WaitingRoomPlayer::~WaitingRoomPlayer() {
    if (timeline_) timeline_->release();
}

WaitingRoomPlayer* WaitingRoomPlayer::create() {
    auto* tile = new WaitingRoomPlayer();
    if (tile->init()) {
        tile->autorelease();
        return tile;
    }
    // Not yet autoreleased, so the tile still has its creation reference and this release frees
    // it.
    tile->release();
    return nullptr;
}

bool WaitingRoomPlayer::init() {
    if (!engine::Node::init()) return false;
    // A room without the icon layout still keeps its seats and details.
    const TableClips::Layout icon = TableClips::load(kLayout);
    if (icon.root) {
        addChild(icon.root);
        root_ = icon.root->findDescendantByName("rootNode");
        timeline_ = icon.timeline;
        // The tile's own reference, given back in the destructor, so that timeline_ stays valid
        // whether or not the action is still running.
        timeline_->retain();
        (root_ ? root_ : icon.root)->runAction(timeline_);
    } else {
        engine::log("WaitingRoomPlayer: %s could not be loaded", kLayout);
    }
    // Parts are searched below "rootNode" when the layout has one, else below the whole layout.
    // Without a layout the lookup gives null for each name, and the code below has to cope with
    // that.
    engine::Node* in = root_ ? root_ : icon.root;
    auto part = [in](const char* name) { return in ? in->findDescendantByName(name) : nullptr; };
    name_ = dynamic_cast<engine::ui::Text*>(part("Player_Name"));
    male_ = part("Player_icon_Male");
    female_ = part("Player_icon_Female");
    computerMale_ = part("Player_icon_AI_Male");
    computerFemale_ = part("Player_icon_AI_Female");
    loadingIcon_ = part("loadingIcon");
    show(part("roundStartIndicator"), false);
    // The waiting room's seats tell nothing about turns: no timer ring.
    indicator_ = std::make_unique<PlayerTurnIndicator>(timeline_, nullptr, nullptr, nullptr);
    show(loadingIcon_, true);
    if (auto* touch = dynamic_cast<engine::ui::Widget*>(part("touchPanel"))) touch->setTouchEnabled(false);
    if (engine::Node* place = part("Player_Profile_PH")) {
        // "inner_frame" is the stencil: the picture shows only where the frame's alpha is above
        // the threshold of 0.35.
        pictureClip_ = engine::ClippingNode::create(place->findDescendantByName("inner_frame"));
        if (pictureClip_) {
            pictureClip_->setAlphaThreshold(kPictureAlphaThreshold);
            place->addChild(pictureClip_);
        }
    }
    return true;
}

// Takes the layout's own part names. Null means either an unknown name or a part the layout lacks;
// the name itself must not be null.
engine::Node* WaitingRoomPlayer::getIcon(const char* name) const {
    const std::string wanted(name);
    if (wanted == "Player_icon_Male") return male_;
    if (wanted == "Player_icon_Female") return female_;
    if (wanted == "Player_icon_AI_Male") return computerMale_;
    if (wanted == "Player_icon_AI_Female") return computerFemale_;
    if (wanted == "loadingIcon") return loadingIcon_;
    return nullptr;
}

// Changes only the label and the clip; the detail and the taken flag stay as they are. The
// indicator exists only after init().
void WaitingRoomPlayer::setWaitingState() {
    if (name_) name_->setString("Waiting...");
    indicator_->waitingState();
}

// A null detail leaves the seat untouched. Otherwise the tile shares the caller's object rather
// than copying it, and the seat counts as taken from then on.
void WaitingRoomPlayer::updatePlayerDetails(DetailPtr detail) {
    if (!detail) return;
    detail_ = std::move(detail);
    taken_ = true;
    if (detail_->userId != 0) {
        setBuddyDetails(*detail_);
    } else {
        // A computer identity: never a picture.
        detail_->isPictureVisible = false;
        show(male_, false);
        show(female_, false);
        if (pictureClip_) pictureClip_->setVisible(false);
        show(computerMale_, detail_->isMale);
        show(computerFemale_, !detail_->isMale);
    }
    show(loadingIcon_, false);
    indicator_->popIcon();
    // Read only now because setBuddyDetails() may have replaced the name.
    if (name_) name_->setString(getValidName(detail_->name, kNameLength));
}

void WaitingRoomPlayer::setBuddyDetails(BuddyDetail& detail) {
    if (detail.userId == ServerHandler::getInstance()->userId) {
        // The local player as the settings know it.
        if (const BuddyDetail* mine = UserDefaultManager::getInstance()->getMyBuddyDetail()) {
            detail.name = mine->name;
            detail.facebookId = mine->facebookId;
            detail.isMale = mine->isMale;
            detail.isPictureVisible = mine->isPictureVisible;
        }
    }
    show(computerMale_, false);
    show(computerFemale_, false);
    // The address stays empty when the player's picture is hidden or there is no Facebook id,
    // which leads to the gender icon below.
    const std::string address =
        detail.isPictureVisible && detail.facebookId != 0 ? socialPictureAddress(detail.facebookId) : std::string();
    SpriteFromUrl* picture = nullptr;
    if (!address.empty() && pictureClip_) {
        picture = SpriteFromUrl::create(address.c_str(), kPicturePlaceholder, true, false, false);
        if (picture) {
            picture->setScale(kPictureScale);
            // A seat can be filled more than once; the earlier picture has to go or the two would
            // lie on top of each other.
            pictureClip_->removeAllChildren();
            pictureClip_->addChild(picture);
        }
    }
    // A picture exists only if pictureClip_ does, so the clip needs no check in this branch.
    if (picture) {
        show(male_, false);
        show(female_, false);
        pictureClip_->setVisible(true);
    } else {
        if (pictureClip_) pictureClip_->setVisible(false);
        show(male_, detail.isMale);
        show(female_, !detail.isMale);
    }
    // Comes after the local player's settings were copied in, so an empty name from there is
    // replaced as well.
    if (detail.name.empty() || detail.name == kBotPlayerName) {
        const std::unique_ptr<BuddyDetail> bot = VNDataManager::getInstance()->getRandomBuddyDetailsForName(0);
        if (bot) {
            detail.name = bot->name;
            detail.isMale = bot->isMale;
        }
    }
}
