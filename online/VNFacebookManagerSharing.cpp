// The social-network manager's shares, invitations and permissions: the
// sample operations (nothing in the game calls them) and the notifications
// that answer them.
#include "online/VNFacebookManager.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/MessageBox.h"
#include "platform/kit/PluginKit.h"

namespace {

// Placeholders of the samples, not part of the game.
constexpr const char* kSampleLink = "https://donkey.example/play";
constexpr const char* kSampleTitle = "Donkey";
constexpr const char* kSampleText = "Come and play donkey with me";
constexpr const char* kSamplePicture = "https://donkey.example/icon.png";
constexpr const char* kSampleAppLink = "https://donkey.example/app";

// Leaves the picture address unset. shareLink posts the result as it is, while onDialogLink adds
// the picture to its own copy.
kit::SocialPost sampleLink() {
    kit::SocialPost content;
    content.link = kSampleLink;
    content.title = kSampleTitle;
    content.text = kSampleText;
    return content;
}

}  // namespace

void VNFacebookManager::shareLink() {
    // The second argument chooses between posting directly (false) and the kit's dialog (true), as
    // in sharePhoto. Without a social part in the kit nothing is posted and no notification
    // follows.
    if (kit::SocialNetwork* part = network()) part->share(sampleLink(), false);
}

void VNFacebookManager::onDialogLink() {
    kit::SocialPost content = sampleLink();
    content.pictureAddress = kSamplePicture;
    if (kit::SocialNetwork* part = network()) part->share(content, true);
}

void VNFacebookManager::onSharePhoto() { sharePhoto(false); }

void VNFacebookManager::onDialogPhoto() { sharePhoto(true); }

void VNFacebookManager::sharePhoto(bool dialog) {
    // Checked before the kit is asked for anything: with an empty path or a file that has gone,
    // the call ends with a log line and none of the share notifications arrives.
    if (picturePath.empty() || !engine::FileUtils::getInstance()->isFileExist(picturePath)) {
        engine::log("VNFacebookManager: no picture to share at \"%s\"", picturePath.c_str());
        return;
    }
    // Only the photo path is filled in, so no sample link or text goes out with the player's
    // picture.
    kit::SocialPost content;
    content.photoPath = picturePath;
    if (kit::SocialNetwork* part = network()) part->share(content, dialog);
}

void VNFacebookManager::inviteFriends() {
    // The invite notifications further down have empty bodies, so the outcome of this call is not
    // shown to the player.
    if (kit::SocialNetwork* part = network()) part->inviteFriends(kSampleAppLink, kSamplePicture);
}

void VNFacebookManager::onSharedSuccess(const std::string& message) { engine::messageBox(message, "share success"); }

void VNFacebookManager::onSharedFailed(const std::string& message) { engine::messageBox(message, "share failed"); }

void VNFacebookManager::onSharedCancel() { engine::messageBox("", "share cancel"); }

void VNFacebookManager::onPermission(bool, const std::string&) {
    // The token is read as the kit hands it over; the stored one stays.
    if (kit::SocialNetwork* part = network()) (void)part->getAccessToken();
}

// The three invite answers are accepted and ignored; no callback or state in this class waits for
// them.
void VNFacebookManager::onRequestInvitableFriends(const std::string&) {}

void VNFacebookManager::onInviteFriendsWithInviteIdsResult(bool, const std::string&) {}

void VNFacebookManager::onInviteFriendsResult(bool, const std::string&) {}
