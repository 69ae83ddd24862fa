/*
 * Helpers that fit a player's name to its row and build a clipped social picture. addRowPicture
 * looks up the row's nodes and leaves the work and the null checks to addSocialPicture.
 */
#include "screens/PlayerRowParts.h"

#include "core/DisplayText.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/ui/Text.h"
#include "ui/SocialPictureAddress.h"
#include "ui/SpriteFromUrl.h"

namespace playerrow {

void showName(engine::ui::Text* label, const std::string& name) {
    if (label == nullptr) return;
    label->setString(getValidName(name, 20, true));
    const float width = label->getContentSize().width;
    // A label 1000 wide gets 700 / 1000 = 0.7. Narrower ones are set to 1, which clears the scale
    // left by an earlier, longer name.
    label->setScale(width >= kNameWidthLimit ? kNameWidthLimit / width : 1.0f);
}

engine::Node* addSocialPicture(engine::Node* holder, engine::Node* stencil, std::uint64_t socialNetworkId,
                               float scale) {
    if (holder == nullptr || stencil == nullptr) return nullptr;
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    if (clip == nullptr) return nullptr;
    clip->setAlphaThreshold(kPictureAlphaThreshold);
    const std::string address = socialPictureAddress(socialNetworkId);
    if (SpriteFromUrl* picture = SpriteFromUrl::create(address.c_str(), kPicturePlaceholder, true, false, false)) {
        picture->setScale(scale);
        clip->addChild(picture);
    }
    // The clip is added and returned even if no picture could be made.
    holder->addChild(clip);
    return clip;
}

void addRowPicture(engine::Node* profileBaseNode, std::uint64_t socialNetworkId) {
    if (profileBaseNode == nullptr) return;
    engine::Node* stencil = profileBaseNode->getChildByName("blueBase");
    // Moved before it becomes the stencil, so the cut-out is centred on the clip's own origin.
    if (stencil != nullptr) stencil->setPosition(engine::Vec2::zero());
    addSocialPicture(profileBaseNode->getChildByName("profilePicPH"), stencil, socialNetworkId, 0.22f);
}

}  // namespace playerrow
