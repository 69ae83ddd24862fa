// The desktop social network's permissions, shares and invitations (see
// DesktopSocialNetwork.h for the provider's routes).
#include "platform/kit/DesktopSocialNetwork.h"

#include "platform/engine/FileUtils.h"
#include "platform/kit/ProviderHttp.h"
#include "platform/kit/ProviderJson.h"
#include "platform/network/Base64.h"

namespace kit {

namespace {

// Pictures larger than this are not sent (a provider takes a few MB at most).
constexpr long kMaxPhotoBytes = 4 << 20;

}  // namespace

// Nothing is sent when refused returns true. Otherwise the permissions go out as a JSON array and
// the reply's status decides the outcome: exactly 200 is a grant with an empty message, and any
// other status, 0 for no reply included, is put into words by failureText.
void DesktopSocialNetwork::requestPermissions(const std::vector<std::string>& permissions) {
    if (refused([](SocialNetworkListener& l, const std::string& why) { l.onPermission(false, why); })) return;
    request("POST", routeAddress("permissions"), JsonBody().texts("permissions", permissions).done(),
            [this](long status, const std::string& body, const std::string& error) {
                // listener_ is read when the reply arrives, not when the request was made, so an
                // outcome that finds it null is dropped.
                if (listener_ == nullptr) return;
                if (status == 200) listener_->onPermission(true, "");
                else listener_->onPermission(false, failureText(status, body, error));
            });
}

// Builds one JSON body in one of two shapes, chosen by post.link: a link goes with its picture
// address, and without a link the file's bytes go as base64. The body is complete before the
// request is made, so an unusable picture ends the call with nothing sent.
void DesktopSocialNetwork::share(const SocialPost& post, bool dialog) {
    // Shared by the two early exits, the refusal and the unusable picture, so both end in
    // onSharedFailed.
    const Tell tell = [](SocialNetworkListener& l, const std::string& why) { l.onSharedFailed(why); };
    if (refused(tell)) return;
    JsonBody body;
    body.text("kind", post.link.empty() ? "photo" : "link").flag("dialog", dialog);
    body.text("title", post.title).text("text", post.text);
    if (!post.link.empty()) {
        body.text("link", post.link).text("picture", post.pictureAddress);
    } else {
        // A photo goes as its bytes, as a phone's share sheet uploads it.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // An empty path gets -1 without a file lookup, so the one check below turns away a missing
        // path, an empty file and an oversized file.
        const long size = post.photoPath.empty() ? -1 : files->getFileSize(post.photoPath);
        // The size is tested before the file is read, so a huge picture is not loaded only to be
        // turned away. A file of exactly 4194304 bytes passes and becomes 5592408 base64
        // characters.
        if (size <= 0 || size > kMaxPhotoBytes) {
            tellLater(tell, post.photoPath.empty() ? "nothing to share" : "the picture " + post.photoPath + " cannot be sent");
            return;
        }
        const engine::Data photo = files->getDataFromFile(post.photoPath);
        body.text("photo", engine::network::Base64::encode(photo.getBytes(), photo.getSize()));
    }
    request("POST", routeAddress("share"), body.done(),
            [this](long status, const std::string& reply, const std::string& error) {
                if (listener_ == nullptr) return;
                if (status != 200) {
                    listener_->onSharedFailed(failureText(status, reply, error));
                    return;
                }
                rapidjson::Document answer;
                answer.Parse(reply.c_str(), reply.size());
                const bool object = !answer.HasParseError() && answer.IsObject();
                const auto cancelled = object ? answer.FindMember("cancelled") : answer.MemberEnd();
                // Only a JSON true counts as a cancel; false, 1 or a text falls through to the
                // post_id check. A reply carrying both members is a cancel, because this test
                // comes first.
                if (object && cancelled != answer.MemberEnd() && cancelled->value.IsTrue()) {
                    listener_->onSharedCancel();
                    return;
                }
                const std::string post = object ? stringMember(answer, "post_id") : std::string();
                // Status 200 alone is not success here: the listener's success message is the
                // post's id, so a reply without one is reported as failed.
                if (post.empty()) listener_->onSharedFailed("the provider did not say what it posted");
                else listener_->onSharedSuccess(post);
            });
}

// This notification has no ok flag, so a refusal and a failed request both travel as an error
// object in the string that otherwise holds the friend list.
void DesktopSocialNetwork::requestInvitableFriends() {
    if (refused([](SocialNetworkListener& l, const std::string& why) { l.onRequestInvitableFriends(errorJson(why)); }))
        return;
    request("GET", routeAddress("invitable_friends"), "",
            [this](long status, const std::string& body, const std::string& error) {
                if (listener_ == nullptr) return;
                // A 200 body is handed on as it came, without being parsed here.
                listener_->onRequestInvitableFriends(status == 200 ? body
                                                                   : errorJson(failureText(status, body, error)));
            });
}

// The ids are sent in the order given; an empty list still goes out, as an empty array.
void DesktopSocialNetwork::inviteFriendsWithInviteIds(const std::vector<std::string>& ids, const std::string& title,
                                                      const std::string& text) {
    if (refused([](SocialNetworkListener& l, const std::string& why) { l.onInviteFriendsWithInviteIdsResult(false, why); }))
        return;
    request("POST", routeAddress("invite"), JsonBody().texts("ids", ids).text("title", title).text("text", text).done(),
            [this](long status, const std::string& body, const std::string& error) {
                if (listener_ == nullptr) return;
                if (status == 200) listener_->onInviteFriendsWithInviteIdsResult(true, "");
                else listener_->onInviteFriendsWithInviteIdsResult(false, failureText(status, body, error));
            });
}

// Both strings are sent even when empty, since JsonBody writes each member it is given. The
// outcome has its own slot, apart from the one for invitations by id.
void DesktopSocialNetwork::inviteFriends(const std::string& appLink, const std::string& pictureAddress) {
    if (refused([](SocialNetworkListener& l, const std::string& why) { l.onInviteFriendsResult(false, why); })) return;
    request("POST", routeAddress("app_invite"),
            JsonBody().text("app_link", appLink).text("picture", pictureAddress).done(),
            [this](long status, const std::string& body, const std::string& error) {
                if (listener_ == nullptr) return;
                if (status == 200) listener_->onInviteFriendsResult(true, "");
                else listener_->onInviteFriendsResult(false, failureText(status, body, error));
            });
}

}  // namespace kit
