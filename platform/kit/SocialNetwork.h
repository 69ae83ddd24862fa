#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/kit/KitUser.h"

namespace kit {

// What share() posts: a link (with its title, text and picture address) or,
// without a link, the photo in a file.
struct SocialPost {
    std::string link;
    std::string title;
    std::string text;
    std::string pictureAddress;
    std::string photoPath;
};

// Receives the social network's notifications, on the engine's main thread,
// one slot a kind, in the network's own order.
class SocialNetworkListener {
public:
    virtual ~SocialNetworkListener() = default;
    virtual void onLogin(bool ok, const std::string& message) = 0;
    // The outcome of share(): done (the network's message: the post's id),
    // failed (why), or cancelled by the player.
    virtual void onSharedSuccess(const std::string& message) = 0;
    virtual void onSharedFailed(const std::string& message) = 0;
    virtual void onSharedCancel() = 0;
    // The reply to graphRequest: its tag and the reply's JSON text.
    virtual void onAPI(const std::string& tag, const std::string& json) = 0;
    // The outcome of requestPermissions.
    virtual void onPermission(bool ok, const std::string& message) = 0;
    virtual void onFetchFriends(bool ok, const std::string& message) = 0;
    // The friends who do not have the game yet, as the network's JSON
    // ({"data":[{"id":..., "name":...}]}, or {"error":...}).
    virtual void onRequestInvitableFriends(const std::string& json) = 0;
    // The outcomes of inviteFriendsWithInviteIds and of inviteFriends.
    virtual void onInviteFriendsWithInviteIdsResult(bool ok, const std::string& message) = 0;
    virtual void onInviteFriendsResult(bool ok, const std::string& message) = 0;
    // Sent by the kit on its own once it knows the logged-in user.
    virtual void onGetUserInfo(const KitUser& user) = 0;
};

// The social-network account: login, graph requests, the friend list,
// sharing and invitations.
class SocialNetwork {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~SocialNetwork() = default;

    virtual void init(SocialNetworkListener* listener) = 0;
    virtual bool isLoggedIn() const = 0;
    virtual void login(const std::vector<std::string>& permissions) = 0;
    virtual void logout() = 0;
    virtual std::string getAccessToken() const = 0;
    // method: "GET" or "POST".
    virtual void graphRequest(const std::string& path, const std::string& method,
                              const Parameters& parameters, const std::string& tag) = 0;
    virtual void fetchFriends() = 0;
    // The friends of the last successful fetch.
    virtual std::vector<KitUser> getFriends() const = 0;
    // More permissions for the logged-in player: onPermission.
    virtual void requestPermissions(const std::vector<std::string>& permissions) = 0;
    // Posts to the player's feed, through the network's share dialog when
    // `dialog`: onSharedSuccess, onSharedFailed or onSharedCancel.
    virtual void share(const SocialPost& post, bool dialog) = 0;
    // onRequestInvitableFriends.
    virtual void requestInvitableFriends() = 0;
    // Invites friends of the invitable list: onInviteFriendsWithInviteIdsResult.
    virtual void inviteFriendsWithInviteIds(const std::vector<std::string>& ids, const std::string& title,
                                            const std::string& text) = 0;
    // The network's app invite, with a link to the game and a picture
    // address: onInviteFriendsResult.
    virtual void inviteFriends(const std::string& appLink, const std::string& pictureAddress) = 0;
};

}  // namespace kit
