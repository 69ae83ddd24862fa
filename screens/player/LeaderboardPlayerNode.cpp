/*
 * Builds one leaderboard row from a layout file and a player record that it only points to. The
 * factory rejects a null record, then the init step loads the layout, looks its nodes up by name
 * and fills in rank, name and coins. The list's style picks both the band node to show and the
 * outline colour of the three texts. The avatar icon is shown at once, while a social picture is
 * left to a scheduled callback that uses the nodes and record stored during init.
 */
#include "screens/player/LeaderboardPlayerNode.h"

#include <new>
#include <string>

#include "core/BuddyDetail.h"
#include "core/CoreTypes.h"
#include "core/DisplayText.h"
#include "platform/engine/LayoutLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/NodeFinder.h"
#include "platform/engine/ui/Text.h"
#include "screens/PlayerRowParts.h"

namespace {

struct Style {
    const char* node;
    engine::Color4B outline;
};

// Gold shares the default branch, so an int outside the enum still gives a usable look.
Style styleOf(LeaderboardListType style) {
    switch (style) {
        case LeaderboardListTypeSilver: return {"silver", engine::Color4B(74, 117, 144, 255)};
        case LeaderboardListTypeBronze: return {"bronze", engine::Color4B(130, 86, 69, 255)};
        case LeaderboardListTypeFriends: return {"friends", engine::Color4B(80, 93, 109, 255)};
        case LeaderboardListTypeGold:
        default: return {"gold", engine::Color4B(132, 112, 24, 255)};
    }
}

}  // namespace

LeaderboardPlayerNode* LeaderboardPlayerNode::create(const BuddyDetail* detail, int rank, LeaderboardListType style) {
    if (detail == nullptr) {
        engine::log("LeaderboardPlayerNode: no player for the row");
        return nullptr;
    }
    auto* row = new (std::nothrow) LeaderboardPlayerNode();
    if (row == nullptr) return nullptr;
    // Set before initRow(), which reads the name, coins and picture fields through detail_ without
    // checking it.
    row->detail_ = detail;
    if (!row->initRow(rank, style)) {
        // new left the row with one reference: a failed init drops it here, a good row hands it to
        // autorelease().
        row->release();
        return nullptr;
    }
    row->autorelease();
    return row;
}

bool LeaderboardPlayerNode::initRow(int rank, LeaderboardListType style) {
    if (!engine::Node::init()) return false;
    style_ = style;
    engine::Node* root = engine::LayoutLoader::createNode(kLayout);
    if (root == nullptr) {
        engine::log("LeaderboardPlayerNode: layout %s missing", kLayout);
        return false;
    }
    addChild(root);
    rankText_ = engine::ui::NodeFinder::findAs<engine::ui::Text>(root, "serialNumberLabel");
    // Has to follow the lookup above, since updateRank() writes through rankText_ and does nothing
    // while it is null.
    updateRank(rank);
    auto* name = engine::ui::NodeFinder::findAs<engine::ui::Text>(root, "playerName");
    playerrow::showName(name, detail_->name);
    auto* coins = engine::ui::NodeFinder::findAs<engine::ui::Text>(root, "txtCoins");
    if (coins != nullptr) coins->setString(getCoinCountString(detail_->statistics[COINS_EARNED]));

    const Style look = styleOf(style);
    // Only the chosen band is switched on and no other is switched off, so the layout has to keep
    // the bands hidden.
    if (engine::Node* band = engine::ui::NodeFinder::find(root, look.node)) band->setVisible(true);
    for (engine::ui::Text* text : {rankText_, name, coins})
        if (text != nullptr) text->enableOutline(look.outline, 4);

    profileBaseNode_ = engine::ui::NodeFinder::find(root, "profileBaseNode");
    // A picture needs both the player's consent flag and a non-zero id. With the flag set and id
    // 0, the row falls to the male or female icon.
    if (detail_->isPictureVisible && detail_->facebookId != 0) {
        scheduleOnce([this](float dt) { scheduleProfilePic(dt); }, 0.0f, kPictureKey);
    } else if (profileBaseNode_ != nullptr) {
        const char* icon = detail_->isMale ? "Player_icon_Male" : "Player_icon_Female";
        if (engine::Node* avatar = profileBaseNode_->getChildByName(icon)) avatar->setVisible(true);
    }
    return true;
}

void LeaderboardPlayerNode::updateRank(int rank) {
    if (rankText_ != nullptr) rankText_->setString(std::to_string(rank) + ".");
}

void LeaderboardPlayerNode::scheduleProfilePic(float) {
    unschedule(kPictureKey);
    playerrow::addRowPicture(profileBaseNode_, detail_->facebookId);
}
