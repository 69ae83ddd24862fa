#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "online/ChatMessage.h"
#include "platform/engine/Ref.h"
#include "platform/kit/SocialNetwork.h"

class BuddyDetail;

// The social-network login state and the player's friends who play the
// game. Friends are shared records: one handed out stays valid for as long
// as its holder keeps it. The friend list is refreshed every 5 s through
// the game server. Main thread only.
class VNFacebookManager : public engine::Ref, public kit::SocialNetworkListener {
public:
    using BuddyPtr = std::shared_ptr<BuddyDetail>;
    static constexpr float kRefreshInterval = 5.0f;
    static constexpr double kDetailsRetryAfter = 30.0;
    static constexpr const char* kRefreshKey = "autoRefreshFriendList";
    static constexpr const char* kNameUpdatedEvent = "EVENT_PLAYER_NAME_UPDATED";
    static constexpr const char* kFriendsUpdatedEvent = "EVENT_FACEBOOK_FRIENDS_DETAIL_UPDATED";

    static VNFacebookManager* sharedManager();
    // Lends the server client the friend lookups (done at creation; again
    // after the client's links were emptied).
    void installServerLinks();

    void loginToFaceBook(std::function<void(bool)> callback);
    void getPlayerFacebookDetails(std::function<void(bool)> callback);
    void fetchFaceBookFriends(std::function<void(bool)> callback);
    void logout();
    void startUpdateOnlineStatus();
    void stopUpdateOnlineStatus();
    bool isUpdatingOnlineStatus() const;
    void autoRefreshFriendList(float dt);
    void refreshFriendList();

    BuddyPtr getBuddyDetailByUserId(std::uint64_t userId) const;
    BuddyPtr getBuddyDetailByFbServerId(std::uint64_t facebookId) const;
    BuddyPtr getBuddyDetailByFbId(std::uint64_t facebookId) const;
    void addNewBuddyDetail(const BuddyPtr& record);
    void addOtherDetail(std::uint64_t userId);
    void reorderBuddyList();
    void moreDetailAboutFriend(const BuddyPtr& record);

    // Samples of sharing and inviting through the kit; nothing in the game
    // calls them. Their outcomes come as the share notifications below.
    void shareLink();
    // The picture at picturePath, when that file exists.
    void onSharePhoto();
    void onDialogLink();
    void onDialogPhoto();
    void inviteFriends();

    // Kit notifications, in the kit's order.
    void onLogin(bool ok, const std::string& message) override;
    // A share's outcome shows the engine's message box.
    void onSharedSuccess(const std::string& message) override;
    void onSharedFailed(const std::string& message) override;
    void onSharedCancel() override;
    // The profile reply (the tag is not looked at).
    void onAPI(const std::string& tag, const std::string& json) override;
    void onPermission(bool ok, const std::string& message) override;
    void onFetchFriends(bool ok, const std::string& message) override;
    void onRequestInvitableFriends(const std::string& json) override;
    void onInviteFriendsWithInviteIdsResult(bool ok, const std::string& message) override;
    void onInviteFriendsResult(bool ok, const std::string& message) override;
    void onGetUserInfo(const kit::KitUser& user) override;

    // Read and set directly by other parts.
    std::string friendIdList;
    bool firstRefreshDone = false;
    std::function<void(const ChatMessagePtr&)> unknownSenderListener;
    std::string playerName;
    std::string picturePath;
    std::vector<BuddyPtr> friendList;
    std::vector<BuddyPtr> fetchedFriends;

    VNFacebookManager(const VNFacebookManager&) = delete;
    VNFacebookManager& operator=(const VNFacebookManager&) = delete;

private:
    VNFacebookManager() = default;
    ~VNFacebookManager() override = default;

    kit::SocialNetwork* network();
    void sharePhoto(bool dialog);
    void onRefreshReply();
    // Stores a social-network name the player did not have yet.
    void adoptName(const std::string& name);

    std::function<void(bool)> loginCallback_;
    std::function<void(bool)> profileCallback_;
    std::function<void(bool)> friendsCallback_;
    // Friends whose user.getDetail is on its way, with the virtual time it
    // was sent: not sent again meanwhile, unless it went unanswered for
    // kDetailsRetryAfter (a refused or failed request calls nothing back).
    std::map<std::uint64_t, double> detailsAsked_;
    kit::SocialNetwork* listenedNetwork_ = nullptr;
};
